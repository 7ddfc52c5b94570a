#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/TextField.h"

/// The one-line input of every form. It keeps what was typed apart from what it shows: stars for a password, and
/// only the end of a text too wide for the field. A tap inside its rectangle opens the keyboard.
class TextFieldWrapper : public engine::TextField {
public:
    /// `rect` is in the coordinates of the field's grandparent. The font size is doubled. Null placeholder: "Please
    /// input".
    static TextFieldWrapper* textFieldWithPlaceHolder(const char* placeholder, const std::string& fontName,
                                                      float fontSize, engine::Rect rect);
    TextFieldWrapper(float fontSize, engine::Rect rect, std::string fontName);
    ~TextFieldWrapper() override;

    void openIME();
    void closeIME();
    bool isUsingText() const { return inUse_; }
    std::string getInputText() const { return input_; }
    engine::Rect getRect() const { return rect_; }

    void setIsPasswordInput(bool on);
    /// -1 lifts the limit. ASCII counts 1, any other character 2.
    void setLimitLength(int limit) { limit_ = limit; }
    void setCursorSpriteColor(engine::Color color);
    void cleanInputText();
    void setInputText(const std::string& text);
    /// The width of a text in the field's font.
    float getTextLength(const std::string& text);
    void setIsChatBox(bool on) { chatBox_ = on; }
    bool isChatBox() const { return chatBox_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    bool isInTextField(const engine::Touch& touch);

    engine::Sprite* cursor() const { return cursor_; }

protected:
    void onEnter() override;
    void onExit() override;
    bool onInsert(std::string_view text) override;
    bool onDeleteBackward(std::string_view lastCharacter) override;

private:
    void initTextField();
    void showInput();

    engine::Vec2 touchStart_;
    engine::Sprite* cursor_ = nullptr;
    engine::Vec2 cursorStart_;
    std::string input_;
    std::string fontName_;
    float fontSize_;
    engine::Rect rect_;
    engine::Label* measure_ = nullptr;
    int limit_ = -1;
    bool password_ = false;
    bool inUse_ = false;
    bool chatBox_ = false;
};

/// A plain field that limits its characters by keyboard type (`ekeyBoardType`): 1 refuses text once full, 0 refuses
/// anything while over the limit, others take everything.
class MyTextFeildInsertText : public engine::TextField {
public:
    static MyTextFeildInsertText* create(float fontSize, engine::Size size, int maxCharacters, int keyboardType) {
        return engine::make<MyTextFeildInsertText>(fontSize, size, maxCharacters, keyboardType);
    }
    MyTextFeildInsertText(float fontSize, engine::Size size, int maxCharacters, int keyboardType)
        : TextField(fontSize, size), maxCharacters_(maxCharacters), ekeyBoardType(keyboardType) {}

protected:
    bool onInsert(std::string_view text) override;

private:
    int maxCharacters_;
    int ekeyBoardType;
};
