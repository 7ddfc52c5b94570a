#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>

#include "engine/Node.h"

namespace engine {

class MenuItem;

/// What a button does: any callable, taking the pressed item or nothing.
class MenuCallback {
public:
    MenuCallback() = default;
    MenuCallback(std::nullptr_t) {}
    template <std::invocable<MenuItem&> Function>
    MenuCallback(Function function) : call_(std::move(function)) {}
    template <std::invocable Function>
    requires(!std::invocable<Function, MenuItem&>) MenuCallback(Function function) {
        if (std::function<void()> call = std::move(function)) call_ = [call](MenuItem&) { call(); };
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(MenuItem& item) const {
        if (call_) call_(item);
    }

private:
    std::function<void(MenuItem&)> call_;
};

/// A button of a menu, anchored at its centre and as large as its normal look. Its children lie above the looks.
class MenuItem : public Node {
public:
    /// An empty name, like a missing picture, leaves that look out.
    static MenuItem* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                            MenuCallback callback);
    static MenuItem* create(const std::string& normal, const std::string& selected, MenuCallback callback);
    /// The normal look stands in for a null one.
    static MenuItem* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    MenuItem();

    void setLooks(Node* normal, Node* selected = nullptr, Node* disabled = nullptr);
    void setPictures(const std::string& normal, const std::string& selected = {}, const std::string& disabled = {});
    Node* normalLook() const { return normal_; }
    Node* selectedLook() const { return selected_; }
    Node* disabledLook() const { return disabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);
    /// Runs the callback of an enabled item.
    void activate();

    /// Tints or fades the looks themselves.
    void setLookColor(Color color);
    void setOpacity(int opacity) override;

private:
    void showLook();

    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
    MenuCallback callback_;
    bool enabled_ = true;
    bool isSelected_ = false;
};

/// A layer at the origin whose direct `MenuItem` children are buttons. It fires the item pressed when the touch ends
/// on it. It registers for touches on entering, and may also be driven by hand through the touch hooks.
class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create(std::initializer_list<MenuItem*> items = {});

    /// Nothing leaves the menu to be driven by hand only.
    void setTouchPriority(std::optional<int> priority);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// The topmost visible, enabled item at a world point.
    MenuItem* itemAt(Vec2 world) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    bool isOnPressedItem(const Touch& touch) const;
    void letGoOfItem();

    std::optional<int> priority_ = kTouchPriority;
    bool enabled_ = true;
    Ref<MenuItem> pressed_;
    int touchId_ = 0;
};

}  // namespace engine
