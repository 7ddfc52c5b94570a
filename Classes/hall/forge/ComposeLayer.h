#pragma once

#include <optional>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "hall/forge/ForgeTab.h"
#include "items/BagPacking.h"
#include "socket/PendingRequest.h"

class UpBagLayer;

/// The forge's gem-combining tab: four equal gems, and maybe a lucky stone, for one gem of the next level, once or
/// over and over while enough are left.
class ComposeLayer : public engine::Layer, public ForgeTab {
public:
    static constexpr int kTouchPriority = -131;
    static constexpr int kStoneTag = 100;

    static ComposeLayer* create() { return engine::make<ComposeLayer>(); }

    void setComposeItem(const UpGradeBag& cell) override;
    void menuComposeBack();
    void upgradeEuipment(int bagId, int bagId2);
    void clearComposeItem();
    void clearComposeItemBack();
    /// Gives the placed gems and stone back to the picker and the bag: on every way out of the tab.
    void giveBack();
    /// The rate of a gem level with the placed stone, in percent.
    static int rate(int level, int stone);

    UpBagLayer* picker() const { return picker_; }
    bool continuous() const { return continuous_; }
    const std::optional<UpGradeBag>& gems() const { return gems_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void placeGems(const UpGradeBag& cell, int level);
    void placeStone(const UpGradeBag& cell);
    void showRate();
    void upgradeBSBack(const HttpPostJsonObject& reply, int cost);
    void upgradeBSSuccess(const Json::Value& data, int cost);
    void upgradeBSFail(int cost);
    void upgradeError(int code);
    void payFor(int cost);
    void addComposeScmlPlayer();
    void removeComposeScmlPlayer();
    void addSuccessScmlPlayer();
    void carryOn();
    void endRun();
    void showSuccessSprite(int tid);
    void clearSuccessSprite();
    engine::Node* forge() const { return parent(); }

    UpBagLayer* picker_ = nullptr;
    engine::Menu* menu_ = nullptr;
    bool menuTouch_ = false;
    engine::Sprite* panel_ = nullptr;
    std::array<engine::Sprite*, 4> gemSlots_{};
    engine::Sprite* stoneSlot_ = nullptr;
    engine::Sprite* resultSlot_ = nullptr;
    engine::Sprite* switch_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* cost_ = nullptr;
    engine::Label* rate_ = nullptr;
    std::optional<UpGradeBag> gems_;
    std::optional<UpGradeBag> stone_;
    int gemLevel_ = 0;
    int storedCost_ = 0;
    bool continuous_ = false;
    int successes_ = 0;
    int failures_ = 0;
    engine::Sprite* grabbed_ = nullptr;
    PendingRequest request_;
};
