/*
 * Builds menu buttons and captions, most of them tuned to the current language. Picture names
 * become sprites for the normal, pressed and disabled looks, labels are added to the looks that
 * exist, and the sprites then go into one menu item. The short overloads fill in defaults and pass
 * on to a few that do the work. Some of those double the given size and shift the text on a press
 * by themselves, while others do neither, so the same numbers give different results.
 */
#include "common/Fonts.h"
#include "common/MutiLangUtil.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <array>
#include <optional>

namespace {

using engine::Color;
using engine::HAlign;
using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::VAlign;
using engine::Vec2;

/// The share of the doubled size by which a button's text moves when it is pressed.
constexpr float kPressShiftShare = 0.1f;
/// The share of its picture's width that a one-line caption may fill; a longer one, as a translation may be, is set
/// smaller so that it stays on the button.
constexpr float kCaptionShare = 0.84f;

/// One look's text in the tuning of the current language.
struct Caption {
    std::string font;
    float size;
    float outline;
};

// The outline is worked out from the tuned size, not the requested one, so it follows a language
// that sets its text smaller or larger.
Caption tuned(const std::string& font, float size) {
    const float tunedSize = MutiLangUtil::getButtonFontSizeByLanguageType(langType, size);
    return {MutiLangUtil::getButtonFontNameByLanguageType(langType, font), tunedSize,
            MutiLangUtil::getPstrokeSizeByLanguageType(langType, tunedSize)};
}

// An empty name gives null, which marks a look that the button does not have.
Sprite* look(const std::string& picture) {
    return picture.empty() ? nullptr : Sprite::create(picture);
}

/// Adds a label to `owner`, centred at `at`, with its outline behind it when `outline` is set. A one-line text is set
/// smaller where it would be wider than `maxWidth`, or than its share of the owner's picture.
Label* addText(Node* owner, const std::string& text, float size, Size box, HAlign hAlign, VAlign vAlign, Color color,
               std::optional<Color> outline, float outlineWidth, Vec2 at, float maxWidth = 0) {
    Label* const label = Label::create(text, size, box, hAlign, vAlign);
    // On an owner 200 wide with an outline of 3 the room is 200 * 0.84 - 6 = 162, the outline
    // being taken off on both sides. A given `maxWidth` is used as it stands, without that
    // deduction.
    const float room = maxWidth > 0 ? maxWidth : owner->width() * kCaptionShare - 2 * outlineWidth;
    // A text with a box width is not fitted, and an owner too small to leave any room leaves the
    // text at full size.
    if (box.width == 0 && room > 0 && label->width() > room) label->setMaxWidth(room);
    label->setColor(color);
    label->setPosition(at);
    // The outline is made from the label, so size, colour and position are set before this. It is
    // added first so that the label is drawn over it.
    if (outline) owner->addChild(Fonts::createStroke(label, outlineWidth, *outline));
    owner->addChild(label);
    return label;
}

engine::MenuItem* item(Sprite* normal, Sprite* pressed, Sprite* disabled, engine::MenuCallback callback) {
    return engine::MenuItem::create(normal, pressed, disabled, std::move(callback));
}

struct Look {
    Sprite* sprite;
    /// Of the text's centre above the look's middle.
    float height;
};

/// The looks of a button whose size is doubled: the text is lifted on the normal look and sunk on the others.
struct DoubledLooks {
    // For size 20 the text is set at 40 before tuning and the shift is 40 * 0.1 = 4. With a tuned
    // `dy` of 5 and a `dy2` of 0 the text sits 9 above the middle on the normal look and 1 above
    // it on the other two, so a press lowers it by 8.
    DoubledLooks(const std::string& font, float size, float dy, float dy2, const std::string& normalPic,
                 const std::string& pressedPic, const std::string& disabledPic)
        : caption(tuned(font, 2 * size)) {
        const float lift = MutiLangUtil::getDisyByLanguageType(langType, dy);
        const float shift = 2 * size * kPressShiftShare;
        looks = {Look{look(normalPic), lift + shift}, Look{look(pressedPic), lift + dy2 - shift},
                 Look{look(disabledPic), lift + dy2 - shift}};
    }

    engine::MenuItem* button(engine::MenuCallback callback) const {
        return item(looks[0].sprite, looks[1].sprite, looks[2].sprite, std::move(callback));
    }

