/*
 * Declares the VIP screen, the layer that buys a card, and the scrolling table of level benefits.
 * The screen and the buying layer are both modal layers that override the touch handlers, and each
 * keeps its own menu pointer, touch flag and pending request, so neither reads the other's state.
 * The buying layer is told through its constructor which card it sells, while the screen and the
 * table are created without arguments.
 */
#pragma once

#include <map>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "socket/PendingRequest.h"

class DialogA;

/// The VIP screen: level, experience, time left, the benefits, the weekly gift and the two cards. No menu opens it.
class VipSence : public ModalLayer {
public:
    static constexpr int kWeeklyCard = 202;
    static constexpr int kQuarterlyCard = 203;
    static constexpr int kGiftTag = 205;
    static constexpr int kBarTag = 206;
    static constexpr int kTopLevel = 5;

    static VipSence* create() { return engine::make<VipSence>(); }
    VipSence();

    void showVipInfo();
    void createVipRightSprite();
    void createVipDutySprite();
    void cancelMenuItemCallback() { removeFromParent(); }
    void getWeeklyGiftFun();
    void buyVipFun(int type);
    void dealUserInfoAndReloadVipInfo();
    void dealVipGiftButton();

    /// The experience the next level needs, and the bar's share of it, in percent.
    static int experienceNeeded(int level);
    static float barPercentage(int level, int experience);
    /// Days and hours of VIP time left.
    static std::pair<int, int> timeLeft();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void showLevel();
    void showTexts();
    void createProgressBar();
    void showButtons(bool shown);

    // This pointer and the node pointers below start null, so code that reaches them before the
    // interface is built has to allow for that.
    engine::Menu* menu_ = nullptr;
    bool menuTouch_ = false;
    std::array<engine::MenuItem*, 3> tabs_{};
    engine::MenuItem* gift_ = nullptr;
    std::array<engine::MenuItem*, 2> cards_{};
    engine::Sprite* levelPicture_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Label* experience_ = nullptr;
    engine::Label* timeLeft_ = nullptr;
    engine::Sprite* rights_ = nullptr;
    engine::Sprite* duties_ = nullptr;
    // Starts at the weekly card, so a choice exists before the player has picked one.
    int chosenCard_ = kWeeklyCard;
    PendingRequest request_;
};

/// Buys a weekly or a quarterly VIP card with diamonds.
class VipBuyLayer : public ModalLayer {
public:
    static VipBuyLayer* create(int type) { return engine::make<VipBuyLayer>(type); }
    explicit VipBuyLayer(int type);

    void buyVipRequest();
    void close() { removeFromParent(); }
    void showIapLayer();
    int price() const;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    // Takes the price along with the reply, so the handler need not work it out again.
    void buyVipOver(const HttpPostJsonObject& reply, int price);

    // Has no default value; the constructor must set it.
    int type_;
    engine::Menu* menu_ = nullptr;
    bool menuTouch_ = false;
    // A weak reference: it does not keep the dialog alive, so it must be checked before use.
    engine::Weak<DialogA> shortDialog_;
    PendingRequest request_;
};

/// The table of what each VIP level gives.
class VipLevelListView : public engine::Node {
public:
    // At 200 high and 50 per row unit, four units are visible at once.
    static constexpr engine::Size kViewSize{678, 200};
    static constexpr float kRowUnit = 50;

    static VipLevelListView* create() { return engine::make<VipLevelListView>(); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    engine::TableView* table_ = nullptr;
};
