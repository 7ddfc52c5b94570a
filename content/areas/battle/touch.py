"""The combatants' touch areas: drawn by nobody, they give an aim its target box and the sprites their size."""

from baker import picture

picture("action_role.png", 80, 60)
picture("action_role_boss.png", 150, 170)
