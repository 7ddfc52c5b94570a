/*
 * Builds the lobby's buttons, money panel and effects, and opens the window that belongs to each
 * button. A press runs from the layer's touch handlers to the button menu and on to showContent,
 * which picks the window by the button's tag and reports guide steps on the way. The guide's step
 * is shared global state: checkFreshShow moves it to a step the lobby can continue from and shows
 * the matching hint. A timer compares the user's money with the amounts on display, while the
 * films on the task and friend buttons change when animateButtons is called. Other screens reach
 * the menu through the messages observed in onEnter.
 */
#include "hall/HallMenu.h"

#include "chat/SystemAnnouncement.h"
#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameHelp.h"
#include "common/GameMusic.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/UserHallHeadSprite.h"
#include "common/VisibleRect.h"
#include "data/Lookup.h"
#include "data/Room.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "friend/FriendLayer.h"
#include "friend/RoleInfo.h"
#include "gift/FirstRechargeGift.h"
#include "gift/LoginGift.h"
#include "gift/LuckDrawLayer.h"
#include "hall/ChannelInterface.h"
#include "hall/SysSetLayer.h"
#include "hall/bag/PackageLayer.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/ShopLayer.h"
#include "hall/shop/VipSence.h"
#include "mail/EmailLayer.h"
#include "notice/NoticeLayer.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "pve/PveWorldMap.h"
#include "room/CreatRoomLayer.h"
#include "room/SingleRoom.h"
#include "socket/Channel.h"
#include "task/TaskPanel.h"
#include "top/TopLayer.h"
#include "top/TopListLayer.h"

namespace {

constexpr float kMoneyInterval = 1.5f;
constexpr float kBarLift = 50;
constexpr engine::Vec2 kPanelOffset{189, -71};
constexpr engine::Vec2 kCoinsAt{160, 28};
constexpr engine::Vec2 kDiamondsAt{290, 28};
constexpr engine::Vec2 kMailCountOffset{305, 23};
constexpr float kMailCountSize = 20;
constexpr int kSettingsZ = 2012;
constexpr int kBagZ = 2007;
constexpr int kShopZ = 2002;
constexpr int kLuckZ = 2011;
constexpr int kForgeZ = 2001;
constexpr int kIapZ = 2025;
constexpr int kHelpZ = 2020;
// Of two windows placed this way, the one with the higher tag lies in front, whichever was opened
// first.
constexpr int kWindowZ = 1100;  // plus the button's tag
constexpr int kVipWindowTag = 200;
constexpr int kMenuPriority = -129;
/// The weapon every player owns for ever, put on when the worn one has expired.
constexpr int kDefaultWeapon = 1;
constexpr float kOverlaySeconds = 30;
constexpr float kReplyDelay = 0.1f;
constexpr float kTaskFrame = 0.5f;
constexpr engine::Rect kTaskFramePart{{0, 0}, {100, 100}};

enum class Anchor { Centre, Bottom, Top };

struct Button {
    int tag;
    const char* pictures;  ///< A language button's base name, or the stem of three pictures.
    bool language;
    Anchor anchor;
    engine::Vec2 offset;
};

// In the order in which the menu holds them.
constexpr Button kButtons[] = {
    {HallMenu::kPveTag, "b_swirl", false, Anchor::Centre, {204, 137}},
    {HallMenu::kRankTag, "paihang", false, Anchor::Centre, {86, -265}},
    {HallMenu::kForgeTag, "qianghua", true, Anchor::Centre, {-300, -85}},
    {HallMenu::kShopTag, "shangcheng", true, Anchor::Centre, {320, 35}},
    {HallMenu::kBattleTag, "G1V1", true, Anchor::Centre, {-71, 29}},
    {HallMenu::kNoticeTag, "gonggao", true, Anchor::Centre, {-311, 98}},
    {HallMenu::kBagTag, "beibao", false, Anchor::Bottom, {-281, 58}},
    {HallMenu::kFriendTag, "friend", false, Anchor::Bottom, {-160, 58}},
    {HallMenu::kSettingsTag, "shezhi", false, Anchor::Bottom, {198, 58}},
    {HallMenu::kTaskTag, "new_task_button", false, Anchor::Bottom, {-38, 58}},
    {HallMenu::kRoomTag, "G2V2", true, Anchor::Centre, {157, -89}},
    {HallMenu::kGiftTag, "gift", false, Anchor::Top, {101, -58}},
    {HallMenu::kLuckTag, "luck", false, Anchor::Top, {201, -58}},
    {HallMenu::kMailTag, "email", false, Anchor::Bottom, {305, 58}},
};

struct Decoration {
    const char* file;
    engine::Vec2 offset;
};
constexpr Decoration kDecorations[] = {
    {"plant_1.plist", {-336, -89}}, {"shop_1.plist", {395, 95}},  {"shop_2.plist", {291, 112}},
    {"shop_3.plist", {257, 67}},    {"hall_1.plist", {-12, 81}},  {"hall_2.plist", {-117, 18}},
    {"hall_3.plist", {-120, 124}},  {"hall_4.plist", {-25, 146}}, {"arena_1.plist", {-95, -172}},
    {"arena_2.plist", {411, -171}},
};

// Offsets count from the named edge or centre of the visible area, so a button keeps its distance
// to that edge on screens of different sizes.
engine::Vec2 placed(Anchor anchor, engine::Vec2 offset) {
    switch (anchor) {
        case Anchor::Bottom: return VisibleRect::bottom() + offset;
        case Anchor::Top: return VisibleRect::top() + offset;
        case Anchor::Centre: break;
    }
    return VisibleRect::center() + offset;
}

}  // namespace

