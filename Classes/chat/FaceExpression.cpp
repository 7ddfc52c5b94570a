#include "chat/FaceExpression.h"

#include "chat/ChatInfo.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Log.h"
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
    if (!engine::Layer::init()) return false;
    faceFormat_ = startFaceSymbol + "%d" + endFaceSymbol;
    createLayer();
    return true;
}

void FaceExpression::initWithTarget(SelectCallback select, CloseCallback close) {
    select_ = std::move(select);
    close_ = std::move(close);
}

void FaceExpression::createLayer() {
    menuTookTouch_ = false;
    const engine::Vec2 centre = VisibleRect::center() + kBackgroundOffset;
    engine::Sprite* background = engine::Sprite::create("chat_face_bg.png");
    const engine::Size size = background ? background->size() : engine::Size();
    menu_ = engine::Menu::create();
    menu_->setTouchPriority(std::nullopt);
    for (int i = 0; i < kChatFaceCount; ++i) {
        const std::string picture = formatText("chat_face_%d.png", i + 1);
        engine::MenuItem* face = engine::MenuItem::create(
            picture, picture, [this](engine::MenuItem& item) { selectFaceExpressionCallBack(item); });
        if (!face) continue;
        face->setPosition({centre.x - size.width * 0.5f + kLeftInset + static_cast<float>(i % kColumns) * kColumnStep,
                           centre.y - size.height * 0.5f + kTopRow - static_cast<float>(i / kColumns) * kRowStep});
        face->setTag(i + 1);
        menu_->addChild(face);
    }
    if (background) {
        background->setPosition(centre);
        addChild(background);
    }
    addChild(menu_.get());
}

void FaceExpression::onEnter() {
    engine::Layer::onEnter();
    claimTouches(TouchPriority::kChatLists, true);
}

void FaceExpression::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

void FaceExpression::selectFaceExpressionCallBack(engine::MenuItem& button) {
    const std::string code = formatText(faceFormat_, button.tag());
    if (select_) select_(this, code);
    close();
}

void FaceExpression::close() {
    if (close_) {
        close_();
    } else {
        removeFromParent();
    }
}

bool FaceExpression::onTouchBegan(const engine::Touch& touch) {
    engine::log("[FaceExpression::ccTouchBegan]");
    if (!isShown()) return false;
    menuTookTouch_ = menu_->onTouchBegan(touch);
    if (!menuTookTouch_) close();
    return true;
}

void FaceExpression::onTouchEnded(const engine::Touch& touch) {
    if (!menuTookTouch_) return;
    menuTookTouch_ = false;
    menu_->onTouchEnded(touch);
}
