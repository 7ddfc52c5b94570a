#pragma once

#include <array>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"

/// The forge: a window with the upgrade, gem-setting and gem-combining tabs on the left and each tab's picker on
/// the right, with the purse, the shop and the top-up buttons.
class EQUpgradeLayer : public ModalLayer {
public:
    static constexpr int kTag = 52;

    static EQUpgradeLayer* create() { return engine::make<EQUpgradeLayer>(); }
    EQUpgradeLayer();
    ~EQUpgradeLayer() override;

    /// The item tip names the item it came from; the forge still opens empty.
    void setUpTid(int) {}

    void menuUpgradeBack();
    void menuInsetBack();
    void menuComposeBack();
    void menuBuyMoney1Back();
    void menuBuyMoney2Back();
    void menuShopBack();
    void menuCloseBack();
    /// The tabs write the purse after a paid step.
    void showMoney();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onExit() override;

private:
    void showTab(int tag);
    void returnComposedGems();

    engine::Menu* menu_ = nullptr;
    std::array<engine::MenuItem*, 3> tabs_{};
    engine::Label* coins_ = nullptr;
    engine::Label* diamonds_ = nullptr;
    bool menuTouch_ = false;
};
