#pragma once

#include <functional>

#include "common/ModalLayer.h"
#include "engine/Menu.h"

/// A popup of the chat window with one menu of buttons: a touch beside the buttons closes it.
class ChatPicker : public ModalLayer {
public:
    using CloseCallback = std::function<void()>;

    /// Calls the close callback, which hides the picker for reuse; without one the picker goes.
    void close();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    explicit ChatPicker(bool clickSound);

    void setCloseCallback(CloseCallback close) { close_ = std::move(close); }
    /// Its buttons, driven through the picker.
    engine::Menu* menu() const { return menu_; }

private:
    engine::Ref<engine::Menu> menu_;
    CloseCallback close_;
};