    Caption caption;
    // Normal, pressed, disabled, in that order; `button` relies on it.
    std::array<Look, 3> looks;
};

}  // namespace

// `dx` and `dy` move the text on all looks, while `dy2` is added on the pressed and disabled ones
// only.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Size dimensions, HAlign hAlign, VAlign vAlign, Color color,
                                                 Color outlineColor, const std::string& normalPic,
                                                 const std::string& pressedPic, const std::string& disabledPic,
                                                 Callback callback, float dx, float dy, float dy2) {
    const DoubledLooks button(font, size, dy, dy2, normalPic, pressedPic, disabledPic);
    for (const Look& one : button.looks) {
        if (!one.sprite) continue;
        addText(one.sprite, text, button.caption.size, dimensions, hAlign, vAlign, color, outlineColor,
                button.caption.outline, one.sprite->size().center() + Vec2(dx, one.height));
    }
    return button.button(std::move(callback));
}

// With `dy2` at 0 the pressed text differs in height from the normal one only by twice the shift.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Size dimensions, HAlign hAlign, Color color, Color outlineColor,
                                                 const std::string& normalPic, const std::string& pressedPic,
                                                 const std::string& disabledPic, Callback callback, float dx,
                                                 float dy) {
    return getControlButton(text, font, size, dimensions, hAlign, VAlign::Top, color, outlineColor, normalPic,
                            pressedPic, disabledPic, std::move(callback), dx, dy, 0);
}

// The empty name in the disabled picture's place becomes a null look, so the item gets no disabled
// sprite.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Size dimensions, HAlign hAlign, Color color, Color outlineColor,
                                                 const std::string& normalPic, const std::string& pressedPic,
                                                 Callback callback, float dx, float dy) {
    return getControlButton(text, font, size, dimensions, hAlign, VAlign::Top, color, outlineColor, normalPic,
                            pressedPic, {}, std::move(callback), dx, dy, 0);
}

// The empty box makes the caption a single line that is fitted to the button, which a box with a
// width would prevent.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Color color, Color outlineColor, const std::string& normalPic,
                                                 const std::string& pressedPic, const std::string& disabledPic,
                                                 Callback callback, float dx, float dy) {
    return getControlButton(text, font, size, {}, HAlign::Center, VAlign::Top, color, outlineColor, normalPic,
                            pressedPic, disabledPic, std::move(callback), dx, dy, 0);
}

engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Color color, Color outlineColor, const std::string& normalPic,
                                                 const std::string& pressedPic, Callback callback, float dx, float dy) {
    return getControlButton(text, font, size, {}, HAlign::Center, VAlign::Top, color, outlineColor, normalPic,
                            pressedPic, {}, std::move(callback), dx, dy, 0);
}

// Does not double the size, tune the offsets or add a press shift: `y1`, `y2` and `y3` are the
// exact text heights above the middle of each picture. For the text to sink on a press, `y2` has
// to be smaller than `y1`.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size, Color c1,
                                                 Color c2, Color c3, Color o1, Color o2, Color o3,
                                                 const std::string& normalPic, const std::string& pressedPic,
                                                 const std::string& disabledPic, Callback callback, float dx, float y1,
                                                 float y2, float y3) {
    const Caption caption = tuned(font, size);
    Sprite* const normal = look(normalPic);
    Sprite* const pressed = look(pressedPic);
    Sprite* const disabled = look(disabledPic);
    const struct {
        Sprite* sprite;
        Color color;
        Color outline;
        float y;
    } looks[] = {{normal, c1, o1, y1}, {pressed, c2, o2, y2}, {disabled, c3, o3, y3}};
    for (const auto& one : looks) {
        if (!one.sprite) continue;
        addText(one.sprite, text, caption.size, {}, HAlign::Center, VAlign::Top, one.color, one.outline,
                caption.outline, one.sprite->size().center() + Vec2(dx, one.y));
    }
    return item(normal, pressed, disabled, std::move(callback));
}

engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Color color, Color outlineColor, const std::string& normalPic,
                                                 const std::string& pressedPic, const std::string& disabledPic,
                                                 Callback callback, float dx, float y1, float y2, float y3) {
    return getControlButton(text, font, size, color, color, color, outlineColor, outlineColor, outlineColor, normalPic,
                            pressedPic, disabledPic, std::move(callback), dx, y1, y2, y3);
}

