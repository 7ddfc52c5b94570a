"""The update scene, the login scene, the area list, the registration of a new player and the account login."""

import math

from baker import picture, texts
from kit import *
from areas.title import gunner

WIDTH, HEIGHT = 1136, 640

# The update scene.
picture("upgrade_bg.png", WIDTH, HEIGHT,
        rect(0, 470, WIDTH, 170, gradient("#28306b00", "#28306bd0")),
        rect(250, 520, 636, 96, INK, 30, opacity=0.35))
picture("upgrade_pro_bg.png", 520, 44, bar_track(0, 0, 520, 44))
picture("upgrade_pro.png", 486, 28, rect(0, 0, 486, 28, "gold", 14),
        rect(6, 4, 474, 8, "#ffffff", 4, opacity=0.55))
picture("upgrade_bomb.png", 64, 64, bomb(32, 34, 56))
for frame in range(1, 6):
    glints = [sparkle(150 + 110 * math.cos(angle + frame), 150 + 90 * math.sin(angle * 1.3 + frame),
                      18 + 6 * ((index + frame) % 3), "#fff6c0", opacity=0.85)
              for index, angle in enumerate(range(0, 6))]
    picture(f"upgrade_splash_{frame}.png", 300, 300, glints)

# The start button: a round gold button with a turning ring and blinking words.
for name, state in (("loginStart_1.png", "normal"), ("loginStart_2.png", "pressed")):
    picture(name, 308, 308, round_button(154, 154, 240, "gold", state=state))
picture("loginStartAperture.png", 308, 308,
        circle(154, 154, 140, None, 7, "#ffe27a", stroke_dasharray="70 40", stroke_linecap="round", opacity=0.9),
        [sparkle(154 + 140 * math.cos(math.radians(a)), 154 + 140 * math.sin(math.radians(a)), 26, "#fff6c0")
         for a in (20, 140, 260)])
START = ("PLAY", "开始", "CHƠI")
picture("loginStartWord_1.png", 220, 90, text(START, 110, 45, 64, WHITE, width=210))
picture("loginStartWord_2.png", 220, 90, text(START, 110, 45, 70, "#fff3b0", width=214))

picture("area_s_bg.png", 460, 64, pill(0, 0, 460, 64, INK, 0.55),
        rect(3, 3, 454, 58, None, 29, 2, "#ffe27a", opacity=0.7), emoji("🌐", 28, 32, 34))
picture("login_account_bg.png", 300, 70, plate(0, 0, 300, 70, None, "cream"))
button_pictures(["login_account_bt_1.png", "login_account_bt_2.png"], 240, 80, "blue")
# The two server choices stand 70 pixels apart, so each is a little narrower.
button_pictures(["bt_sel2.png", "bt_sel.png"], 66, 34, "teal")

# The area list.
# The frame stands a little left of the list, whose left edge the small star marks.
picture("area_bg.png", 800, 540, window(0, 0, 800, 540, None, "navy", "gold"),
        inset(128, 71, 660, 120, "night"), inset(128, 201, 660, 318, "night"),
        emoji("🌍", 66, 130, 64), emoji("🗺️", 66, 360, 64))
picture("luck_bg1.png", 34, 34, star(17, 17, 30))
picture("area_list_bg.png", 302, 76, card(0, 0, 302, 76, "blue", 16))

# The registration of a new player.
def _stage():
    return [sky(WIDTH, HEIGHT, ("#2a7be0", "#7fd6ff", "#fff3cf")), rays(WIDTH / 2, 260, 1400, WHITE, 18, 0.25),
            [cloud(x, y, w, seed) for x, y, w, seed in ((120, 110, 220, 4), (980, 140, 240, 5), (560, 70, 160, 6))],
            hills(WIDTH, HEIGHT, 470, 20, ("#a8ee62", "#3aa63a"), 3),
            ellipse(270, 560, 190, 36, INK, opacity=0.25), ellipse(820, 560, 190, 36, INK, opacity=0.25),
            panel(413, 260, 310, 130, "navy", 26, trim="gold")]
