#pragma once

#include <string>

#include "engine/Menu.h"
#include "engine/TextField.h"

/// A picture button with a caption, for the chat's tabs and pickers.
engine::MenuItem* chatTextButton(const std::string& normal, const std::string& selected, const std::string& text,
                                 float fontSize, engine::Color colour, engine::Color selectedColour,
                                 engine::MenuCallback callback);

/// The chat line being typed: it refuses input once the line counts `limit`, ASCII as 1 and other characters as 2.
class ChatInputField : public engine::TextField {
public:
    static ChatInputField* create(float fontSize, engine::Size size, int limit) {
        return engine::make<ChatInputField>(fontSize, size, limit);
    }
    ChatInputField(float fontSize, engine::Size size, int limit) : TextField(fontSize, size), limit_(limit) {}

    bool isUsingText() const { return hasKeyboard(); }
    int limit() const { return limit_; }

protected:
    bool onInsert(std::string_view text) override;

private:
    int limit_;
};

/// A short message that rises over `parent` and goes.
void chatToast(engine::Node* parent, const std::string& text);
