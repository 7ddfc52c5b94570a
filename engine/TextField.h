#pragma once

#include "engine/Label.h"

namespace engine {

/// One line of typed text, with a placeholder while it is empty. One field at a time is attached to the keyboard.
class TextField : public Node {
public:
    static TextField* create(float fontSize, Size size) { return make<TextField>(fontSize, size); }
    /// Anchored at its centre; the text starts at its left edge.
    TextField(float fontSize, Size size);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setPlaceholder(std::string placeholder);
    void setTextColor(Color color);
    void setPlaceholderColor(Color color);

    /// Takes the keyboard from whichever field has it. A field that leaves the stage gives it up.
    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const { return attached() == this; }
    static TextField* attached();

    // What the keyboard sends. Enter arrives as a line feed of its own, and detaches the keyboard unless vetoed.
    void insertText(std::string_view text);
    void deleteBackward();
    /// What an input method has composed so far; shown after the text, but not part of it.
    void setComposition(std::string composition);

protected:
    /// True vetoes the insertion or deletion: the field then changes nothing by itself.
    virtual bool onInsert(std::string_view /*text*/) { return false; }
    virtual bool onDeleteBackward(std::string_view /*lastCharacter*/) { return false; }
    virtual void onKeyboardDetached() {}
    void onExit() override;

private:
    void refresh();

    Ref<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::string composition_;
    Color textColor_ = kWhite;
    Color placeholderColor_{127, 127, 127};
};

}  // namespace engine