picture("new_player_sex_bg.jpg", WIDTH, HEIGHT, _stage())
picture("new_player_logo.png", 300, 76, ribbon(0, 0, 300, 76, ("Create your gunner", "创建你的炮手", "Tạo xạ thủ của bạn"), "red"))
for name, hair, girl, tint in (("new_player_boy.png", ("#b9743c", "#6e3d1e"), False, "blue"),
                               ("new_player_girl.png", "pink", True, "violet")):
    picture(name, 200, 280, panel(4, 4, 192, 272, tint, 34, trim="gold"),
            clip(rect(10, 10, 180, 260, WHITE, 28), group(gunner(hair, girl), x=100, y=210, scale=1.45)),
            badge(160, 42, 46, tint, None), emoji("♀" if girl else "♂", 160, 42, 28))
picture("new_player_nickname_input.png", 280, 64, inset(0, 0, 280, 64, "cream", 18))
button_pictures(["button_1_196_110.png", "button_2_196_110.png"], 196, 110, "green")
for name, state in (("new_player_back_bt_1.png", "normal"), ("new_player_back_bt_2.png", "pressed")):
    picture(name, 110, 90, button(0, 0, 110, 90, "blue", None, "⬅️", state))

# The account login dialog.
picture("pure_login_bg.png", 640, 400, window(0, 0, 640, 400, None, "navy", "gold"))
picture("login_account_input.png", 330, 64, inset(0, 0, 330, 64, "cream", 16))
for name, state in (("pure_login_close_1.png", "normal"), ("pure_login_close_2.png", "pressed")):
    picture(name, 78, 78, close_button(39, 39, 78, state))

texts(
    LOGIN_UPDATE_CHECK=("Checking for updates…", "正在检查更新…", "Đang kiểm tra cập nhật…"),
    LOGIN_UPDATE_TIPS_1=("Downloading", "正在下载", "Đang tải"),
    LOGIN_UPDATE_TIPS_2=("Unpacking", "正在解压", "Đang giải nén"),
    LOGIN_UPDATE_FAILED=("The update failed. Touch the screen to try again.", "更新失败，点击屏幕重试",
                         "Cập nhật thất bại. Chạm vào màn hình để thử lại."),
    AREA_GET_ERROR=("No server area is open. Touch to try again.", "暂无可用服务器，点击重试",
                    "Chưa có máy chủ nào mở. Chạm để thử lại."),
    AREA_LAST_LOGIN=("Last played", "上次登录", "Lần trước"),
    AREA_SERVER=("Servers", "服务器列表", "Máy chủ"),
    LOGIN_LOGIN=("Log in", "登录", "Đăng nhập"),
    LOGIN_LOGOUT=("Log out", "注销", "Đăng xuất"),
    SDK_LOGIN_ERROR=("The channel login failed.", "渠道登录失败", "Đăng nhập kênh thất bại."),
    T_CHINA=("Asia", "亚洲", "Châu Á"),
    T_USA=("America", "美洲", "Châu Mỹ"),
    TEXT_INPUT_YOUR_NICKNAME=("Your nickname", "输入昵称", "Biệt danh của bạn"),
    NEWPLAYER_PLAY=("Play", "开始游戏", "Chơi"),
    LOGIN_PURE_LOGIN_TITLE=("Account login", "账号登录", "Đăng nhập tài khoản"),
    LOGIN_PURE_LOGIN_WORDS=("Log in with the name and password of your account.", "使用你的账号和密码登录",
                            "Đăng nhập bằng tên và mật khẩu tài khoản."),
    LOGIN_PURE_ACC=("Account", "账号", "Tài khoản"),
    LOGIN_PURE_PWD=("Password", "密码", "Mật khẩu"),
    TEXT_INPUT_YOUR_ACCOUNT=("6 to 12 letters", "6至12位字母或数字", "6 đến 12 ký tự"),
    TEXT_INPUT_YOUR_PASSWORDS=("Password", "输入密码", "Mật khẩu"),
)

# The saved-accounts manager.
picture("login_acc_bg.png", 470, 560, panel(0, 0, 470, 560, "navy", 30, trim="gold"), inset(24, 24, 422, 512, "night"))
for name, state in (("login_acc_add_1.png", "normal"), ("login_acc_add_2.png", "pressed")):
    picture(name, 110, 90, button(0, 0, 110, 90, "green", None, "➕", state))
picture("login_new_acc_input.png", 420, 64, inset(0, 0, 420, 64, "cream", 16))