TaskFilmButton* TaskFilmButton::initFilmButton(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, engine::MenuCallback callback) {
    TaskFilmButton* const button = engine::make<TaskFilmButton>();
    if (button) {
        button->setPictures(normal, selected, disabled);
        button->setCallback(std::move(callback));
    }
    return button;
}

// The status keeps repeated calls from stacking films on the button, since the lobby calls this
// again on each tick while a task is complete. It is set only once the film exists, so a film that
// could not be created is tried again at the next call.
void TaskFilmButton::showTaskButtonMove() {
    if (status_ != 0) return;
    engine::Sprite* const film = engine::Sprite::create("new_task_button_1.png", kTaskFramePart);
    if (!film) return;
    film->setPosition({width() / 2, height() / 2});
    film->runAction(
        engine::act::forever(engine::act::frames({"new_task_button_1.png", "new_task_button_2.png"}, kTaskFrame)));
    film_ = addChild(film, 1);
    status_ = 1;
}

// Shares the film pointer and the status with the task film, so one button plays one film at a
// time.
void TaskFilmButton::showFriendButtonMove() {
    if (status_ != 0) return;
    ScmlPlayer* const film = ScmlPlayer::create("friend_new.scml");
    if (!film) return;
    film->setPosition({width() / 2, height() / 2});
    film_ = addChild(film, 1);
    status_ = 1;
}

// May be called with no film playing, as happens on each tick without news. Clearing the pointer
// keeps the next call from removing the same film twice, and clearing the status lets a new film
// start.
void TaskFilmButton::stopFilm() {
    status_ = 0;
    if (film_) film_->removeFromParent();
    film_ = nullptr;
}

void TaskFilmButton::stopFriendFilm() {
    stopFilm();
}

HallMenu::HallMenu() = default;

HallMenu::~HallMenu() {
    // The channel is created near the end of cteateMenu, so it is still null if the menu was never
    // built.
    if (channel_) channel_->channelToolBarHidden();
}

bool HallMenu::init() {
    cteateMenu();
    return true;
}

void HallMenu::onEnter() {
    claimTouches(kMenuPriority);
    observe("HallMenu::checkFreshShow", [this](engine::Object*) { checkFreshShow(); });
    observe("HallMenu::showIapLayer", [this](engine::Object* window) {
        engine::log(formatText("[%s],[%d],channel_id:[%d]", __FILE__, __LINE__, channel_id));
        // The message may carry the window that asked for the shop, which is closed before the
        // shop opens. The cast gives null for a message without a window, and then nothing is
        // closed.
        if (auto* const node = dynamic_cast<engine::Node*>(window)) node->removeFromParent();
        addChild(IapLayer::create(kIapFromLobby, nullptr, nullptr), kIapZ);
    });
    observe("HallMenu::removeLoginGiftAction", [this](engine::Object*) {
        if (giftAnimation_) giftAnimation_->removeFromParent();
        // Cleared so that a second message does not touch the removed animation.
        giftAnimation_ = nullptr;
    });
}

