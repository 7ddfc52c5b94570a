/*
 * Builds the lobby panel once and then polls: each tick compares the player record with the shown*
 * copies and redraws only the parts that differ. Code that changes vitality, level or looks
 * therefore just writes to the record, and the panel catches up on a later tick. Panels on stage
 * share one regeneration countdown, which the first entry of livePanels moves. A refill runs from
 * showBuyVimTips through buyVim to buyVimBack, which again changes the record and not the labels.
 * Touches reach the panel first, and it passes them to the menu that holds the buy button.
 */
#include "common/UserHallHeadSprite.h"

#include <algorithm>
#include <list>

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/LoginReturn.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/RoleViewSprite.h"
#include "common/UiConstants.h"
#include "data/ServerClock.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "socket/HttpPostJsonObject.h"

namespace {

constexpr char kBackPicture[] = "user_info_back";
constexpr char kHeadBack[] = "user_info_head_back.png";
constexpr char kBar[] = "user_info_exp_bar.png";
constexpr char kLevelBack[] = "user_info_level_bg.png";
constexpr char kDigit[] = "grade_num_%s.png";
constexpr char kBuyNormal[] = "user_info_buy_1.png";
constexpr char kBuyPressed[] = "user_info_buy_2.png";
constexpr char kCountdownKey[] = "HALL_USER_HEAD_VIM_RESRORATION";
constexpr char kBuyPath[] = "/hall/buyVim.do";

// Both the interval of resetAllTimer and the length of one run of the vitality bar's animation.
constexpr float kRefreshSeconds = 1;
constexpr float kPurchaseTimeout = 30;
constexpr engine::Vec2 kHeadBackAt{63, 65};
constexpr engine::Vec2 kHeadAt{63, 67};
// Takes the place of kHeadAt once a change of looks has rebuilt the portrait.
constexpr engine::Vec2 kRebuiltHeadAt{63, 63};
constexpr int kHeadBackZ = 9;
constexpr int kHeadZ = 10;
constexpr float kNameSize = 23;
constexpr float kNameWidth = 160;
constexpr engine::Size kNameBox{170, 30};
constexpr engine::Vec2 kNameAt{280, 122};
constexpr engine::Color kNameColor{255, 198, 0};
constexpr engine::Vec2 kBarAt{269, 94};
constexpr engine::Vec2 kVitalityAt{270, 94};
constexpr float kVitalitySize = 20;
constexpr float kFullBar = 99.99f;
constexpr engine::Vec2 kLevelAt{23, 109};
constexpr int kLevelZ = 12;
// Orders the digits inside the level plate, whose children they are, so it does not compete with
// kBadgeZ.
constexpr int kDigitsZ = 13;
constexpr float kDigitSpacing = 14;
constexpr engine::Vec2 kBadgeAt{107, 110};
constexpr int kBadgeZ = 14;
constexpr engine::Vec2 kCountdownAt{209, 61};
constexpr float kCountdownSize = 16;
constexpr engine::Size kCountdownBox{160, 20};
constexpr float kBuyTextSize = 7;
constexpr engine::Vec2 kBuyAt{322, 61};
constexpr float kMoneySize = 23;
constexpr int kBlueRanks = 2;
constexpr int kRedRanks = 3;

/// The panels on stage, oldest first; the oldest drives the shared countdown.
std::list<const UserHallHeadSprite*> livePanels;
// Outlives the panels, so a panel that joins others on stage goes on from the same count. It
// starts afresh only when a panel is built while none is on stage.
int sharedCountdown = UserHallHeadSprite::kCountdownStart;

// The leading zero of the minutes is part of the pattern, so the text suits counts under ten
// minutes. The seconds get a zero of their own up to 9: 180 gives "03:00", 125 gives "02:05" and
// 75 gives "01:15".
std::string countdownText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return langText(kCountdownKey, formatText(rest > 9 ? "0%d:%d" : "0%d:0%d", minutes, rest));
}

// The picture numbers are one higher than the rank ids. A junLevel other than kBlueRanks or
// kRedRanks falls through to the green set.
std::string badgePicture() {
    const int rank = WorldData::getWorld_militaryrankId(user->getScores()) + 1;
    const char* const pattern = user->junLevel == kBlueRanks  ? "militaryrank_blue_s%d.png"
                                : user->junLevel == kRedRanks ? "militaryrank_red_s%d.png"
                                                              : "militaryrank_green_s%d.png";
    return formatText(pattern, rank);
}

}  // namespace

engine::Sprite* getMoneyNum(int n) {
    engine::Sprite* const holder = engine::Sprite::create();
    engine::Label* const label = holder->addChild(engine::Label::create(std::to_string(n), kMoneySize));
    label->setPosition({label->width() * 0.5f, -label->height() / 5});
    return holder;
}

