"""The lobby town: the backdrop, its buildings that are its buttons, the bottom bar, the shows and the settings."""

import math

from baker import Clip, Part, animation, particles, picture, texts, wave
from kit import *

WIDTH, HEIGHT = 1136, 640
CX, CY = WIDTH / 2, HEIGHT / 2


def _town():
    road = path(f"M0 470Q300 430 {CX} 420T{WIDTH} 470V{HEIGHT}H0Z", ("#f3dcae", "#d9b77c"))
    return [sky(WIDTH, 330, ("#2a7be0", "#7fd6ff", "#d8f3ff")), sun(980, 70, 90),
            [cloud(x, y, w, seed) for x, y, w, seed in ((110, 60, 200, 7), (520, 40, 170, 8), (820, 120, 150, 9))],
            mountains(WIDTH, 300, 120, seed=5, count=6), hills(WIDTH, HEIGHT, 250, 24, ("#a8ee62", "#4fae62"), 2),
            road, ellipse(CX, 330, 260, 70, ("#fff6df", "#f3dcae"), 3),
            circle(CX, 330, 34, ("#7fd6ff", "#2a7be0"), 3),
            [pine(x, y, 60, line=2) for x, y in ((40, 300), (90, 320), (1080, 300), (1030, 330), (470, 230))],
            [tree(x, y, 50) for x, y in ((140, 420), (1000, 440), (640, 210), (360, 250))],
            [bush(x, y, 70) for x, y in ((40, 560), (1100, 580), (420, 600))],
            [flower(x, y, 18, c) for x, y, c in ((200, 520, WHITE), (930, 520, "#ffb9dc"), (700, 600, "#ffe27a"))]]


picture("hallmap.jpg", WIDTH, HEIGHT, _town())


def _house(width, height, roof, wall, sign, emblem):
    """A building standing on the bottom of its box, with its sign near the top and its trade on the wall."""
    body_top = height * 0.42
    return [ellipse(width / 2, height - 6, width * 0.46, 8, INK, opacity=0.25),
            rect(width * 0.12, body_top, width * 0.76, height * 0.55, wall, 10, 3),
            polygon([(width * 0.04, body_top + 6), (width / 2, 8), (width * 0.96, body_top + 6)], roof, 3),
            rect(width * 0.42, height * 0.7, width * 0.16, height * 0.27, ("#8c542b", "#5c3320"), 8, 3),
            [rect(x, height * 0.58, width * 0.12, height * 0.12, ("#c8f1ff", "#4aa8ee"), 4, 2.5)
             for x in (width * 0.2, width * 0.68)],
            plate(width * 0.08, height * 0.3, width * 0.84, 40, sign, "gold"),
            emoji(emblem, width / 2, height * 0.18, min(width, height) * 0.2)]


BUILDINGS = {
    # base name: size, roof, wall, words
    "qianghua": (200, 150, "red", "cream", ("Forge", "强化", "Lò rèn"), "⚒️"),
    "gonggao": (170, 130, "teal", "cream", ("Notices", "公告", "Thông báo"), "📢"),
    "G1V1": (240, 190, "violet", ("#fff6df", "#d2a6ff"), ("Battle", "对战", "Chiến đấu"), "⚔️"),
    "shangcheng": (140, 96, "orange", "cream", ("Shop", "商城", "Cửa hàng"), "💰"),
    "G2V2": (200, 130, "blue", "cream", ("Rooms", "房间", "Phòng"), "🏰"),
}
for stem, (w, h, roof, wall, words, emblem) in BUILDINGS.items():
    for index, look in ((1, lambda art: art), (2, lambda art: group(art, opacity=0.85)), (3, greyed)):
        picture(f"{stem}_{index}.png", w, h, look(_house(w, h, roof, wall, words, emblem)))

picture("b_swirl_1.png", 106, 106, circle(53, 53, 48, ("#d2a6ff", "#7c45d6"), 3), emoji("🗺️", 53, 53, 54))