// The order matters in places: the swirl is hung on a button found by its tag, so the buttons come
// first, and the money sprites need the panel as their parent. A picture that cannot be created is
// left out and the rest of the lobby is still built.
void HallMenu::cteateMenu() {
    schedule(&HallMenu::resetUserMoneyTimer, kMoneyInterval);
    if (engine::Sprite* const bar = addChild(engine::Sprite::create("bottom_menu_bar.png"))) {
        bar->setPosition(VisibleRect::bottom() + engine::Vec2{0, kBarLift});
    }
    panel_ = addChild(UserHallHeadSprite::initUserHallHeadSprite(), 1);
    if (panel_) {
        panel_->setPosition(VisibleRect::leftTop() + kPanelOffset);
        // The amounts are kept beside their sprites, so that the timer can tell when a sprite is
        // out of date.
        shownCoins_ = user->getMoney1();
        shownDiamonds_ = user->getMoney2();
        coins_ = panel_->addChild(getMoneyNum(shownCoins_));
        diamonds_ = panel_->addChild(getMoneyNum(shownDiamonds_));
        if (coins_) coins_->setPosition(kCoinsAt);
        if (diamonds_) diamonds_->setPosition(kDiamondsAt);
    }
    buttons_ = addChild(engine::Menu::create());
    buttons_->setPosition({0, 0});
    // The menu gets no touch priority of its own: this layer claims the touches and hands them on
    // in its touch handlers.
    buttons_->setTouchPriority(std::nullopt);
    for (const Button& button : kButtons) {
        const int tag = button.tag;
        engine::MenuCallback press = [this, tag] { showContent(tag); };
        const std::string stem = button.pictures;
        engine::MenuItem* item = nullptr;
        if (button.language) {
            item = MutiLangUtil::getButtonByLanguageType(stem, std::move(press));
        } else if (tag == kPveTag) {
            // One picture serves all three states, as the swirl added further down supplies the
            // movement.
            item = engine::MenuItem::create("b_swirl_1.png", "b_swirl_1.png", "b_swirl_1.png", std::move(press));
        } else if (tag == kTaskTag || tag == kFriendTag) {
            // These two must be of this type, because animateButtons looks them up as film
            // buttons.
            item = TaskFilmButton::initFilmButton(stem + "_1.png", stem + "_2.png", stem + "_3.png", std::move(press));
        } else {
            item = engine::MenuItem::create(stem + "_1.png", stem + "_2.png", stem + "_3.png", std::move(press));
        }
        if (!item) continue;
        item->setPosition(placed(button.anchor, button.offset));
        buttons_->addChild(item, 0, tag);
    }
    // The animation marks a login gift that is still to be taken. Its position repeats the gift
    // button's row in kButtons, so the two have to be moved together.
    if (user->getLoginGift() <= 0) {
        if (ScmlPlayer* const gift = ScmlPlayer::create("login_gift_animation.scml")) {
            gift->setPosition(VisibleRect::top() + engine::Vec2{101, -58});
            giftAnimation_ = addChild(gift, 1);
        }
    }
    if (ScmlPlayer* const box = ScmlPlayer::create("b_box.scml")) {
        // The same place as the luck button's row in kButtons; move both together.
        box->setPosition(VisibleRect::top() + engine::Vec2{201, -58});
        addChild(box, 1);
    }
    // The effects are children of the button, so their positions count from its own corner and
    // they move with it.
    if (engine::MenuItem* const pve = buttons_->childByTag<engine::MenuItem>(kPveTag)) {
        const engine::Vec2 middle{pve->width() / 2, pve->height() / 2};
        if (ScmlPlayer* const swirl = ScmlPlayer::create("b_swirl.scml")) {
            swirl->setPosition(middle);
            pve->addChild(swirl, 1);
        }
        if (engine::Particles* const sparks = engine::Particles::create("b_swirl_particle.plist")) {
            sparks->setPosition(middle);
            sparks->setRemovesItself(true);
            pve->addChild(sparks, 2);
        }
    }
    for (const Decoration& decoration : kDecorations) {
        if (engine::Particles* const effect = engine::Particles::create(decoration.file)) {
            effect->setPosition(VisibleRect::center() + decoration.offset);
            addChild(effect, 0);
        }
    }
    if (!isFreshOver) checkFreshShow();
    // The guide's closing message, once, in the lobby that follows its last step.
    FreshHelp::showOverFresh(this);
    // Only types above kContest lead back to a window, and not before the guide is over, as the
    // window would cover the lobby's hints.
    if (Room::BACK_ROOM_TYPE > Room::kContest && isFreshOver) reBackToRoom(Room::BACK_ROOM_TYPE);
    setEmailNum();
    channel_ = std::make_unique<ChannelInterface>();
    channel_->channelToolBarShow();
    getUserProperty();
}

