/*
 * Runs a one-line text input. What was typed is kept in `input_`, and showInput derives the
 * visible text and the cursor's place from it after every insertion, deletion or setInputText. A
 * touch is tested against the field when it begins and again when it ends, and the end opens or
 * closes the keyboard unless the finger was dragged. initTextField must run before the other
 * methods, because it creates the cursor they use without a test; textFieldWithPlaceHolder sees to
 * that.
 */
#include "common/TextFieldWrapper.h"

#include <cmath>

#include "common/UiConstants.h"
#include "data/StringUtils.h"
#include "engine/Action.h"
#include "engine/Texture.h"

namespace {

constexpr char kDefaultPlaceholder[] = "Please input";
constexpr engine::Color kTextColor{0, 0, 0};
constexpr engine::Color kPlaceholderColor{200, 200, 200};
constexpr float kCursorWidth = 4;
constexpr float kCursorBlink = 0.25f;
constexpr float kCursorHeightShare = 0.6f;
/// Room kept free at the field's right end.
constexpr float kRightMargin = 20;
/// A touch that moved further than this, in whole points, was a drag.
constexpr float kDragDistance = 3.5f;
constexpr int kWideCharacterWeight = 2;
constexpr engine::Vec2 kNoTouch{-1, -1};

// Counts every byte except UTF-8 continuation bytes, which have the form 10xxxxxx. A character
// stored as C3 A9 counts once, for its C3.
int characterCount(std::string_view text) {
    int count = 0;
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace

TextFieldWrapper* TextFieldWrapper::textFieldWithPlaceHolder(const char* placeholder, const std::string& fontName,
                                                             float fontSize, engine::Rect rect) {
    TextFieldWrapper* const field = engine::make<TextFieldWrapper>(2 * fontSize, rect, fontName);
    if (!field) return nullptr;
    field->setPlaceholder(placeholder ? placeholder : kDefaultPlaceholder);
    field->initTextField();
    return field;
}

// With a font size of 24 and a rectangle 200 wide, the base field is 192 by 28.8.
TextFieldWrapper::TextFieldWrapper(float fontSize, engine::Rect rect, std::string fontName)
    : TextField(fontSize, {rect.width - fontSize / 3, 1.2f * fontSize}),
      fontName_(std::move(fontName)),
      fontSize_(fontSize),
      rect_(rect) {}

// Gives the keyboard back first, so that no input goes to a destroyed field.
TextFieldWrapper::~TextFieldWrapper() {
    if (hasKeyboard()) detachKeyboard();
}

void TextFieldWrapper::initTextField() {
    password_ = false;
    limit_ = -1;
    chatBox_ = false;
    setTextColor(kTextColor);
    setPlaceholderColor(kPlaceholderColor);
    // Only the rectangle's size is used here; its origin matters to the touch test in
    // isInTextField.
    setPosition({rect_.width / 2 + fontSize_ / 4, rect_.height / 2});
    cursorStart_ = {0, kCursorHeightShare * fontSize_};
    // A single white pixel, stretched below to the cursor's width and half the rectangle's height.
    engine::Image pixel(1, 1);
    pixel.pixels.assign(pixel.pixels.size(), 0xFF);
    cursor_ = addChild(engine::Sprite::create(std::make_shared<engine::Texture>(std::move(pixel))));
    cursor_->setScale({kCursorWidth, rect_.height / 2});
    cursor_->setPosition(cursorStart_);
    // One blink takes half a second and repeats for the field's whole life; opening and closing
    // only switch the visibility.
    cursor_->runAction(engine::act::forever(
        engine::act::sequence(engine::act::fadeOut(kCursorBlink), engine::act::fadeIn(kCursorBlink))));
    cursor_->setVisible(false);
    input_.clear();
}

void TextFieldWrapper::onEnter() {
    claimTouches(TouchPriority::kTextField, true);
}

void TextFieldWrapper::onExit() {
    inUse_ = false;
    TextField::onExit();
}

void TextFieldWrapper::openIME() {
    inUse_ = true;
    cursor_->setVisible(true);
    attachKeyboard();
}

// May be called when the keyboard is already closed, as isInTextField does for every touch
// outside.
void TextFieldWrapper::closeIME() {
    inUse_ = false;
    cursor_->setVisible(false);
    if (hasKeyboard()) detachKeyboard();
}

// Takes effect the next time showInput runs.
void TextFieldWrapper::setIsPasswordInput(bool on) {
    password_ = on;
}

void TextFieldWrapper::setCursorSpriteColor(engine::Color color) {
    cursor_->setColor(color);
}

void TextFieldWrapper::cleanInputText() {
    input_.clear();
    setText({});
    cursor_->setPosition({0, cursorStart_.y});
}

void TextFieldWrapper::setInputText(const std::string& text) {
    input_ = text;
    showInput();
}

float TextFieldWrapper::getTextLength(const std::string& text) {
    // The hidden label is made at the first measurement and reused, as showInput may measure many
    // times for one text.
    if (!measure_) {
        measure_ = addChild(engine::Label::create({}, fontSize_));
        measure_->setPosition({100, 100});
        measure_->setVisible(false);
    }
    measure_->setFontSize(fontSize_);
    measure_->setText(text);
    return measure_->width();
}

void TextFieldWrapper::showInput() {
    std::string shown;
    if (password_) {
        shown.assign(input_.size(), '*');
    } else {
        const std::vector<std::string> pieces = StringUtils::getStrCharVector(input_);
        int first = 0;
        shown = input_;
        // Drops characters from the front one by one until the rest fits: a rectangle 200 wide
        // leaves 180. `input_` stays whole, and the empty test ends the loop if not even one
        // character fits.
        while (!shown.empty() && getTextLength(shown) > rect_.width - kRightMargin) {
            shown = StringUtils::getStringInVector(pieces, ++first, static_cast<int>(pieces.size()));
        }
    }
    setText(shown);
    cursor_->setPosition({shown.empty() ? cursorStart_.x : getTextLength(shown), cursorStart_.y});
}

// A text that begins with a newline acts as the return key: it closes the keyboard and adds
// nothing. At the limit the text is dropped but the result is still true.
bool TextFieldWrapper::onInsert(std::string_view text) {
    if (text.starts_with('\n')) {
        closeIME();
        return false;
    }
    // Tested before adding, so one paste may carry the count past the limit.
    if (limit_ >= 0 && StringUtils::getUtf8CharLength(input_, kWideCharacterWeight) >= limit_) return true;
    input_ += text;
    showInput();
    return true;
}

bool TextFieldWrapper::onDeleteBackward(std::string_view lastCharacter) {
    // Removes all bytes of the last character; the minimum keeps the size from wrapping below zero
    // when `input_` is shorter.
    input_.resize(input_.size() - std::min(input_.size(), lastCharacter.size()));
    showInput();
    return true;
}

bool TextFieldWrapper::onTouchBegan(const engine::Touch& touch) {
    // Kept in the parent's coordinates, the same that onTouchEnded compares with.
    touchStart_ = parent() ? parent()->toLocal(touch.location) : touch.location;
    return isInTextField(touch);
}

// Not a pure test: a miss also closes the keyboard. Both the parent and the grandparent must exist
// and be visible for a hit.
bool TextFieldWrapper::isInTextField(const engine::Touch& touch) {
    engine::Node* const owner = parent();
    engine::Node* const frame = owner ? owner->parent() : nullptr;
    if (owner && frame && owner->isVisible() && frame->isVisible() && rect_.contains(frame->toLocal(touch.location))) {
        return true;
    }
    closeIME();
    return false;
}

void TextFieldWrapper::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 end = parent() ? parent()->toLocal(touch.location) : touch.location;
    // The fraction is cut off first, so a move of 3.9 counts as 3 and is still a tap, while 4 is a
    // drag. Each axis is judged alone, and a drag leaves the keyboard as it was.
    if (std::trunc(std::abs(end.x - touchStart_.x)) > kDragDistance ||
        std::trunc(std::abs(end.y - touchStart_.y)) > kDragDistance) {
        touchStart_ = kNoTouch;
        return;
    }
    if (isInTextField(touch)) {
        openIME();
    } else {
        closeIME();
    }
}

// True means refused. The count is taken before the new text is added: with a maximum of 10, type
// 1 refuses from 10 characters on but lets a lone newline through, and type 0 refuses from 11.
bool MyTextFeildInsertText::onInsert(std::string_view text) {
    const int count = characterCount(this->text());
    if (ekeyBoardType == 1) return text != "\n" && count >= maxCharacters_;
    if (ekeyBoardType == 0) return count > maxCharacters_;
    return false;
}
