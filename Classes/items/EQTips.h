#pragma once

#include <array>
#include <map>
#include <string>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class ItemTipOwner;
struct Item;

/// The card that describes one item, filled in one of three ways right after `create`: for an item the player holds,
/// with the buttons that fit it (`initTips`); for the forge's picker, without buttons (`initUpGradeTips`); for a
/// reward that the player does not own yet (`initRewardsTips`). It dims the screen and takes every touch.
class EQTips : public ModalLayer {
public:
    static constexpr int kTag = 191;
    static constexpr int kTouchPriority = -131;

    static EQTips* create() { return engine::make<EQTips>(); }
    EQTips();

    /// `owner` carries out the buttons; the tip must lie on it, or above it in the same window.
    void initTips(int bagId, int tid, bool worn, int num, ItemTipOwner* owner);
    void initUpGradeTips(int tid);
    void initRewardsTips(int tid, int days);

    static engine::Color getColorByItem(int quality);
    /// The layout keys of the buttons that an item shows, in row order.
    static std::vector<std::string> buttonKeys(int tid, bool worn);

    void menuBagEnCloseBack();
    void menuTipsWearBack();
    void menuTipsUpgradeBack();
    void menuTipsRenewBack();
    void menuTipsSellBack();
    void menuTipsUseBack();

    int tid() const { return tid_; }

protected:
    bool init() override;

private:
    enum class Filling { ItemTip, UpgradeTip, RewardsTip };

    const Item* commonCard(int tid, const std::string& timeLine);
    void typeContent(const Item& item, Filling filling, int weaponDescriptionWidth);
    void qualityTypeDescription(const Item& item, float descriptionWidth);
    void sockets(bool withGems);
    void statistics(const Item& item, bool withUpgrades);
    void levelBlock(bool withRecord);
    void buttonRow(bool worn);
    engine::Label* addLine(const std::string& text, float size, engine::Color color, engine::Vec2 at,
                           engine::Size box = {}, engine::HAlign align = engine::HAlign::Left);
    void closeTip();

    std::map<int, std::string> typeNames_;
    std::map<int, std::string> qualityNames_;
    std::map<std::string, engine::Ref<engine::MenuItem>> buttonRow_;
    engine::Menu* tipsMenu_ = nullptr;
    engine::Ref<engine::MenuItem> close_;
    engine::Sprite* icon_ = nullptr;
    std::array<engine::Sprite*, 3> socketFrames_{};
    ItemTipOwner* owner_ = nullptr;
    int tid_ = 0;
    int num_ = 0;
    int bagId_ = 0;
};
