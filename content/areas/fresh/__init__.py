"""The tutorial battle: its pointing arrow, the hands that show how to aim, and the guide's lines.

The guide girl, her speech box, the drag hand and the battle display come from the guide and battle modules."""

from baker import Clip, Part, animation, picture, texts
from kit import *

ARROW = 96

picture("fresh_arrow.png", ARROW, ARROW, glow(ARROW / 2, ARROW / 2 - 6, ARROW - 6, "#fff3b0", 0.7),
        arrow(ARROW / 2, ARROW / 2 - 4, ARROW - 22, "down", "gold"))
# The finger that drags back from the vehicle; the mark shows where the drag began.
picture("fresh_aim_hand.png", 110, 110, glow(55, 60, 100, "#fff3b0", 0.6), emoji("👆", 55, 58, 84))
picture("fresh_aim_mark.png", 60, 60, circle(30, 30, 24, None, 5, INK, opacity=0.5),
        circle(30, 30, 24, None, 3, "#ffe27a", stroke_dasharray="6 5"))


def _aim(pull):
    """Press on the vehicle, pull back and up to aim, let go; `pull` is the drag's horizontal direction."""
    hand_x = {0: 10 * -pull, 0.2: 10 * -pull, 0.65: 150 * pull, 0.85: 150 * pull, 1: 150 * pull}
    hand_y = {0: 10, 0.2: 10, 0.65: -70, 0.85: -70, 1: -70}
    return Clip("aim", 1.8, [Part({0: "fresh_aim_mark.png", 0.85: None}, 0, 10),
                             Part({0: "fresh_aim_hand.png", 0.85: None}, hand_x, hand_y, angle=-15 * pull)])


# Facing right, the shot flies right, so the finger pulls to the left; and the other way round.
animation("fresh_fire_right.scml", _aim(-1))
animation("fresh_fire_left.scml", _aim(1))

texts(
    FRESHER_CONTEXT1=("Welcome, commander! Let's win a practice battle together.", "欢迎你，指挥官！我们来打一场练习战吧。",
                      "Chào chỉ huy! Cùng đánh một trận luyện tập nhé."),
    FRESHER_CONTEXT2=("Drag the battlefield with your finger to look around.", "用手指拖动战场，看看四周。",
                      "Kéo chiến trường bằng ngón tay để nhìn quanh."),
    FRESHER_CONTEXT3=("Hold an arrow button to drive. Driving uses fuel.", "按住箭头按钮移动战车，移动会消耗体力。",
                      "Giữ nút mũi tên để lái xe. Di chuyển tốn thể lực."),
    FRESHER_CONTEXT4=("Pick this shot, press on your vehicle and pull back to aim. Let go to fire!",
                      "选择这发炮弹，按住战车向后拖动瞄准，松手即可开炮！",
                      "Chọn loại đạn này, nhấn vào xe và kéo ngược để ngắm. Thả tay để bắn!"),
    FRESHER_CONTEXT5=("Now try your second shot. Aim and let go!", "再试试第二种炮弹。瞄准，松手！",
                      "Giờ thử loại đạn thứ hai. Ngắm rồi thả tay!"),
    FRESHER_CONTEXT6=("Careful, your opponent fires back!", "小心，对手要还击了！", "Cẩn thận, đối thủ bắn trả đấy!"),
    FRESHER_CONTEXT7=("Your energy is full! Tap the ring for your special shot, then fire.",
                      "能量满了！点击能量环使出必杀，然后开炮。",
                      "Năng lượng đã đầy! Chạm vòng năng lượng để dùng tuyệt chiêu rồi bắn."),
    FRESHER_CONTEXT8=("Well done! You are ready for real battles. Off to town!", "干得好！你已经可以实战了，去城镇吧！",
                      "Làm tốt lắm! Bạn đã sẵn sàng thực chiến. Vào thị trấn thôi!"),
)
