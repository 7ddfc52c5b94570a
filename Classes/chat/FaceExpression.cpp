/*
 * Lays out the face buttons in a grid over a background picture and turns a press into a face
 * code. Each button carries its face number as its tag, and the code is that number between the
 * two face symbols. The callbacks are looked up at the press, so they may be set after the grid is
 * built.
 */
#include "chat/FaceExpression.h"

#include "chat/ChatInfo.h"
#include "common/VisibleRect.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"

namespace {

constexpr engine::Vec2 kBackgroundOffset{316, -25};
constexpr int kColumns = 4;
constexpr float kColumnStep = 59;
constexpr float kRowStep = 56;
constexpr float kLeftInset = 35;
constexpr float kTopRow = 276;

}  // namespace

FaceExpression* FaceExpression::create(SelectCallback select, CloseCallback close) {
    FaceExpression* picker = engine::make<FaceExpression>();
    if (picker) picker->initWithTarget(std::move(select), std::move(close));
    return picker;
}

bool FaceExpression::init() {
    if (!ChatPicker::init()) return false;
    faceFormat_ = startFaceSymbol + "%d" + endFaceSymbol;
    createLayer();
    return true;
}

void FaceExpression::initWithTarget(SelectCallback select, CloseCallback close) {
    select_ = std::move(select);
    setCloseCallback(std::move(close));
}

void FaceExpression::createLayer() {
    const engine::Vec2 centre = VisibleRect::center() + kBackgroundOffset;
    engine::Sprite* background = engine::Sprite::create("chat_face_bg.png");
    // Without the picture the size is zero, and the grid is measured from the centre itself.
    const engine::Size size = background ? background->size() : engine::Size();
    for (int i = 0; i < kChatFaceCount; ++i) {
        const std::string picture = formatText("chat_face_%d.png", i + 1);
        engine::MenuItem* face = engine::MenuItem::create(
            picture, picture, [this](engine::MenuItem& item) { selectFaceExpressionCallBack(item); });
        if (!face) continue;
        // For i = 5 both column and row are 1: the button lands 35 + 59 = 94 from the background's
        // left edge and 276 - 56 = 220 above its bottom.
        face->setPosition({centre.x - size.width * 0.5f + kLeftInset + static_cast<float>(i % kColumns) * kColumnStep,
                           centre.y - size.height * 0.5f + kTopRow - static_cast<float>(i / kColumns) * kRowStep});
        face->setTag(i + 1);
        menu()->addChild(face);
    }
    if (background) {
        background->setPosition(centre);
        addChild(background);
    }
    addChild(menu());
}

void FaceExpression::selectFaceExpressionCallBack(engine::MenuItem& button) {
    const std::string code = formatText(faceFormat_, button.tag());
    // Reported before close(), which may take the picker off its parent.
    if (select_) select_(this, code);
    close();
}