ICONS = {"beibao": ("🎒", "gold"), "paihang": ("🏆", "blue"), "shezhi": ("⚙️", "steel"),
         "new_task_button": ("📜", "green"), "gift": ("🎁", "red"), "luck": ("🎲", "violet"),
         "email": ("✉️", "blue"), "friend": ("👥", "teal")}
for stem, (glyph, color) in ICONS.items():
    size = 80 if stem in ("gift", "luck") else 100 if stem == "new_task_button" else 90
    for index, state in ((1, "normal"), (2, "pressed"), (3, "disabled")):
        picture(f"{stem}_{index}.png", size, size, round_button(size / 2, size / 2, size - 4, color, glyph, state))

picture("bottom_menu_bar.png", 740, 100, rect(0, 16, 740, 84, ("#4a5aa8", "#28306b"), 30, 3),
        rect(10, 22, 720, 12, "#ffffff", 6, opacity=0.25))
# chat_bt_1.png and chat_bt_2.png come with the battle display.

picture("levelup.png", 420, 170, ribbon(0, 0, 420, 120, ("Level up!", "升级了！", "Lên cấp!"), "gold"))

# Shows.
picture("hall_spark.png", 32, 32, glow(16, 16, 30, "#fff6c0"))
picture("hall_laser.png", 48, 16, ellipse(24, 8, 22, 6, "#ffffff"))
for number, color in ((1, "#ff7a7a"), (2, "#7fd6ff"), (3, "#a8ee62")):
    particles(f"laser_{number}.plist", "hall_laser.png", additive=True, maxParticles=30, duration=-1,
              emissionRate=60, life=(0.3, 0.1), angle=(180, 5), speed=40, startSize=30, endSize=8,
              startColor=color, endColor=color + "00")
    particles(f"laser_bz{number}.plist", "hall_spark.png", additive=True, maxParticles=24, duration=0.2,
              emissionRate=120, life=(0.4, 0.1), angle=(90, 180), speed=(90, 30), startSize=26, endSize=4,
              startColor=color, endColor=color + "00")
# b_Victory_Upgrade.plist comes with the battle markers.
particles("b_swirl_particle.plist", "hall_spark.png", additive=True, maxParticles=30, duration=2, emissionRate=15,
          life=(1.2, 0.3), angle=(90, 180), speed=(30, 10), startSize=18, endSize=4, startColor="#d2a6ff",
          endColor="#7c45d600")
for name, color in (("plant_1", "#ff9a86"), ("shop_1", "#ffe27a"), ("shop_2", "#ffe27a"), ("shop_3", "#fff6df"),
                    ("hall_1", "#d2a6ff"), ("hall_2", "#d2a6ff"), ("hall_3", "#7fd6ff"), ("hall_4", "#fff6df"),
                    ("arena_1", "#7fd6ff"), ("arena_2", "#a8ee62")):
    particles(f"{name}.plist", "hall_spark.png", additive=True, maxParticles=8, duration=-1, emissionRate=3,
              life=(2, 0.5), angle=(90, 20), speed=(14, 6), y=(0, 6), x=(0, 20), startSize=12, endSize=2,
              startColor=color, endColor=color + "00")

picture("hall_ring.png", 120, 120, circle(60, 60, 54, None, 4, "#fff6c0", stroke_dasharray="14 10", opacity=0.8))
picture("hall_chest.png", 50, 40, emoji("🧰", 25, 20, 36))
picture("hall_bow.png", 40, 40, emoji("✨", 20, 20, 30))
animation("b_swirl.scml", Clip("turn", 4, [Part("hall_ring.png", 0, 0, {0: 0, 1: 360})]))
animation("b_box.scml", Clip("bob", 1.2, [Part("hall_chest.png", 22, wave(4, -22))]))
animation("login_gift_animation.scml", Clip("shine", 1, [Part("hall_bow.png", 24, 24, wave(20))]))
animation("friend_new.scml", Clip("wave", 1, [Part("hall_bow.png", 30, 30, wave(15))]))

