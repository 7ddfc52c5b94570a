#pragma once

#include <memory>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "socket/PendingRequest.h"

class ChannelInterface;
class HttpPostJsonObject;
class UserHallHeadSprite;

/// A lobby button that can play an animation of its own: tasks waiting for their reward, a new fan.
class TaskFilmButton : public engine::MenuItem {
public:
    static TaskFilmButton* initFilmButton(const std::string& normal, const std::string& selected,
                                          const std::string& disabled, engine::MenuCallback callback);
    using MenuItem::MenuItem;

    void showTaskButtonMove();
    void showFriendButtonMove();
    void stopFilm();
    void stopFriendFilm();
    int buttonStatus() const { return status_; }

private:
    engine::Node* film_ = nullptr;
    int status_ = 0;
};

/// The lobby's town and bars: every building and button opens its window, the money counters follow the player
/// record, and the first-play guide shows its hints here.
class HallMenu : public engine::Layer {
public:
    // Button tags.
    static constexpr int kPveTag = 924;
    static constexpr int kRankTag = 910;
    static constexpr int kForgeTag = 901;
    static constexpr int kShopTag = 902;
    static constexpr int kBattleTag = 903;
    static constexpr int kNoticeTag = 904;
    static constexpr int kBagTag = 907;
    static constexpr int kFriendTag = 923;
    static constexpr int kSettingsTag = 912;
    static constexpr int kTaskTag = 913;
    static constexpr int kRoomTag = 914;
    static constexpr int kGiftTag = 917;
    static constexpr int kLuckTag = 919;
    static constexpr int kMailTag = 922;
    static constexpr int kMailCountTag = 9220;
    // No button carries these.
    static constexpr int kMoneyTag = 911;
    static constexpr int kVipTag = 916;
    static constexpr int kIapTag = 918;
    static constexpr int kHelpTag = 920;
    static constexpr int kFirstRechargeTag = 921;
    /// The notice window's tag among the menu's children.
    static constexpr int kNoticeWindowTag = 55;
    static constexpr int kTaskWindowTag = 43;

    static HallMenu* create() { return engine::make<HallMenu>(); }
    HallMenu();
    ~HallMenu() override;

    void showContent(int tag);
    void setEmailNum();
    void checkFreshShow();
    /// Opens the room list, or the campaign map after a campaign battle.
    void reBackToRoom(int type);
    /// Sums what the worn items give, with the level's hit points, into the player record.
    static void getUserProperty();

    /// Which step's hint the lobby shows at a guide step, the step the guide moves to, and whether that is stored.
    struct GuideHint {
        int shown;
        int step;
        bool save;
        bool operator==(const GuideHint&) const = default;
    };
    static GuideHint guideHint(int step);
    /// The 5-second look at tasks and friends.
    void animateButtons();
    engine::Menu* buttons() const { return buttons_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;

private:
    void cteateMenu();
    void resetUserMoneyTimer();
    /// Puts the default weapon on in place of an expired one, then opens the bag.
    void changeEuipment(int tid);
    void changeEuipmentOver(const HttpPostJsonObject& reply, int tid);
    void closeProgress();

    std::unique_ptr<ChannelInterface> channel_;
    PendingRequest weaponChange_;
    PendingRequest money_;
    engine::Menu* buttons_ = nullptr;
    UserHallHeadSprite* panel_ = nullptr;
    engine::Node* giftAnimation_ = nullptr;
    engine::Sprite* coins_ = nullptr;
    engine::Sprite* diamonds_ = nullptr;
    int shownCoins_ = 0;
    int shownDiamonds_ = 0;
    int lastGuideStep_ = 0;
    bool latched_ = false;
    bool buttonsTook_ = false;
};
