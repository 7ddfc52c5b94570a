#pragma once

#include <string>

#include "common/PopArticleSprite.h"
#include "engine/Menu.h"

class DialogA;

/// Builds a dialog or a toast from a text or an error code, centres it on the screen and adds it to `parent`.
class DialogUtils {
public:
    DialogUtils() = delete;
    using Callback = engine::MenuCallback;

    // Dialogs. A callback is bound to whoever owns it; its button leaves the dialog open.
    /// OK runs the callback; Cancel closes.
    static DialogA* showErrorDialog(engine::Node* parent, const std::string& text, Callback callback);
    static DialogA* showErrorDialog(engine::Node* parent, const std::string& text, Callback callback, bool withClose);
    static DialogA* showErrorDialog(engine::Node* parent, const std::string& text, Callback callback, bool withClose,
                                    int z, int tag);
    static DialogA* showErrorDialog(engine::Node* parent, const std::string& text, Callback callback, bool withClose,
                                    bool clickSound);
    /// OK closes.
    static DialogA* showErrorDialog(engine::Node* parent, const std::string& text);
    static DialogA* showErrorDialog(engine::Node* parent, const std::string& text, int z, int tag);
    static DialogA* showErrorDialog(engine::Node* parent, int code, Callback callback, bool withClose);
    static DialogA* showErrorDialog(engine::Node* parent, int code, int z, int tag);
    static DialogA* showErrorDialog(engine::Node* parent, int code);

    // Toasts; null when their picture is missing.
    static PopArticleSprite* showPopArticle(engine::Node* parent, const std::string& text);
    static PopArticleSprite* showPopArticle(engine::Node* parent, const std::string& text, int z, int tag);
    static PopArticleSprite* showPopArticle(engine::Node* parent, const std::string& text, float fontSize);
    static PopArticleSprite* showPopArticle(engine::Node* parent, const std::string& text, float fontSize, int z,
                                            int tag);
    static PopArticleSprite* showPopArticle(engine::Node* parent, const std::string& text, float fontSize,
                                            PopArticleSprite::Callback callback);
    static PopArticleSprite* showPopArticle(engine::Node* parent, int code, float fontSize,
                                            PopArticleSprite::Callback callback);
    static PopArticleSprite* showPopArticle(engine::Node* parent, int code, float fontSize, int z, int tag);
    static PopArticleSprite* showPopArticle(engine::Node* parent, int code, float fontSize);
    static PopArticleSprite* showPopArticle(engine::Node* parent, int code, int z, int tag);
    static PopArticleSprite* showPopArticle(engine::Node* parent, int code);
};
