"""The small pictures of the maps that rooms offer ("room_map%d.png"), made from the maps themselves."""

from PIL import Image

from baker import painted, picture, rasterize
from kit import *

from . import backdrops, maps
from .ground import Field

SIZE = (150, 100)


def thumbnail(plan):
    def make():
        width, height = SIZE
        scene = rasterize(backdrops.WIDTH, backdrops.HEIGHT, backdrops.BACKDROPS[plan.number]).convert("RGBA")
        scene = scene.resize((width, round(backdrops.HEIGHT * width / backdrops.WIDTH)), Image.LANCZOS)
        field = Field(plan.width, plan.height, seed=plan.number)
        plan.build(field)
        terrain = field.paint(plan.theme)
        terrain = terrain.resize((width, round(plan.height * width / plan.width)), Image.LANCZOS)
        shown = Image.new("RGBA", SIZE)
        shown.alpha_composite(scene.crop((0, 0, width, height)))
        shown.alpha_composite(terrain, (0, height - terrain.height + 8))
        frame = rasterize(width, height, rect(1.5, 1.5, width - 3, height - 3, None, 12, 3)).convert("RGBA")
        mask = rasterize(width, height, rect(0, 0, width, height, WHITE, 13)).convert("RGBA").getchannel("A")
        framed = Image.new("RGBA", SIZE)
        framed.paste(shown, (0, 0), mask)
        framed.alpha_composite(frame)
        return framed
    return make


for _plan in maps.MAPS:
    if _plan.number != maps.TUTORIAL:
        painted(f"room_map{_plan.number}.png", thumbnail(_plan))
# Map 0 lets the server pick; "d" stands for a map that is not on this device.
picture("room_map0.png", *SIZE, rect(1.5, 1.5, SIZE[0] - 3, SIZE[1] - 3, ("#7f9be8", "#3d54b0"), 12, 3),
        rect(1.5, 1.5, SIZE[0] - 3, SIZE[1] - 3, stripes("#ffffff14", 12), 12), emoji("🎲", 75, 50, 64))
picture("room_map_d.png", *SIZE, rect(1.5, 1.5, SIZE[0] - 3, SIZE[1] - 3, ("#c4c8da", "#7c819e"), 12, 3), emoji("📥", 75, 50, 56))
