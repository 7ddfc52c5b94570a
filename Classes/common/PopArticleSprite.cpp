/*
 * Shows a message on a background picture, fades both and removes itself on a timer. The picture
 * has to be set first, because the label takes its height and its centre from it. The fades and
 * the removal timer then start together, and removal hands the toast to its callback before
 * detaching it.
 */
#include "common/PopArticleSprite.h"

#include "common/LangText.h"
#include "engine/Action.h"
#include "engine/Label.h"

namespace {

constexpr char kPicture[] = "popArticleBack.png";
constexpr float kTextWidth = 960;
constexpr engine::Color kTextColor{255, 245, 88};
constexpr float kWait = 1.5f;
constexpr float kFade = 1;

}  // namespace

PopArticleSprite* PopArticleSprite::initPopArticleSprite(const std::string& text, float fontSize, Callback callback) {
    PopArticleSprite* const toast = engine::make<PopArticleSprite>();
    if (!toast->setPicture(kPicture)) return nullptr;
    toast->initWithStringAndFontSize(text, fontSize, std::move(callback));
    return toast;
}

PopArticleSprite* PopArticleSprite::initPopArticleSprite(const std::string& text, float fontSize) {
    return initPopArticleSprite(text, fontSize, nullptr);
}

void PopArticleSprite::initWithStringAndFontSize(const std::string& text, float fontSize, Callback callback) {
    callback_ = std::move(callback);
    engine::Label* const label =
        engine::Label::create(text, fontSize, {kTextWidth, height()}, engine::HAlign::Center, engine::VAlign::Center);
    label->setColor(kTextColor);
    label->setPosition(size().center());
    addChild(label);
    runAction(getActions());
    label->runAction(getActions());
    // The timer does not wait for the actions: they end after 1.5 + 1 = 2.5 s, so at 2.7 s the
    // fade is over.
    scheduleOnce(&PopArticleSprite::removeFromParentFun, kLifetime);
}

void PopArticleSprite::initWithString(const std::string& text) {
    initWithStringAndFontSize(text, kDefaultFontSize, nullptr);
}

engine::ActionPtr PopArticleSprite::getActions() {
    return engine::act::sequence(engine::act::delay(kWait), engine::act::fadeOut(kFade));
}

void PopArticleSprite::removeFromParentFun() {
    unschedule(&PopArticleSprite::removeFromParentFun);
    // The callback leaves the member before it is called, so a nested removal from inside it
    // cannot call it twice.
    if (const Callback callback = std::exchange(callback_, nullptr)) callback(*this);
    removeFromParent();
}
