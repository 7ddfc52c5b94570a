#pragma once

#include <vector>

#include "engine/Node.h"

/// Hands each touch to the first of its parts that takes it, and the rest of that touch to the same part. Windows
/// drive their own menus, tables and scroll views through it.
class TouchRelay {
public:
    /// Later parts are asked first, as they lie above the earlier ones.
    void add(engine::Node* part);
    void clear() { parts_.clear(); }

    /// Whether a part took the touch.
    bool began(const engine::Touch& touch);
    void moved(const engine::Touch& touch);
    /// Whether a part had taken it.
    bool ended(const engine::Touch& touch);
    void cancelled(const engine::Touch& touch);
    bool isTracking() const { return tracked_ != nullptr; }

private:
    std::vector<engine::Weak<engine::Node>> parts_;
    engine::Weak<engine::Node> tracked_;
};

struct ModalOptions {
    int priority = 0;
    /// Takes also the touches that none of its parts wants, so that nothing below reacts.
    bool blocksBelow = true;
    /// Plays the click when a touch that a part took ends.
    bool clickSound = true;
    /// Passes moves on to the part that took the touch.
    bool forwardsMoves = false;
};

/// A layer that takes the touches at its priority while it is on stage and offers them to its parts.
class ModalLayer : public engine::Layer {
public:
    explicit ModalLayer(ModalOptions options);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    void onEnter() override;
    /// A menu given here is driven through the layer only.
    void driveByHand(engine::Node* part);
    void setClickSound(bool on) { options_.clickSound = on; }
    bool clickSound() const { return options_.clickSound; }
    TouchRelay& relay() { return relay_; }

private:
    ModalOptions options_;
    TouchRelay relay_;
    int trackedTouch_ = 0;
};