// The campaign returns to its world map, any other type to the room window, with the same depth
// and tag that a press on the button would give it.
void HallMenu::reBackToRoom(int type) {
    if (type == Room::kCampaign) {
        addChild(PveWorldMap::create(), kWindowZ + kPveTag);
    } else {
        addChild(CreatRoomLayer::create(), kWindowZ + kRoomTag, Room::TAG_ROOM_CREATE);
    }
    // Once a battle: the next lobby opens nothing.
    Room::BACK_ROOM_TYPE = 0;
}

// Adds up what the eight worn pieces give, upgrades included. Attack, defence and the cp value
// come from equipment alone, while health also gets the amount for the player's level. If the
// pieces give 120 health and the level gives 500, the user ends up with 620.
void HallMenu::getUserProperty() {
    int ap = 0, dp = 0, cp = 0, hp = 0;
    for (const int tid : {user->getWeapon(), user->getCoat(), user->getShoe(), user->getHair(), user->getFace(),
                          user->getOther1(), user->getOther2(), user->getOther3()}) {
        hp += getEqHp(user->upgradeMap, tid);
        ap += getEqAp(user->upgradeMap, tid);
        dp += getEqDp(user->upgradeMap, tid);
        cp += getEqCp(user->upgradeMap, tid);
    }
    user->setHp(hp + levelHp(user->getLevel()));
    user->setAp(ap);
    user->setDp(dp);
    user->setCp(cp);
}

// Opens the window for a tag; an unknown tag only plays the click. For steps the guide follows,
// the step is reported before the window is created, except for the campaign map.
void HallMenu::showContent(int tag) {
    startMusic(Sound::kClick);
    switch (tag) {
        case kSettingsTag:
            FreshHelp::checkComplete(this, "hallMenu-setting", nullptr, "", false);
            addChild(SysSetLayer::create(), kSettingsZ);
            break;
        case kBagTag:
            // An expired weapon is replaced first. The bag does not open here in that case:
            // changeEuipmentOver opens it once the server has accepted the default weapon.
            if (EqComparison(user->getWeapon()) == 0) {
                changeEuipment(kDefaultWeapon);
                break;
            }
            // Before the window opens: the window shows the hint of the step that follows.
            FreshHelp::checkComplete(this, "hallMenu-package", nullptr, "", false);
            addChild(PackageLayer::create(), kBagZ, PackageLayer::kTag);
            break;
        case kForgeTag:
            FreshHelp::checkComplete(this, "hallMenu-plant", nullptr, "", false);
            addChild(EQUpgradeLayer::create(), kForgeZ, EQUpgradeLayer::kTag);
            break;
        case kShopTag: addChild(ShopLayer::create(), kShopZ, ShopLayer::kTag); break;
        case kHelpTag:
            if (GameHelp* const help = addChild(GameHelp::create(), kHelpZ)) help->initHallHelp();
            break;
        case kFriendTag: addChild(FriendLayer::create(), kWindowZ + tag); break;
        case kMailTag: addChild(EmailLayer::create(), kWindowZ + tag); break;
        case kGiftTag: addChild(LoginGift::create(), kWindowZ + tag); break;
        case kLuckTag: addChild(LuckDrawLayer::create(), kLuckZ, kLuckTag); break;
        case kNoticeTag: addChild(NoticeLayer::create(this), kWindowZ + tag, kNoticeWindowTag); break;
        case kTaskTag:
            FreshHelp::checkComplete(this, "hallMenu-task", nullptr, "", false);
            addChild(TaskPanel::create(), kWindowZ + tag, kTaskWindowTag);
            break;
        case kFirstRechargeTag: addChild(FirstRechargeGift::create(), kWindowZ + tag); break;
        case kVipTag: addChild(VipSence::create(), kWindowZ + tag, kVipWindowTag); break;
        case kIapTag: addChild(IapLayer::create(kIapFromLobby, nullptr, nullptr), kWindowZ + tag); break;
        case kMoneyTag:
            money_.send(HttpServer::Hall, "/hall/showmethemoney.do", {},
                        [](const HttpPostJsonObject& reply) {
                            if (reply.ok()) saveUserInfo(reply.get_data());
                        },
                        {.timeout = 0});
            break;
        case kRankTag: addChild(TopLayer::create(), kWindowZ + tag, TopListLayer::kTopWindowTag); break;
        case kBattleTag:
            FreshHelp::checkComplete(this, "hallMenu-hall", nullptr, "", false);
            addChild(RoomAct::create(), kWindowZ + kBattleTag);
            break;
        case kRoomTag:
            FreshHelp::checkComplete(this, "hallMenu-arena", nullptr, "", false);
            addChild(CreatRoomLayer::create(), kWindowZ + kRoomTag, Room::TAG_ROOM_CREATE);
            break;
        case kPveTag:
            // The map is created and added while the arguments are evaluated, so it is already in
            // place when the guide completes the step and receives it together with the key
            // "pve-point1".
            FreshHelp::checkComplete(this, "hallMenu-pveEntry", addChild(PveWorldMap::create(), kWindowZ + kPveTag),
                                     "pve-point1", false);
            break;
        default: break;
    }
}

