#pragma once

#include <array>
#include <optional>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "hall/forge/ForgeTab.h"
#include "hall/forge/PlacedEquipment.h"
#include "items/BagPacking.h"
#include "socket/PendingRequest.h"

class UpBagLayer;

/// The forge's upgrade tab: an equipment item dropped on its slot shows its statistics now and after one more
/// level, and OK buys that level for coins.
class UpLayer : public engine::Layer, public ForgeTab {
public:
    static constexpr int kTouchPriority = -131;
    static constexpr int kLevelTag = 100;
    static constexpr int kGlowTag = 101;
    static constexpr int kBurstTag = 102;

    static UpLayer* create() { return engine::make<UpLayer>(); }

    void setUpItem(const UpGradeBag& cell) override;
    void setUpItemProperty(int tid);
    void cleanUpItem();
    void menuUpItemBack();
    void upgradeEuipment(int tid);

    /// The cost of the placed item's next level; 0 at the top.
    int cost() const { return cost_; }
    const std::optional<UpGradeBag>& placed() const { return work_.cell; }
    UpBagLayer* picker() const { return picker_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void upgradeEuipmentOver(const HttpPostJsonObject& reply, int tid, int cost);
    void showGlow();
    void removeUpingScmlPlayer();
    engine::Node* forge() const { return parent(); }

    UpBagLayer* picker_ = nullptr;
    engine::Menu* menu_ = nullptr;
    PlacedEquipment work_;
    // Current and after the upgrade: ap, dp, cp, hp.
    std::array<engine::Label*, 4> now_{};
    std::array<engine::Label*, 4> after_{};
    engine::Label* costLabel_ = nullptr;
    int cost_ = 0;
    PendingRequest request_;
};