// The final 0 is the height for the disabled look, which has no picture here, so it has no effect.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Color color, Color outlineColor, const std::string& normalPic,
                                                 const std::string& pressedPic, Callback callback, float dx, float y1,
                                                 float y2) {
    return getControlButton(text, font, size, color, color, color, outlineColor, outlineColor, outlineColor, normalPic,
                            pressedPic, {}, std::move(callback), dx, y1, y2, 0);
}

// Draws the text without an outline. With the outline width passed as 0, nothing is taken off the
// room, so on a picture 200 wide the caption may fill 168.
engine::MenuItem* MutiLangUtil::getControlButton(const std::string& text, const std::string& font, float size,
                                                 Color color, const std::string& normalPic,
                                                 const std::string& pressedPic, Callback callback, float dx, float y1,
                                                 float y2) {
    const Caption caption = tuned(font, size);
    Sprite* const normal = look(normalPic);
    Sprite* const pressed = look(pressedPic);
    for (const auto& [sprite, y] : {std::pair(normal, y1), std::pair(pressed, y2)}) {
        if (!sprite) continue;
        addText(sprite, text, caption.size, {}, HAlign::Center, VAlign::Top, color, std::nullopt, 0,
                sprite->size().center() + Vec2(dx, y));
    }
    return item(normal, pressed, nullptr, std::move(callback));
}

// Puts text and icon side by side around the picture's middle. The label is built here and not by
// `addText`, so a text that is too wide is not made smaller.
engine::MenuItem* MutiLangUtil::getControlButtonWithImage(const std::string& text, const std::string& font, float size,
                                                          Size dimensions, HAlign hAlign, VAlign vAlign, Color color,
                                                          Color outlineColor, const std::string& normalPic,
                                                          const std::string& pressedPic, const std::string& disabledPic,
                                                          Callback callback, float dx, float dy,
                                                          const std::string& iconPic) {
    const DoubledLooks button(font, size, dy, 0, normalPic, pressedPic, disabledPic);
    for (const Look& one : button.looks) {
        if (!one.sprite) continue;
        const Size picture = one.sprite->size();
        // Icon and text share this height, so they rise and sink together when the look changes.
        const float y = picture.height / 2 + one.height;
        Label* const label = Label::create(text, button.caption.size, dimensions, hAlign, vAlign);
        label->setColor(color);
        // With `dx` at 0 the label's right edge lies on the middle: on a picture 200 wide, a label
        // 60 wide is centred at 70 and spans 40 to 100. `dx` does not move the icon.
        label->setPosition({picture.width / 2 - label->width() / 2 + dx, y});
        one.sprite->addChild(Fonts::createStroke(label, button.caption.outline, outlineColor));
        one.sprite->addChild(label);
        // Each look gets an icon of its own; with an empty name the text still stays left of the
        // middle.
        if (Sprite* const icon = look(iconPic)) {
            icon->setPosition({picture.width / 2 + icon->width() / 2, y});
            one.sprite->addChild(icon);
        }
    }
    return button.button(std::move(callback));
}

// Returns the button's parts by number so that the caller can reach them later: 0 is the item, 1
// to 3 the normal, pressed and disabled sprites, and the labels follow from 4, 8 and 12 on. The
// second text on the pressed look, for instance, is 8 + 1 = 9. The labels get no outline.
std::map<int, engine::Node*> MutiLangUtil::getControlButtonEx(
    const Texts& texts, const std::string& font, float size, Size dimensions, HAlign hAlign, VAlign vAlign, Color color,
    Color /*outlineColor*/, const std::string& normalPic, const std::string& pressedPic, const std::string& disabledPic,
    Callback callback, Offsets& dys, const Offsets& dxs, float dy2) {
    // The blocks are four numbers apart, so at most four texts fit; a fifth on the normal look
    // would take 4 + 4 = 8, the number of the first pressed label.
    constexpr int kNormalLabels = 4;
    constexpr int kPressedLabels = 8;
    constexpr int kDisabledLabels = 12;
    const float doubled = 2 * size;
    const Caption caption = tuned(font, doubled);
    const float shift = doubled * kPressShiftShare;
    Sprite* const normal = look(normalPic);
    Sprite* const pressed = look(pressedPic);
    Sprite* const disabled = look(disabledPic);
    std::map<int, Node*> parts{{1, normal}, {2, pressed}, {3, disabled}};
    for (std::size_t line = 0; line < texts.size(); ++line) {
        const int index = static_cast<int>(line);
        // The tuned value is written back to the caller's offsets, so pass freshly set ones on
        // each call. Both offset lists need an entry for every text.
        dys[line] = getDisyByLanguageType(langType, dys[line]);
        const struct {
            Sprite* sprite;
            int key;
            float y;
        } looks[] = {{normal, kNormalLabels + index, dys[line] + shift},
                     {pressed, kPressedLabels + index, dys[line] + dy2 - shift},
                     {disabled, kDisabledLabels + index, dys[line] + dy2 - shift}};
        for (const auto& one : looks) {
            // A missing look still gets its label numbers, holding null, so check a part before
            // using it.
            parts[one.key] = one.sprite
                                 ? addText(one.sprite, texts[line], caption.size, dimensions, hAlign, vAlign, color,
                                           std::nullopt, 0, one.sprite->size().center() + Vec2(dxs[line], one.y))
                                 : nullptr;
        }
    }
    parts[0] = item(normal, pressed, disabled, std::move(callback));
    return parts;
}