// The picture is checked before initUserInfo, so a panel without its background never builds
// children or starts its timer. Callers must handle the null.
UserHallHeadSprite* UserHallHeadSprite::initUserHallHeadSprite() {
    const std::string picture = MutiLangUtil::getFullPathByLanguageType(kBackPicture);
    UserHallHeadSprite* const panel = engine::make<UserHallHeadSprite>();
    if (picture.empty() || !panel->setPicture(picture)) {
        engine::reportMissing(kBackPicture);
        return nullptr;
    }
    panel->initUserInfo();
    return panel;
}

// The list holds raw pointers, so a destroyed panel must not stay in it. Removing a panel that
// onExit already took out does nothing.
UserHallHeadSprite::~UserHallHeadSprite() {
    livePanels.remove(this);
}

int UserHallHeadSprite::countdown() {
    return sharedCountdown;
}

// Joining at the end keeps the list in order of entry: a newcomer never takes the countdown over
// from a panel already on stage.
void UserHallHeadSprite::onEnter() {
    claimTouches(TouchPriority::kPlayerPanel, true);
    livePanels.push_back(this);
}

// If this panel drove the countdown, the next in the list becomes the front and carries on from
// the current count.
void UserHallHeadSprite::onExit() {
    livePanels.remove(this);
}

bool UserHallHeadSprite::drivesRegeneration() const {
    return !livePanels.empty() && livePanels.front() == this;
}

void UserHallHeadSprite::initUserInfo() {
    // Ticks compare the record with the shown* fields, which are filled below before the first
    // tick can run.
    schedule(&UserHallHeadSprite::resetAllTimer, kRefreshSeconds);
    menuTookTouch_ = false;
    dialog_ = nullptr;
    busyOverlay_ = nullptr;

    if (engine::Sprite* const back = addChild(engine::Sprite::create(kHeadBack), kHeadBackZ)) {
        back->setPosition(kHeadBackAt);
    }
    shownHair_ = user->getHair();
    shownFace_ = user->getFace();
    shownOther1_ = user->getOther1();
    head_ = RoleViewSprite::initRoleHeadSprite(user->getSex(), shownHair_, shownFace_, shownOther1_);
    if (head_) addChild(head_, kHeadZ, SharedTag::kPanelHead)->setPosition(kHeadAt);

    // The name is read only here; resetAllTimer does not compare it.
    engine::Label* const name = addChild(engine::Label::create(user->getShortNickName(kNameSize, kNameWidth), kNameSize,
                                                               kNameBox, engine::HAlign::Left, engine::VAlign::Center));
    name->setColor(kNameColor);
    name->setPosition(kNameAt);

    shownVitality_ = user->getVim();
    shownCap_ = user->getUserVimLimit();
    vitalityBar_ = addChild(engine::ProgressBar::create(kBar, engine::ProgressBar::Fill::FromLeft));
    if (vitalityBar_) vitalityBar_->setPosition(kBarAt);
    vitalityLabel_ = addChild(engine::Label::create({}, kVitalitySize));
    vitalityLabel_->setPosition(kVitalityAt);
    // Needs the label created above, which showVitality uses without a check; the bar may be null.
    showVitality();

    levelBack_ = addChild(engine::Sprite::create(kLevelBack), kLevelZ);
    if (levelBack_) levelBack_->setPosition(kLevelAt);
    // Comes after levelBack_ is set, because the digits are added to that sprite. Without the
    // plate it only records the level.
    resetUserLevel();

    // Like the name, the badge is chosen once, while the panel is built.
    if (engine::Sprite* const badge = engine::Sprite::create(badgePicture())) {
        badge->setPosition(kBadgeAt);
        addChild(badge, kBadgeZ);
    }

    countdownLabel_ = addChild(engine::Label::create(countdownText(kCountdownStart), kCountdownSize, kCountdownBox,
                                                     engine::HAlign::Left, engine::VAlign::Center));
    countdownLabel_->setPosition(kCountdownAt);
    // Panels enter the list in onEnter, not here, so an empty list means that no other panel is on
    // stage and the count may start over.
    if (livePanels.empty()) sharedCountdown = kCountdownStart;

    engine::MenuItem* const buy = MutiLangUtil::getControlButton(
        langText("COMMEN_BUY"), FONT_A, kBuyTextSize, {}, engine::HAlign::Center, engine::VAlign::Center,
        engine::kWhite, engine::kBlack, kBuyNormal, kBuyPressed, {},
        [self = engine::Weak<UserHallHeadSprite>(this)] {
            // The handler holds a weak reference, so a press that is handled after the panel has
            // gone does nothing.
            if (self) self->showBuyVimTips();
        },
        0, -2, 4);
    buy->setPosition(kBuyAt);
    menu_ = addChild(engine::Menu::create({buy}));
    // The menu gets no touch priority of its own; onTouchBegan and onTouchEnded of the panel feed
    // it by hand.
    menu_->setTouchPriority(std::nullopt);
    menu_->setPosition({});
}

