/*
 * Edits one line of text and shows it through a child label. Each change of text, composition,
 * placeholder or colour ends in refresh, which decides what the label shows. A single file-wide
 * pointer names the field that has the keyboard, so attaching one field detaches another.
 */
#include "engine/TextField.h"

#include "engine/detail/Utf8.h"

namespace engine {
namespace {
TextField* attachedField = nullptr;
}

TextField::TextField(float fontSize, Size size) : label_(addChild(Label::create("", fontSize))) {
    setAnchor({0.5f, 0.5f});
    setSize(size);
    label_->setAnchor({0, 0.5f});
    label_->setPosition({0, size.height / 2});
}

TextField::~TextField() {
    // Only the pointer is cleared: an overridden onKeyboardDetached could no longer be reached
    // from here.
    if (hasKeyboard()) attachedField = nullptr;
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    refresh();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    refresh();
}

void TextField::setTextColor(Color color) {
    textColor_ = color;
    refresh();
}

void TextField::setPlaceholderColor(Color color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setComposition(std::string composition) {
    composition_ = std::move(composition);
    refresh();
}

void TextField::refresh() {
    // A composition alone already hides the placeholder.
    const bool empty = text_.empty() && composition_.empty();
    label_->setMaxWidth(empty ? width() : 0);
    label_->setText(empty ? placeholder_ : text_ + composition_);
    label_->setColor(empty ? placeholderColor_ : textColor_);
}

TextField* TextField::attached() {
    return attachedField;
}

void TextField::attachKeyboard() {
    // Detaching clears the pointer, so it has to come before the assignment. A field that already
    // has the keyboard keeps its composition.
    if (attachedField && !hasKeyboard()) attachedField->detachKeyboard();
    attachedField = this;
}

void TextField::detachKeyboard() {
    if (!hasKeyboard()) return;
    attachedField = nullptr;
    setComposition({});
    onKeyboardDetached();
}

void TextField::onExit() {
    detachKeyboard();
}

void TextField::insertText(std::string_view text) {
    setComposition({});
    const size_t lineFeed = text.find('\n');
    // Of "ab\ncd" only "ab" is inserted; the line feed is then offered to onInsert separately.
    const std::string_view typed = text.substr(0, lineFeed);
    if (!typed.empty() && !onInsert(typed)) setText(text_ + std::string(typed));
    if (lineFeed != std::string_view::npos && !onInsert("\n")) detachKeyboard();
}

void TextField::deleteBackward() {
    const std::string last(detail::lastCharacter(text_));
    // Sizes are in bytes: removing a three-byte character from seven bytes leaves four.
    if (!last.empty() && !onDeleteBackward(last)) setText(text_.substr(0, text_.size() - last.size()));
}

}  // namespace engine
