"""Pictures that many windows share: the round close button."""

from baker import picture
from kit import *

CLOSE_SIZE = 78
for _name, _state in (("close_1.png", "normal"), ("close_2.png", "pressed")):
    picture(_name, CLOSE_SIZE, CLOSE_SIZE, close_button(CLOSE_SIZE / 2, CLOSE_SIZE / 2, CLOSE_SIZE, _state))