std::map<int, engine::Node*> MutiLangUtil::getControlButtonEx(const Texts& texts, const std::string& font, float size,
                                                              Color color, Color outlineColor,
                                                              const std::string& normalPic,
                                                              const std::string& pressedPic,
                                                              const std::string& disabledPic, Callback callback,
                                                              Offsets& dys, const Offsets& dxs) {
    return getControlButtonEx(texts, font, size, {}, HAlign::Left, VAlign::Top, color, outlineColor, normalPic,
                              pressedPic, disabledPic, std::move(callback), dys, dxs, 0);
}

engine::Label* MutiLangUtil::addControlLabel(const std::string& key, const std::string& font, float size,
                                             Size dimensions, Color color, Color color2, Node* parent,
                                             engine::Vec2 position) {
    return addControlLabel(langText(key), font, size, dimensions, color, color2, parent, position, HAlign::Center,
                           VAlign::Top);
}

// A `maxWidth` above 0 limits the caption; otherwise it may fill its share of the parent's width,
// so the parent needs its size before this call. `color2` is ignored and the outline is black.
engine::Label* MutiLangUtil::addControlLabel(const std::string& key, const std::string& font, float size, Color color,
                                             Color /*color2*/, Node* parent, engine::Vec2 position, float maxWidth) {
    const Caption caption = tuned(font, 2 * size);
    return addText(parent, langText(key), caption.size, {}, HAlign::Center, VAlign::Top, color, engine::kBlack,
                   caption.outline, position, maxWidth);
}

// The first argument is shown as it is, with no lookup. Without a box width the parent's width
// limits the text.
engine::Label* MutiLangUtil::addControlLabel(const std::string& text, const std::string& font, float size,
                                             Size dimensions, Color color, Color /*color2*/, Node* parent,
                                             engine::Vec2 position, HAlign hAlign, VAlign vAlign) {
    const Caption caption = tuned(font, 2 * size);
    return addText(parent, text, caption.size, dimensions, hAlign, vAlign, color, engine::kBlack, caption.outline,
                   position);
}

// Neither the font name nor the language tuning is used here: the size is doubled, and for Chinese
// two thirds of the given size are added, so 15 becomes 30 + 10 = 40. The outline width is the
// caller's own.
engine::Sprite* MutiLangUtil::addControlLabelSprite(const std::string& key, const std::string& /*font*/, float size,
                                                    Color color, Color /*color2*/, Node* parent, engine::Vec2 position,
                                                    float outlineWidth, const std::string& backgroundPic, float dx,
                                                    float dy) {
    Sprite* background = look(backgroundPic);
    // Without a picture an empty sprite carries the caption, so the caller gets one node to handle
    // in either case.
    if (!background) background = Sprite::create();
    background->setPosition(position);
    // Chinese captions on a background picture are a third larger.
    const float fontSize = langType == Language::kChinese ? 2 * size + 2 * size / 3 : 2 * size;
    // On an empty sprite the caption sits at its origin, and `dx` and `dy` are ignored.
    const Vec2 at = backgroundPic.empty() ? Vec2() : background->size().center() + Vec2(dx, dy);
    addText(background, langText(key), fontSize, {}, HAlign::Center, VAlign::Top, color, engine::kBlack, outlineWidth,
            at);
    parent->addChild(background);
    return background;
}