# Settings.
picture("set_back.jpg", WIDTH, HEIGHT, rect(0, 0, WIDTH, HEIGHT, ("#4a5aa8", "#28306b")),
        stripes("#ffffff08", 22), window(168, 40, 800, 560, None, "navy", "gold"))
for name, state in (("set_close.png", "normal"), ("set_close_2.png", "pressed")):
    picture(name, 78, 78, close_button(39, 39, 78, state))
button_pictures(["button_1_276_86.png", "button_2_276_86.png"], 276, 86, "blue")
picture("set_checkbox.png", 84, 84, inset(2, 2, 80, 80, "cream", 16))
picture("set_checked.png", 70, 70, tick(35, 35, 60))

texts(
    SET_OPTIONS=("Options", "选项", "Tùy chọn"),
    SET_MUSIC=("Music", "音乐", "Nhạc"),
    SET_SOUND=("Sounds", "音效", "Âm thanh"),
)

# The account pages.
for name, state in (("set_back_button_1.png", "normal"), ("set_back_button_2.png", "pressed")):
    picture(name, 110, 90, button(0, 0, 110, 90, "blue", None, "⬅️", state))
picture("set_show_bar.png", 560, 90, inset(0, 0, 560, 90, "cream", 22))
for name, width, height in (("set_input_a.png", 560, 72), ("set_input_b.png", 420, 56), ("set_input_c.png", 420, 56)):
    picture(name, width, height, inset(0, 0, width, height, "cream", 18))

texts(
    SET_REGISTER=("Register", "注册账号", "Đăng ký"),
    SET_MY_ACCOUNT=("My account", "我的账号", "Tài khoản của tôi"),
    SET_REGISTER_SUCCESS=("Your account is registered!", "注册成功！", "Đã đăng ký tài khoản!"),
    SET_CURRENT_ACCOUNT=("Your account", "当前账号", "Tài khoản hiện tại"),
    SET_CHANGE_PASSWORDS=("Change password", "修改密码", "Đổi mật khẩu"),
    SET_BIND_THE_EMAIL=("E-mail address", "绑定邮箱", "Địa chỉ e-mail"),
    SET_YOU_EMAIL=("Your e-mail address", "你的邮箱", "E-mail của bạn"),
    SET_CHANGE_AN_EMAIL=("Change e-mail", "更换邮箱", "Đổi e-mail"),
    SET_PLEASE_ENTER_YOUR_EMAIL_ADDRESS_TO_BIND=(
        "Enter the e-mail address for your account", "请输入要绑定的邮箱地址", "Nhập e-mail cho tài khoản của bạn"),
    TEXT_INPUT_YOUR_EMAIL=("name@example.com", "输入邮箱地址", "ten@example.com"),
    SET_ORIGNAL_PASSWORS=("Current password", "原密码", "Mật khẩu hiện tại"),
    SET_NEW_PASSWORDS=("New password", "新密码", "Mật khẩu mới"),
    SET_PASSWORDS_AGAIN=("Repeat the password", "确认密码", "Nhập lại mật khẩu"),
    TEXT_INPUT_ORG_PASSWORDS=("Current password", "输入原密码", "Mật khẩu hiện tại"),
    TEXT_INPUT_NEW_PASSWORDS=("6 to 12 characters", "6至12位", "6 đến 12 ký tự"),
    TEXT_INPUT_YOUR_PASSWORDS_AGAIN=("Once more", "再次输入密码", "Nhập lại"),
    SET_ACCOUNTING=("Account name", "账号", "Tên tài khoản"),
    SET_PASSWORDS=("Password", "密码", "Mật khẩu"),
    SET_ACCOUNT_INVALID=("Account names take 6 to 12 letters or digits.", "账号需为6至12位字母或数字",
                         "Tên tài khoản gồm 6 đến 12 chữ cái hoặc chữ số."),
    SET_PASSWORD_INVALID=("Passwords take 6 to 12 characters.", "密码需为6至12位", "Mật khẩu gồm 6 đến 12 ký tự."),
    ERROR_BIND_EMAIL_SUCCEED=("E-mail address bound!", "邮箱绑定成功！", "Đã liên kết e-mail!"),
)