// Sends nothing if the user has no record of the item or its time limit is 0. Otherwise the
// overlay is shown, and either the reply or the 30-second timer takes it away.
void HallMenu::changeEuipment(int tid) {
    const UserUpgrade* const record = lookUp(user->upgradeMap, tid);
    if (!record || record->timeLimit == 0) return;
    // Removes an overlay left from an earlier try, so that two never lie on top of each other.
    removeChildByTag(SharedTag::kBusyOverlay);
    addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    scheduleOnce(&HallMenu::closeProgress, kOverlaySeconds);
    // The overlay goes after 30 s, yet a reply that comes later still puts the weapon on.
    weaponChange_.send(HttpServer::Hall, "/hall/changeEuipment.do", {{"tid", tid}},
                       [this, tid](const HttpPostJsonObject& reply) { changeEuipmentOver(reply, tid); },
                       {.timeout = 0, .delay = kReplyDelay});
}

void HallMenu::changeEuipmentOver(const HttpPostJsonObject& reply, int tid) {
    // Without this the timer of an answered request could later take away the overlay of a newer
    // one.
    unschedule(&HallMenu::closeProgress);
    closeProgress();
    const int code = reply.get_msg();
    if (code != status::kOk) {
        DialogUtils::showPopArticle(this, code);
        return;
    }
    // Read before setWeapon below overwrites it, as the bag needs the old weapon.
    const int previous = user->getWeapon();
    // The two weapons trade places. With weapon 7 worn and weapon 1 in slot 12, slot 12 now holds
    // 7. With nothing worn, slot 12 is emptied. An item that is not in the bag has no positive
    // slot number, and the bag then stays as it is.
    const int bagId = user->tidToBagId(tid);
    if (bagId > 0) {
        const UserBag taken{.typeId = Bag::kEquipment, .bagId = bagId, .tid = previous, .num = 1};
        if (previous != 0) {
            user->bagMap[bagId] = taken;
        } else {
            user->bagMap.erase(bagId);
        }
    }
    user->setWeapon(tid);
    FreshHelp::checkComplete(this, "hallMenu-package", nullptr, "", false);
    // A bag window that is already open is replaced, so the player sees one window, built after
    // the change.
    removeChildByTag(PackageLayer::kTag);
    addChild(PackageLayer::create(), kBagZ, PackageLayer::kTag);
}

void HallMenu::closeProgress() {
    removeChildByTag(SharedTag::kBusyOverlay);
}

// Follows one touch at a time and refuses a second finger until the first is lifted. The touch is
// accepted even beside the buttons, and whether a button took it is remembered, so that the end of
// the touch goes to the buttons only if they saw its beginning.
bool HallMenu::onTouchBegan(const engine::Touch& touch) {
    if (latched_) return false;
    latched_ = true;
    engine::log("[HallMenu::ccTouchBegan]");
    buttonsTook_ = buttons_ && buttons_->onTouchBegan(touch);
    return true;
}

void HallMenu::onTouchEnded(const engine::Touch& touch) {
    if (buttonsTook_ && buttons_) buttons_->onTouchEnded(touch);
    buttonsTook_ = false;
    // Must be released here and in onTouchCancelled alike; a latch left set would make the menu
    // refuse every later touch.
    latched_ = false;
}

