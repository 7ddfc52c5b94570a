"""The campaign's result card. Its lines are bitmap digits in white and gold, so the card is navy; each line wears an
icon, not a word, and only the banner speaks."""

from baker import picture
from kit import *

WIDTH, HEIGHT = 600, 480

picture("pve_game_over_bg.png", WIDTH, HEIGHT,
        window(0, 0, WIDTH, HEIGHT, None, "navy", "gold"),
        glow(262, 163, 230, "#ffe27a", 0.35),
        inset(34, 188, 396, 124, "night"),
        inset(90, 348, 420, 96, "night", opacity=0.7),
        [rivet(x, y, 5, "silver") for x in (22, WIDTH - 22) for y in (22, HEIGHT - 22)])

picture("pve_b_win.png", 380, 92, rays(190, 46, 200, "#fff3b0", 14, 0.5),
        ribbon(10, 10, 360, 76, ("Victory!", "胜利！", "Chiến thắng!"), "gold"))
picture("pve_b_lose.png", 380, 92, ribbon(10, 10, 360, 76, ("Defeat", "失败", "Thất bại"), "violet"))
picture("pve_game_over_star.png", 56, 56, glow(28, 28, 56, "#ffe27a", 0.6), star(28, 28, 48))

picture("pve_game_over_time.png", 40, 40, emoji("⏱️", 20, 20, 34))
picture("pve_game_over_round.png", 40, 40, emoji("🔄", 20, 20, 34))
picture("pve_game_over_score.png", 40, 40, emoji("🏆", 20, 20, 34))
picture("pve_game_over_level.png", 44, 30, pill(2, 2, 40, 26, "#2a7be0", 1), text("Lv", 22, 15, 17))
picture("pve_game_over_exp.png", 48, 30, pill(2, 2, 44, 26, "#3aa63a", 1), text("EXP", 24, 15, 15))
picture("pve_game_over_level_up.png", 40, 40, glow(20, 20, 40, "#a8ee62", 0.6), arrow(20, 20, 30, "up", "green"))
picture("user_info_gold.png", 60, 60, coin(30, 30, 56))

picture("pve_game_over_rating.png", 150, 150, slot(4, 4, 142, 142, "violet", 22), frame(4, 4, 142, 142, "gold", 22, 5))
for _rating, (_letter, _colour, _ring) in enumerate((("D", "grey", "silver"), ("B", "orange", "bronze"),
                                                     ("A", "blue", "silver"), ("S", "gold", "gold"))):
    picture(f"pve_game_rating_{_rating}.png", 110, 110, _rating and glow(55, 55, 110, "#fff3b0", 0.4),
            badge(55, 55, 100, _colour, _letter, _ring))
