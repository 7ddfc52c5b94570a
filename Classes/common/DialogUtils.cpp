/*
 * Every public overload takes one path: a helper creates the dialog or toast, `place` centres it
 * and adds it to the parent, and the shown object goes back to the caller. Overloads that take an
 * error code turn it into text with `errorText` and forward to the text overload of the same
 * shape. Layering is settled in `place`, so a first-play hint on the parent ends up below whatever
 * is shown.
 */
#include "common/DialogUtils.h"

#include <optional>

#include "common/DialogA.h"
#include "common/ErrorText.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"

namespace {

// Layer and tag for the overloads that take them. Without one, the object's own z is used and no
// tag is passed.
struct Placement {
    int z;
    int tag;
};

/// A message takes every touch, so it is drawn over the first-play hint of its parent rather than under its mask.
int aboveGuide(const engine::Node& parent, int z) {
    const engine::Node* const hint = parent.childByTag(SharedTag::kGuideHint);
    // A hint at or above the requested layer raises it: with the hint at 60, a request of 10 or 60
    // becomes 61, while 100 stays 100. Raising an equal z keeps the order from depending on which
    // child was added first.
    return hint && hint->z() >= z ? hint->z() + 1 : z;
}

// Hands back the concrete type it was given, so callers can go on working with the dialog or toast
// itself.
template <class T>
T* place(engine::Node* parent, T* shown, std::optional<Placement> placement = std::nullopt) {
    // A toast whose picture is missing arrives here as null and is returned as null. Without a
    // parent the object comes back neither centred nor attached.
    if (!shown || !parent) return shown;
    shown->setPosition(VisibleRect::center());
    if (placement) {
        parent->addChild(shown, aboveGuide(*parent, placement->z), placement->tag);
    } else {
        parent->addChild(shown, aboveGuide(*parent, shown->z()));
    }
    return shown;
}

DialogA* withCallback(const std::string& text, engine::MenuCallback callback, bool withClose) {
    DialogA* const dialog = DialogA::create();
    dialog->getCommonLayerWithObjFun(text, std::move(callback), withClose);
    return dialog;
}

DialogA* plain(const std::string& text) {
    DialogA* const dialog = DialogA::create();
    dialog->getCommonLayer(text);
    return dialog;
}

PopArticleSprite* toast(const std::string& text, float fontSize, PopArticleSprite::Callback callback = nullptr) {
    return PopArticleSprite::initPopArticleSprite(text, fontSize, std::move(callback));
}

}  // namespace

// Goes through the builder with a cancel button instead of `withCallback`, which is why this
// overload has no `withClose`.
DialogA* DialogUtils::showErrorDialog(engine::Node* parent, const std::string& text, Callback callback) {
    DialogA* const dialog = DialogA::create();
    dialog->getCommonLayerWithObjFunCancel(text, std::move(callback));
    return place(parent, dialog);
}

DialogA* DialogUtils::showErrorDialog(engine::Node* parent, const std::string& text, Callback callback,
                                      bool withClose) {
    return place(parent, withCallback(text, std::move(callback), withClose));
}

DialogA* DialogUtils::showErrorDialog(engine::Node* parent, const std::string& text, Callback callback, bool withClose,
                                      int z, int tag) {
    return place(parent, withCallback(text, std::move(callback), withClose), Placement{z, tag});
}

// The argument after `withClose` picks the overload: a single bool lands here, whereas two ints
// select the version with layer and tag.
DialogA* DialogUtils::showErrorDialog(engine::Node* parent, const std::string& text, Callback callback, bool withClose,
                                      bool clickSound) {
    DialogA* const dialog = DialogA::create();
    dialog->getCommonLayerWithObjFun(text, std::move(callback), withClose, clickSound);
    return place(parent, dialog);
}

DialogA* DialogUtils::showErrorDialog(engine::Node* parent, const std::string& text) {
    return place(parent, plain(text));
}

DialogA* DialogUtils::showErrorDialog(engine::Node* parent, const std::string& text, int z, int tag) {
    return place(parent, plain(text), Placement{z, tag});
}

// A code without a text gives an empty string, and the dialog is still built and shown with it.
DialogA* DialogUtils::showErrorDialog(engine::Node* parent, int code, Callback callback, bool withClose) {
    return showErrorDialog(parent, errorText(code), std::move(callback), withClose);
}

DialogA* DialogUtils::showErrorDialog(engine::Node* parent, int code, int z, int tag) {
    return showErrorDialog(parent, errorText(code), z, tag);
}

DialogA* DialogUtils::showErrorDialog(engine::Node* parent, int code) {
    return showErrorDialog(parent, errorText(code));
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, const std::string& text) {
    return place(parent, toast(text, PopArticleSprite::kDefaultFontSize));
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, const std::string& text, int z, int tag) {
    return place(parent, toast(text, PopArticleSprite::kDefaultFontSize), Placement{z, tag});
}

// A single number after the text is a font size, never a layer: 30 means size 30, and a layer
// needs its tag beside it.
PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, const std::string& text, float fontSize) {
    return place(parent, toast(text, fontSize));
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, const std::string& text, float fontSize, int z,
                                              int tag) {
    return place(parent, toast(text, fontSize), Placement{z, tag});
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, const std::string& text, float fontSize,
                                              PopArticleSprite::Callback callback) {
    return place(parent, toast(text, fontSize, std::move(callback)));
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, int code, float fontSize,
                                              PopArticleSprite::Callback callback) {
    return showPopArticle(parent, errorText(code), fontSize, std::move(callback));
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, int code, float fontSize, int z, int tag) {
    return showPopArticle(parent, errorText(code), fontSize, z, tag);
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, int code, float fontSize) {
    return showPopArticle(parent, errorText(code), fontSize);
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, int code, int z, int tag) {
    return showPopArticle(parent, errorText(code), z, tag);
}

PopArticleSprite* DialogUtils::showPopArticle(engine::Node* parent, int code) {
    return showPopArticle(parent, errorText(code));
}
