#pragma once

#include "engine/TextField.h"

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
