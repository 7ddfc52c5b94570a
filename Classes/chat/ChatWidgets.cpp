#include "chat/ChatWidgets.h"

#include "chat/ChatLayout.h"
#include "data/StringUtils.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr int kToastZ = 10000;
constexpr float kToastFontSize = 24;
constexpr float kToastSeconds = 2;

engine::Node* captioned(const std::string& picture, const std::string& text, float fontSize, engine::Color colour) {
    engine::Sprite* look = engine::Sprite::create(picture);
    if (!look) return nullptr;
    engine::Label* caption = engine::Label::create(text, fontSize);
    caption->setColor(colour);
    caption->setOutline(2);
    caption->setMaxWidth(look->width() - 12);
    caption->setPosition(look->size().center() + engine::Vec2(0, -1));
    look->addChild(caption);
    return look;
}

}  // namespace

engine::MenuItem* chatTextButton(const std::string& normal, const std::string& selected, const std::string& text,
                                 float fontSize, engine::Color colour, engine::Color selectedColour,
                                 engine::MenuCallback callback) {
    engine::Node* normalLook = captioned(normal, text, fontSize, colour);
    if (!normalLook) return nullptr;
    engine::Node* selectedLook = captioned(selected, text, fontSize, selectedColour);
    return engine::MenuItem::create(normalLook, selectedLook, captioned(selected, text, fontSize, selectedColour),
                                    std::move(callback));
}

bool ChatInputField::onInsert(std::string_view text) {
    if (text == "\n") return false;
    // Tested before the insertion, so one paste may pass the limit.
    return limit_ >= 0 && StringUtils::getUtf8CharLength(this->text(), 2) >= limit_;
}

void chatToast(engine::Node* parent, const std::string& text) {
    if (!parent || text.empty()) return;
    engine::Label* label = engine::Label::create(text, kToastFontSize);
    label->setOutline(3);
    label->setColor({255, 236, 140});
    label->setPosition(parent->toLocal(chatVisibleCentre()));
    parent->addChild(label, kToastZ);
    label->runAction(engine::act::sequence(engine::act::moveBy(kToastSeconds, {0, 60}), engine::act::removeSelf()));
}
