"""The message dialog, its buttons, the toast, the busy overlay's sign and the prompt."""

from baker import picture, texts
from kit import *

DIALOG_WIDTH, DIALOG_HEIGHT = 800, 530
BUTTON_WIDTH, BUTTON_HEIGHT = 178, 84
CLOSE_SIZE = 78
TOAST_WIDTH, TOAST_HEIGHT = 900, 104

picture("dialog.png", DIALOG_WIDTH, DIALOG_HEIGHT,
        window(0, 0, DIALOG_WIDTH, DIALOG_HEIGHT, color="navy", trim="gold"))

# The caption is drawn by the game, in the player's language.
button_pictures(["button_1_178_84.png", "button_2_178_84.png"], BUTTON_WIDTH, BUTTON_HEIGHT, "blue")
for name, state in (("close_11.png", "normal"), ("close_21.png", "pressed")):
    picture(name, CLOSE_SIZE, CLOSE_SIZE, close_button(CLOSE_SIZE / 2, CLOSE_SIZE / 2, CLOSE_SIZE, state))

picture("popArticleBack.png", TOAST_WIDTH, TOAST_HEIGHT,
        rect(6, 10, TOAST_WIDTH - 12, TOAST_HEIGHT - 14, INK, 40, opacity=0.25),
        rect(3, 3, TOAST_WIDTH - 6, TOAST_HEIGHT - 12, ("#4a5aa8e0", "#28306be8"), 40, 3, INK),
        rect(9, 8, TOAST_WIDTH - 18, TOAST_HEIGHT - 24, None, 34, 2, "#ffe27a", opacity=0.7),
        [sparkle(x, 30, 16, "#ffe27a") for x in (40, TOAST_WIDTH - 40)])

LOADING = ("Loading…", "加载中…", "Đang tải…")


def _loading_sign():
    dots = [circle(40 + 22 * index, 54, 7, ("gold", "orange", "red")[index], 2.5) for index in range(3)]
    return [pill(4, 14, 292, 80, INK, 0.55), dots, text(LOADING, 196, 54, 30, WHITE, width=170)]


picture("loading.png", 300, 100, _loading_sign())

picture("prompt.png", 560, 360, panel(0, 0, 560, 360, "cream", 28, trim="gold"),
        emoji("💡", 70, 70, 64))

texts(
    CONTROL_OK=("OK", "确定", "Đồng ý"),
    CONTROL_CANCEL=("Cancel", "取消", "Hủy"),
)
