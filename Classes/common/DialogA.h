#pragma once

#include <string>

#include "common/ModalLayer.h"
#include "common/UiConstants.h"
#include "engine/Menu.h"

namespace engine {
class Sprite;
}

/// A modal message with one or two buttons, centred on the screen. It takes every touch while it shows.
class DialogA : public ModalLayer {
public:
    static DialogA* create(int priority = TouchPriority::kDialog) { return engine::make<DialogA>(priority); }
    explicit DialogA(int priority = TouchPriority::kDialog);

    /// True while a two-button dialog shows: no second one is built then.
    static bool bCancelMenuDisp;

    void createMessageLayer(const std::string& text, float size);
    engine::MenuItem* createButtun(const std::string& text, engine::MenuCallback callback);
    /// The OK button.
    engine::MenuItem* createButtun(engine::MenuCallback callback);

    void createButtonLayer(const std::string& text);
    void createButtonLayerWithFun(const std::string& text, engine::MenuCallback callback);
    void create2ButtonLayer(const std::string& okText, const std::string& cancelText, engine::MenuCallback callback);
    void createButtonLayerWithFun(engine::MenuCallback callback, bool withClose);
    void createButtonLayerWithFunCancel(engine::MenuCallback callback);

    // The message, then the buttons. A button that runs a caller's callback leaves the dialog open.
    void getCommonLayer(const std::string& text);
    void getCommonLayerWithFun(const std::string& text, engine::MenuCallback callback);
    void get2BtLayerWithFun(const std::string& text, engine::MenuCallback callback);
    void getBtLayerWithFun(const std::string& text, engine::MenuCallback callback);
    void getCommonLayerWithObjFun(const std::string& text, engine::MenuCallback callback, bool withClose);
    void getCommonLayerWithObjFun(const std::string& text, engine::MenuCallback callback, bool withClose,
                                  bool clickSound);
    void getCommonLayerWithObjFunCancel(const std::string& text, engine::MenuCallback callback);

    /// Takes the dialog away; every Cancel and close button does this.
    void menuclose();

    engine::Menu* menu() const { return menu_; }
    engine::Sprite* background() const { return background_; }

protected:
    bool init() override;
    void onExit() override;

private:
    engine::Menu* newMenu(engine::Vec2 position);
    engine::MenuItem* closeButton();
    engine::MenuCallback closing();

    std::string backgroundPicture_;
    std::string defaultButtonText_;
    float messageSize_;
    engine::Sprite* background_ = nullptr;
    engine::Menu* menu_ = nullptr;
    /// This dialog raised `bCancelMenuDisp`.
    bool raisedTwoButtonFlag_ = false;
};
