#pragma once

#include <optional>

#include "items/BagPacking.h"

namespace engine {
class Menu;
class Node;
class Sprite;
struct Touch;
}  // namespace engine

class UpBagLayer;

/// The piece of equipment that lies on a forge tab's work area, and the touches that reach it: the tab's menu
/// first, then a drag of the placed icon, which gives the piece back to the picker when let go right of the middle.
class PlacedEquipment {
public:
    enum class Release { None, Kept, TakenBack };

    /// Puts `cell` in the slot of `tab`, giving back to `picker` what lay there.
    void place(engine::Node& tab, UpBagLayer& picker, const UpGradeBag& cell);
    /// Gives the placed piece back to `picker` and clears the slot.
    void takeBack(UpBagLayer& picker);

    bool touchBegan(engine::Menu& menu, const engine::Touch& touch);
    void touchMoved(engine::Menu& menu, const engine::Node& tab, const engine::Touch& touch);
    /// TakenBack: the piece went back to the picker; Kept: it went back to its slot.
    Release touchEnded(engine::Menu& menu, UpBagLayer& picker, const engine::Touch& touch);
    bool dragging() const { return dragging_; }

    std::optional<UpGradeBag> cell;
    engine::Sprite* icon = nullptr;
    engine::Sprite* slot = nullptr;

private:
    bool menuTouch_ = false;
    bool dragging_ = false;
};
