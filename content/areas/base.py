"""What the baker's own output relies on."""

from baker import picture
from baker.animations import BLANK

picture(BLANK, 2, 2)
