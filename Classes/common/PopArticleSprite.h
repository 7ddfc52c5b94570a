#pragma once

#include <functional>
#include <string>

#include "engine/Action.h"
#include "engine/Sprite.h"

/// A message in the middle of the screen that fades and goes away by itself.
class PopArticleSprite : public engine::Sprite {
public:
    /// Called with the toast just before it goes.
    using Callback = std::function<void(PopArticleSprite&)>;

    static constexpr float kDefaultFontSize = 46;
    /// Seconds from showing to removal.
    static constexpr float kLifetime = 2.7f;

    /// Null when the toast's picture is missing.
    static PopArticleSprite* initPopArticleSprite(const std::string& text, float fontSize, Callback callback);
    static PopArticleSprite* initPopArticleSprite(const std::string& text, float fontSize = kDefaultFontSize);

    void initWithStringAndFontSize(const std::string& text, float fontSize, Callback callback);
    void initWithString(const std::string& text);
    /// The 1.5 s wait and the 1 s fade.
    static engine::ActionPtr getActions();
    void removeFromParentFun();

private:
    Callback callback_;
};