// Draws from shownVitality_ and shownCap_, so callers set those first. With 45 of 60 the bar goes
// to 75 percent. At or above the cap, or with a cap of 0, the bar is full and the shown value
// becomes the cap: 70 of 60 reads "60/60".
void UserHallHeadSprite::showVitality() {
    float percentage = kFullBar;
    if (shownVitality_ < shownCap_ && shownCap_ > 0) {
        // Multiplying by a float first avoids integer division, which would give 0 for every value
        // below the cap.
        percentage = shownVitality_ * 100.0f / shownCap_;
    } else {
        shownVitality_ = shownCap_;
    }
    if (vitalityBar_) {
        // The action repeats forever, so the previous one has to be stopped or it would keep
        // pulling the bar to the old percentage.
        vitalityBar_->stopAllActions();
        vitalityBar_->runAction(engine::act::forever(engine::act::progressTo(kRefreshSeconds, percentage)));
    }
    vitalityLabel_->setText(formatText("%d/%d", shownVitality_, shownCap_));
}

void UserHallHeadSprite::userHallHeadTimer() {
    showVitality();
}

// Draws the looks held in the shown* fields, so the caller copies them from the record first. The
// old portrait goes before the new one takes the same tag, and head_ stays null if no new one can
// be made.
void UserHallHeadSprite::resetUserHeadPic() {
    if (head_) head_->removeFromParent();
    head_ = RoleViewSprite::initRoleHeadSprite(user->getSex(), shownHair_, shownFace_, shownOther1_);
    if (head_) addChild(head_, kHeadZ, SharedTag::kPanelHead)->setPosition(kRebuiltHeadAt);
}

// Rebuilds all digits under a new node instead of editing them. The old node is dropped and its
// pointer cleared before the early return, so levelDigits_ never points at a removed node.
void UserHallHeadSprite::resetUserLevel() {
    shownLevel_ = user->getLevel();
    if (levelDigits_) levelDigits_->removeFromParent();
    levelDigits_ = nullptr;
    if (!levelBack_) return;
    levelDigits_ = levelBack_->addChild(engine::Node::create(), kDigitsZ);
    const std::string digits = std::to_string(shownLevel_);
    // Level 7 puts its digit at 0; level 42 starts at -7, so its digits stand at -7 and 7, either
    // side of the centre.
    float x = digits.size() % 2 == 1 ? 0 : -kDigitSpacing / 2;
    for (const char digit : digits) {
        if (engine::Sprite* const glyph = engine::Sprite::create(formatText(kDigit, std::string(1, digit)))) {
            glyph->setPosition({x, 0});
            levelDigits_->addChild(glyph);
        }
        // Moves on even when a digit's picture is missing, so the others keep their places.
        x += kDigitSpacing;
    }
    levelDigits_->setPosition(levelBack_->size().center() + engine::Vec2(-2, 2));
}

void UserHallHeadSprite::resetUserVipInfo() {
    if (!vipBadge_) return;
    const int level = std::max(1, shownVipLevel_);
    vipBadge_->setPicture(formatText(VipComparison() > 0 ? "user_info_vip%d.png" : "user_info_g_vip%d.png", level));
}

void UserHallHeadSprite::resetUserScore() {
    if (scoreLabel_) scoreLabel_->setText(std::to_string(shownMilitaryLevel_));
}

// Runs once per kRefreshSeconds. The portrait, level and vitality are each redrawn only on a
// difference, and then the countdown is handled.
void UserHallHeadSprite::resetAllTimer() {
    if (user->getHair() != shownHair_ || user->getFace() != shownFace_ || user->getOther1() != shownOther1_) {
        shownHair_ = user->getHair();
        shownFace_ = user->getFace();
        shownOther1_ = user->getOther1();
        resetUserHeadPic();
    }
    if (user->getLevel() != shownLevel_) resetUserLevel();

    const int vitality = user->getVim();
    const int cap = user->getUserVimLimit();
    if (vitality != shownVitality_ || cap != shownCap_) {
        // Brings a record above the cap down to it. The local value stays as read, so showVitality
        // clamps the shown copy to match and the check below still ends the tick.
        if (cap < vitality) user->setVim(cap);
        shownVitality_ = vitality;
        shownCap_ = cap;
        userHallHeadTimer();
    }
    // At full vitality the shared count stands still and the label keeps its last text; counting
    // resumes from there once vitality drops.
    if (vitality >= cap) return;
    // Only one panel moves the shared countdown; the others show it.
    if (!drivesRegeneration()) {
        countdownLabel_->setText(countdownText(sharedCountdown));
        return;
    }
    // The count is shown before it is lowered, so "00:01" is the last text before this branch. The
    // new point and the restarted count appear on the next tick, through the comparison above and
    // the label update below.
    if (sharedCountdown < 1) {
        user->setVim(vitality + 1);
        sharedCountdown = kCountdownStart;
        return;
    }
    countdownLabel_->setText(countdownText(sharedCountdown));
    --sharedCountdown;
}

