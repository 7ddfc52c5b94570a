"""A map that the game does not ship: the server announces it to free-room hosts and serves its pictures as an update
pack. Its files lie in "mappack/", outside the game's own search path, for the server to pack."""

import json

from PIL import Image

from baker import data_file, painted, picture, rasterize, texts
from kit import *

from areas.battle import backdrops
from areas.battle.ground import Field, Theme, surface
from areas.battle.maps import Map
from areas.battle.relics import RELICS
from areas.battle.thumbnails import SIZE

FOLDER = "mappack"
NUMBER = 12
NAME = {"en": "Canyon", "zh": "赤岩峡谷", "vi": "Hẻm Núi"}

CANYON = Theme(("#ffd9a8", "#f0a060"), ("#d0643a", "#6e2a1c"), ("#f0a070", "#a8442a", "#ffe0b8"), crust_depth=14,
               scallops=5, pattern="strata", accent="#b8502e", stone_count=170, relics=RELICS["dunes"])


def _canyon(field):
    # Two mesas with the gorge between them, and a rock ledge hanging over the gorge.
    heights = surface(field.width, [(0, 520), (220, 580), (408, 610), (560, 600), (722, 540), (860, 560), (960, 380),
                                    (1060, 300), (1160, 360), (1260, 560), (1380, 600), (1498, 560), (1650, 590),
                                    (1800, 540)], bumps=[(6, 60, 1)])
    field.fill_below(heights)
    field.island(930, 1200, 640, 70, seed=12)


PLAN = Map(NUMBER, 1800, 900, CANYON, _canyon)
BACKDROP = backdrops.backdrop(("#ff9a6a", "#ffc48a", "#ffe9c0"), backdrops.sun(860, 150, 80, "#fff0a0"),
                              backdrops.clouds(12, 3, 50, 180, "#ffe0d0", "#f4b8a0", 0.8),
                              mountains(backdrops.WIDTH, 440, 220, "#c8704a", seed=12, count=4, snow=False),
                              backdrops.haze(420, ("#e88a5a", "#c0603e"), 23, 40, 3),
                              backdrops.haze(500, ("#c0603e", "#8a3a2a"), 24, 26, 5))


def _terrain():
    field = Field(PLAN.width, PLAN.height, seed=PLAN.number)
    PLAN.build(field)
    return field.paint(PLAN.theme)


def _thumbnail():
    width, height = SIZE
    scene = rasterize(backdrops.WIDTH, backdrops.HEIGHT, BACKDROP).convert("RGBA")
    scene = scene.resize((width, round(backdrops.HEIGHT * width / backdrops.WIDTH)), Image.LANCZOS)
    terrain = _terrain().resize((width, round(PLAN.height * width / PLAN.width)), Image.LANCZOS)
    shown = Image.new("RGBA", SIZE)
    shown.alpha_composite(scene.crop((0, 0, width, height)))
    shown.alpha_composite(terrain, (0, height - terrain.height + 8))
    mask = rasterize(width, height, rect(0, 0, width, height, WHITE, 13)).convert("RGBA").getchannel("A")
    framed = Image.new("RGBA", SIZE)
    framed.paste(shown, (0, 0), mask)
    framed.alpha_composite(rasterize(width, height, rect(1.5, 1.5, width - 3, height - 3, None, 12, 3)).convert("RGBA"))
    return framed


painted(f"{FOLDER}/bg{NUMBER}jj.png", _terrain, exact=True)
picture(f"{FOLDER}/bg{NUMBER}yy.jpg", backdrops.WIDTH, backdrops.HEIGHT, BACKDROP)
painted(f"{FOLDER}/room_map{NUMBER}.png", _thumbnail)
data_file(f"{FOLDER}/maps.json", json.dumps({"pack": {"name": "1.1.0", "code": 110},
                                             "maps": [{"m": NUMBER, "n": NAME}]}, ensure_ascii=False, indent=1))

# The download of a map's pictures.
texts(
    LOGIN_UPDATE_TIPS=("Fetching the new map", "正在获取新地图", "Đang tải bản đồ mới"),
    LOGIN_UPDATE_FORCE=("This map needs a newer edition of the game. Please update it.", "该地图需要新版本的游戏，请更新。",
                        "Bản đồ này cần phiên bản trò chơi mới hơn. Hãy cập nhật."),
)
