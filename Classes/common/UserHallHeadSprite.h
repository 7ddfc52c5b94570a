#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "socket/PendingRequest.h"

class DialogA;
class HttpPostJsonObject;
class Progress;
class RoleViewSprite;

/// A currency amount in the panel's font, for the lobby and the campaign map.
engine::Sprite* getMoneyNum(int n);

/// The player at the top left of the lobby: portrait, name, level, rank, vitality with its countdown, and the button
/// that buys a full refill. It keeps itself up to date from the player record once a second.
class UserHallHeadSprite : public engine::Sprite {
public:
    /// Null when the panel's picture is missing.
    static UserHallHeadSprite* initUserHallHeadSprite();
    ~UserHallHeadSprite() override;

    void showBuyVimTips();
    void buyVim();
    void buyVimBack(const HttpPostJsonObject& reply);
    void resetAllTimer();
    void userHallHeadTimer();
    void resetUserHeadPic();
    void resetUserLevel();
    /// Not called by any screen; kept for the VIP badge and score label that the panel does not build.
    void resetUserVipInfo();
    void resetUserScore();
    void openFacebookFanpage() {}

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    /// Seconds from one vitality point to the next, as the countdown shows them.
    static constexpr int kCountdownStart = 180;
    /// The countdown shared by every panel, so that vitality grows once however many panels live.
    static int countdown();

protected:
    void onEnter() override;
    void onExit() override;

private:
    void initUserInfo();
    void showVitality();
    bool drivesRegeneration() const;
    void removeBusyOverlay();
    void closeDialog();

    engine::Label* vitalityLabel_ = nullptr;
    engine::ProgressBar* vitalityBar_ = nullptr;
    RoleViewSprite* head_ = nullptr;
    engine::Sprite* levelBack_ = nullptr;
    engine::Node* levelDigits_ = nullptr;
    engine::Sprite* vipBadge_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    int shownHair_ = 0;
    int shownFace_ = 0;
    int shownOther1_ = 0;
    int shownVipLevel_ = 0;
    int shownLevel_ = 0;
    int shownMilitaryLevel_ = 0;
    int shownVitality_ = 0;
    int shownCap_ = 0;
    bool menuTookTouch_ = false;
    engine::Menu* menu_ = nullptr;
    engine::Weak<Progress> busyOverlay_;
    engine::Label* countdownLabel_ = nullptr;
    engine::Weak<DialogA> dialog_;
    /// The coins the refill cost when it was asked for.
    int price_ = 0;
    PendingRequest purchase_;
};