// Checks the price first, then the day's allowance, so a player who fails both is told about the
// gold. Nothing is sent until the dialog is confirmed.
void UserHallHeadSprite::showBuyVimTips() {
    const int price = switchValue(SwitchKey::kVitalityRefillPrice);
    const int allowance = switchValue(SwitchKey::kVitalityRefillsPerDay);
    if (user->getMoney1() < price) {
        DialogUtils::showPopArticle(parent(), status::kNotEnoughGold);
    } else if (user->vimBuy >= allowance) {
        DialogUtils::showPopArticle(parent(), status::kVitalityPurchaseLimit);
    } else {
        dialog_ = DialogUtils::showErrorDialog(
            parent(), langText("HALL_USER_BUY_VIM_TIPS"),
            [self = engine::Weak<UserHallHeadSprite>(this)] {
                if (self) self->buyVim();
            },
            true, SharedTag::kVitalityDialog, SharedTag::kVitalityDialog);
    }
}

void UserHallHeadSprite::buyVim() {
    // The dialog hangs on the parent, not on this panel, so the panel may have left the scene by
    // the time it is confirmed.
    if (!parent()) return;
    // A second call would otherwise overwrite busyOverlay_ and leave the first overlay on screen
    // with nothing to remove it.
    removeBusyOverlay();
    busyOverlay_ = parent()->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    // Kept for the reply, so that the amount deducted is the price at sending even if the switch
    // changes meanwhile.
    price_ = switchValue(SwitchKey::kVitalityRefillPrice);
    // A new purchase replaces the last one: a reply that comes after its time-out is dropped.
    purchase_.send(HttpServer::Hall, kBuyPath, {}, [this](const HttpPostJsonObject& reply) { buyVimBack(reply); },
                   {.timeout = kPurchaseTimeout});
}

// The dialog and the overlay go first, whatever the code, so no outcome leaves the lobby covered.
void UserHallHeadSprite::buyVimBack(const HttpPostJsonObject& reply) {
    const int code = reply.get_msg();
    closeDialog();
    removeBusyOverlay();
    if (code == status::kOk) {
        // Saved before the lines below, so the price, purchase count and full vitality are applied
        // on top of what the reply stored.
        saveUserInfo(reply.get_data());
        user->setMoney1(user->getMoney1() - price_);
        ++user->vimBuy;
        user->setVim(user->getUserVimLimit());
        DialogUtils::showPopArticle(parent(), status::kBought);
        return;
    }
    // These three codes mean the session cannot go on, so the dialog's action leads back to the
    // login; other codes only show a message.
    if (code == status::kLoginFailed || code == status::kSessionExpired || code == status::kNotLoggedIn) {
        DialogUtils::showErrorDialog(
            parent(), code, [] { returnToLogin(); }, false);
    } else {
        DialogUtils::showPopArticle(parent(), code);
    }
}

void UserHallHeadSprite::removeBusyOverlay() {
    // The reference is weak: an overlay that has already been destroyed reads as null and is
    // skipped.
    if (Progress* const overlay = busyOverlay_.get()) overlay->removeFromParent();
    busyOverlay_ = nullptr;
}

void UserHallHeadSprite::closeDialog() {
    if (DialogA* const dialog = dialog_.get()) dialog->menuclose();
    dialog_ = nullptr;
}

// Claims the touch only if the menu took it, so a touch elsewhere on the panel is left to others.
bool UserHallHeadSprite::onTouchBegan(const engine::Touch& touch) {
    engine::log("[UserHallHeadSprite::ccTouchBegan]");
    menuTookTouch_ = menu_->onTouchBegan(touch);
    return menuTookTouch_;
}

void UserHallHeadSprite::onTouchEnded(const engine::Touch& touch) {
    // Clears the flag while reading it, so one accepted touch gives the menu one end.
    if (std::exchange(menuTookTouch_, false)) menu_->onTouchEnded(touch);
}