void HallMenu::onTouchCancelled(const engine::Touch& touch) {
    if (buttonsTook_ && buttons_) buttons_->onTouchCancelled(touch);
    buttonsTook_ = false;
    latched_ = false;
}

void HallMenu::resetUserMoneyTimer() {
    if (!panel_) return;
    // The sprite and the amount are passed by reference, so the helper updates the members
    // themselves. An unchanged amount returns at once, which spares rebuilding the digits on every
    // tick.
    auto refresh = [this](engine::Sprite*& shown, int& value, int now, engine::Vec2 at) {
        if (now == value) return;
        if (shown) shown->removeFromParent();
        shown = panel_->addChild(getMoneyNum(now));
        if (shown) shown->setPosition(at);
        value = now;
    };
    refresh(coins_, shownCoins_, user->getMoney1(), kCoinsAt);
    refresh(diamonds_, shownDiamonds_, user->getMoney2(), kDiamondsAt);
}

// Replaces the number on the mail button with a fresh count of mails in state 1. States 1, 2 and 1
// show "2", while a count of 0 leaves an empty label instead of a zero. The label belongs to this
// layer and not to the button, so its offset has to follow the button's row in kButtons.
void HallMenu::setEmailNum() {
    removeChildByTag(kMailCountTag);
    int fresh = 0;
    for (const auto& [id, mail] : user->emailMap) fresh += mail.state == 1 ? 1 : 0;
    engine::Label* const count = addChild(
        engine::Label::create(fresh > 0 ? std::to_string(fresh) : std::string(), kMailCountSize), 3, kMailCountTag);
    count->setColor({255, 0, 0});
    count->setPosition(VisibleRect::bottom() + kMailCountOffset);
}

// Finds where the guide can go on in the lobby. Steps 8 and 12 become 9, 15 becomes 16, 18 becomes
// 19, and 33, 35 and 36 become 34. Steps up to 7 are paired with 1, 14 with 13, 17 with 16, and 23
// to 32 with 22. Every other step stands for itself. Only 35 and 36 ask for the result to be
// saved.
HallMenu::GuideHint HallMenu::guideHint(int step) {
    if (step <= 7) return {1, step, false};
    switch (step) {
        case 8:
        // Back from the first battle without having flown: to the battle again.
        case 12: return {9, 9, false};
        case 14: return {13, step, false};
        case 15: return {16, 16, false};
        case 17: return {16, step, false};
        case 18: return {19, 19, false};
        case 33: return {34, 34, false};
        case 35:
        case 36: return {34, 34, true};
        default: break;
    }
    if (step >= 23 && step <= 32) return {22, step, false};
    return {step, step, false};
}

void HallMenu::checkFreshShow() {
    // The message can come repeatedly for one step; this keeps the same hint from being added
    // again.
    if (freshHelpStep == lastGuideStep_) return;
    const GuideHint hint = guideHint(freshHelpStep);
    if (hint.step != freshHelpStep) freshHelpStep = hint.step;
    // Stored after the replacement above. Step 35 becomes 34 and 34 is remembered, so the next
    // call with 34 returns at once.
    lastGuideStep_ = freshHelpStep;
    if (hint.save) FreshHelp::saveStep(hint.step);
    const FreshHelpEntity entity = FreshHelp::getEntityByStep(hint.shown);
    // The current step may belong to another window; only keys with this prefix have their hint in
    // the lobby.
    if (entity.key.starts_with("hallMenu-")) FreshHelp::showIcon(this, entity.id, entity.key);
}

// Brings both films in line with the user's data and can be called as often as wanted. One
// complete task is enough for the task film. With no tasks loaded, the task button is left as it
// is.
void HallMenu::animateButtons() {
    if (!buttons_) return;
    if (!user->missionMap.empty()) {
        if (auto* const tasks = buttons_->childByTag<TaskFilmButton>(kTaskTag)) {
            bool complete = false;
            for (const auto& [id, mission] : user->missionMap) complete |= mission.state == UserMission::kComplete;
            complete ? tasks->showTaskButtonMove() : tasks->stopFilm();
        }
    }
    if (auto* const friends = buttons_->childByTag<TaskFilmButton>(kFriendTag)) {
        beNewFriend ? friends->showFriendButtonMove() : friends->stopFriendFilm();
    }
}
