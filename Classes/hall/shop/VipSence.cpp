/*
 * Shows the player's VIP state and sells the weekly and quarterly cards. The screen, the purchase
 * dialog and the level table are separate nodes that share their state through user. A card button
 * opens VipBuyLayer as a child of the screen; the dialog checks the balance, sends the request
 * and, on success, writes user first and then asks its parent to redraw. VipComparison(1) is read
 * as the hours left, and zero or less means the VIP time is over. The tabs only show and hide
 * panels over content that init builds once.
 */
#include "hall/shop/VipSence.h"

#include <algorithm>
#include <array>

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/LoginReturn.h"
#include "common/MutiLangUtil.h"
#include "common/RoleViewSprite.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/ServerClock.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Action.h"
#include "engine/Owner.h"
#include "items/RequestFailure.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "protocol/SwitchKeys.h"
#include "socket/HttpPostJsonObject.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kDimOpacity = 100;
constexpr int kScreenPriority = -130;
constexpr int kDialogPriority = -131;
constexpr float kRequestSeconds = 30;
// Indexed by the current level: a player at level 1 needs 500. Longer or shorter lists work, as
// experienceNeeded clamps to the size.
constexpr std::array kNeeded{100, 500, 1000, 1800, 3000};
// Upper limit for every bar percentage, also used for the top level.
constexpr float kFullBar = 99.99f;
constexpr Color kGold{255, 214, 65};
constexpr Color kYellow{253, 255, 76};
constexpr Color kDark{5, 30, 40};
constexpr Color kLevelColor{225, 60, 0};
constexpr Color kExpired{100, 100, 100};
constexpr Color kRowText{40, 50, 10};
constexpr int kHoursADay = 24;
// From the screen's centre.
constexpr float kTabY = 238;
constexpr float kFirstTabX = -290;
constexpr float kTabStep = 140;
constexpr Vec2 kCloseAt{350, 248};
constexpr Vec2 kHeadAt{-290, 130};
constexpr Vec2 kLevelPictureAt{-180, 150};
constexpr Vec2 kLevelLabelAt{-180, 100};
constexpr Vec2 kNameAt{10, 170};
constexpr Vec2 kBarAt{60, 118};
constexpr Vec2 kTimeLeftAt{260, 170};
constexpr Vec2 kInformationAt{0, -70};
constexpr float kButtonY = -248;
constexpr Vec2 kTableAt{-340, -187};
constexpr engine::Size kButtonTextBox{136, 52};

// Only the gift button asks for a disabled picture, since it is the one this code disables; the
// card buttons are just shown or hidden.
engine::MenuItem* vipButton(const char* key, std::function<void()> press, bool withDisabled) {
    // Within the button, where the text shrinks to fit.
    return MutiLangUtil::getControlButton(langText(key), FONT_A, 13, kButtonTextBox, engine::HAlign::Center,
                                          engine::VAlign::Center, kGold, engine::kBlack, "button_1_154_72.png",
                                          "button_2_154_72.png", withDisabled ? "button_3_154_72.png" : "",
                                          std::move(press));
}

}  // namespace

// Levels outside the table use its nearest end, so -1 reads 100 and 7 reads 3000, and at() can't
// throw.
int VipSence::experienceNeeded(int level) {
    return kNeeded.at(std::clamp(level, 0, static_cast<int>(kNeeded.size()) - 1));
}

// At level 1, 250 experience gives 250 * 100 / 500 = 50, while 600 would give 120 and is held at
// 99.99. The conversion to float comes before the division, so fractions are kept.
float VipSence::barPercentage(int level, int experience) {
    if (level >= kTopLevel) return kFullBar;
    return std::min(kFullBar, static_cast<float>(experience) * 100.f / static_cast<float>(experienceNeeded(level)));
}

// 53 hours become 2 days and 5 hours. A negative count, for time already past, becomes 0 and 0.
std::pair<int, int> VipSence::timeLeft() {
    const int hours = std::max(0, VipComparison(1));
    return {hours / kHoursADay, hours % kHoursADay};
}

VipSence::VipSence() : ModalLayer({.priority = kScreenPriority, .clickSound = false}) {}

// Builds everything once. showTexts and createProgressBar come near the end because they fill
// labels and a bar made further up.
bool VipSence::init() {
    const Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("vip_info_bg.png"))) back->setPosition(centre);
    menu_ = addChild(engine::Menu::create(), 5);
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(std::nullopt);
    constexpr std::array kTabTexts{"VIP_INFO", "VIP_RIGHT", "VIP_DUTY"};
    // In the order of kTabTexts and tabs_; the three show functions also name their own tab by
    // this index.
    const std::array<std::function<void()>, 3> presses{[this] { showVipInfo(); }, [this] { createVipRightSprite(); },
                                                       [this] { createVipDutySprite(); }};
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i] = MutiLangUtil::getControlButton(langText(kTabTexts[i]), FONT_A, 9, kGold, engine::kBlack,
                                                  "button_1_134_52.png", "button_2_134_52.png", "button_2_134_52.png",
                                                  presses[i]);
        if (!tabs_[i]) continue;
        tabs_[i]->setPosition(centre + Vec2{kFirstTabX + kTabStep * static_cast<float>(i), kTabY});
        menu_->addChild(tabs_[i]);
    }
    // The screen opens on the information content, so its tab starts as the chosen one.
    if (tabs_[0]) tabs_[0]->setEnabled(false);
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_1.png", "close_2.png", [this] { cancelMenuItemCallback(); })) {
        close->setPosition(centre + kCloseAt);
        menu_->addChild(close);
    }
    if (RoleViewSprite* const head =
            RoleViewSprite::initRoleHeadSprite(user->getSex(), user->getHair(), user->getFace(), user->getOther1())) {
        addChild(head, 1);
        head->setPosition(centre + kHeadAt);
    }
    showLevel();
    engine::Label* const name = addChild(engine::Label::create(user->getNickName(), 36, {210, 50}), 1);
    name->setColor(kDark);
    name->setPosition(centre + kNameAt);
    if (engine::Sprite* const track = addChild(engine::Sprite::create("vip_exp_empty.png"), 1))
        track->setPosition(centre + kBarAt);
    bar_ = addChild(engine::ProgressBar::create("vip_exp.png"), 2, kBarTag);
    if (bar_) bar_->setPosition(centre + kBarAt);
    experience_ = addChild(engine::Label::create("", 22), 3);
    experience_->setColor({225, 225, 225});
    experience_->setOutline(2, engine::kBlack);
    experience_->setPosition(centre + kBarAt);
    timeLeft_ = addChild(engine::Label::create("", 20), 1);
    timeLeft_->setColor(kDark);
    timeLeft_->setPosition(centre + kTimeLeftAt);
    gift_ = vipButton(
        "VIP_WEEKLY_GIFT", [this] { getWeeklyGiftFun(); }, true);
    if (gift_) {
        gift_->setPosition(centre + Vec2{-250, kButtonY});
        menu_->addChild(gift_, 0, kGiftTag);
        // The gift can be fetched only while VIP time is left and it has not been taken;
        // getWeeklyGiftFun checks both again on the press.
        gift_->setEnabled(VipComparison(1) > 0 && user->getVipGift() != 1);
    }
    for (const auto& [index, type, key, x] : {std::tuple{0, kWeeklyCard, "VIP_WEEKLY_CARD", 0.f},
                                              std::tuple{1, kQuarterlyCard, "VIP_QUARTERLY_CARD", 250.f}}) {
        // The card type is copied into the callback, which runs long after this loop has ended.
        cards_[index] = vipButton(
            key, [this, card = type] { buyVipFun(card); }, false);
        if (!cards_[index]) continue;
        cards_[index]->setPosition(centre + Vec2{x, kButtonY});
        menu_->addChild(cards_[index], 0, type);
    }
    VipLevelListView* const table = addChild(VipLevelListView::create(), 2);
    table->setPosition(centre + kTableAt);
    showTexts();
    createProgressBar();
    return true;
}

// Also runs after a purchase, so it replaces what an earlier call drew. The picture is rebuilt
// because its file depends on the level, while the label is created once and only gets new text.
void VipSence::showLevel() {
    const int level = user->getVipLevel();
    if (levelPicture_) levelPicture_->removeFromParent();
    // Cleared before the early return, so that level 0 leaves no pointer to the removed picture.
    levelPicture_ = nullptr;
    if (level <= 0) return;
    const Vec2 centre = VisibleRect::center();
    if ((levelPicture_ = addChild(engine::Sprite::create(formatText("vip_info_v%d.png", level)), 1))) {
        levelPicture_->setPosition(centre + kLevelPictureAt);
        // An expired VIP keeps the level picture, but tinted grey.
        if (VipComparison(1) <= 0) levelPicture_->setColor(kExpired);
    }
    if (!levelLabel_) {
        levelLabel_ = addChild(engine::Label::create("", 32), 1);
        levelLabel_->setColor(kLevelColor);
        levelLabel_->setOutline(2, engine::kWhite);
        levelLabel_->setPosition(centre + kLevelLabelAt);
    }
    levelLabel_->setText(formatText("vip%d", level));
}

// Below the top level this reads like 250/500 for level 1. At the top level both sides show the
// last step's requirement, whatever experience the user holds.
void VipSence::showTexts() {
    const int level = user->getVipLevel();
    if (level >= kTopLevel) {
        experience_->setText(formatText("%d/%d", experienceNeeded(kTopLevel - 1), experienceNeeded(kTopLevel - 1)));
    } else {
        experience_->setText(formatText("%d/%d", user->getVipExp(), experienceNeeded(level)));
    }
    const auto [days, hours] = timeLeft();
    timeLeft_->setText(langText("VIP_LEFT_DAY", days, hours));
}

void VipSence::createProgressBar() {
    if (!bar_) return;
    // The action repeats forever and never ends by itself. Without this stop, a refresh after a
    // purchase would leave the old one running towards the former percentage beside the new.
    bar_->stopAllActions();
    bar_->runAction(
        engine::act::forever(engine::act::progressTo(1, barPercentage(user->getVipLevel(), user->getVipExp()))));
}

// Any of these buttons may be null if it could not be made, hence the checks.
void VipSence::showButtons(bool shown) {
    if (gift_) gift_->setVisible(shown);
    for (engine::MenuItem* const card : cards_) {
        if (card) card->setVisible(shown);
    }
}

// The information content is never hidden, only covered, so hiding both panels is enough to bring
// it back.
void VipSence::showVipInfo() {
    if (rights_) rights_->setVisible(false);
    if (duties_) duties_->setVisible(false);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i]) tabs_[i]->setEnabled(i != 0);
    }
    showButtons(true);
}

// The panel is made on the first press and then kept, hidden or shown. If making it fails, the
// pointer stays null and the next press tries again.
void VipSence::createVipRightSprite() {
    if (!rights_ && (rights_ = addChild(MutiLangUtil::getSpriteByLanguageType("vip_right_bg"), 4))) {
        rights_->setPosition(VisibleRect::center() + kInformationAt);
    }
    if (rights_) rights_->setVisible(true);
    if (duties_) duties_->setVisible(false);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i]) tabs_[i]->setEnabled(i != 1);
    }
    // The menu lies at 5, above the panel at 4, so the bottom buttons would otherwise show through
    // on top of it.
    showButtons(false);
}

// Works as createVipRightSprite does, with the two panels' roles swapped.
void VipSence::createVipDutySprite() {
    if (!duties_ && (duties_ = addChild(MutiLangUtil::getSpriteByLanguageType("vip_duty_bg"), 4))) {
        duties_->setPosition(VisibleRect::center() + kInformationAt);
    }
    if (duties_) duties_->setVisible(true);
    if (rights_) rights_->setVisible(false);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i]) tabs_[i]->setEnabled(i != 2);
    }
    showButtons(false);
}

void VipSence::dealVipGiftButton() {
    if (gift_) gift_->setEnabled(false);
}

// Refuses locally, without a request, when the gift is already taken or VIP time is over; both
// cases also disable the button.
void VipSence::getWeeklyGiftFun() {
    if (user->getVipGift() == 1) {
        DialogUtils::showErrorDialog(this, status::kVipGiftAlreadyReceived);
        dealVipGiftButton();
        return;
    }
    if (VipComparison(1) <= 0) {
        DialogUtils::showErrorDialog(this, status::kNotVip);
        dealVipGiftButton();
        return;
    }
    request_.send(HttpServer::Hall, "/hall/getVipGift.do", {},
                  [this](const HttpPostJsonObject& reply) {
                      const int code = reply.get_msg();
                      if (code == status::kOk) {
                          saveUserInfo(reply.get_data());
                          // Set after saveUserInfo, so that 1 is the last value written, and
                          // before the button is disabled.
                          user->setVipGift(1);
                          DialogUtils::showErrorDialog(this, status::kReceived);
                          dealVipGiftButton();
                      } else if (status::isSessionError(code)) {
                          DialogUtils::showErrorDialog(
                              this, code, [] { returnToLogin(); }, false);
                      } else {
                          // The button stays enabled after such a failure, so the player can press
                          // again.
                          DialogUtils::showErrorDialog(this, code);
                      }
                  },
                  {.timeout = kRequestSeconds, .busyOn = this});
}

void VipSence::buyVipFun(int type) {
    chosenCard_ = type;
    // The dialog must be a direct child of this screen: buyVipOver reaches the screen through
    // parent(). At 10 it lies above the menu at 5.
    addChild(VipBuyLayer::create(type), 10);
}

// Called by VipBuyLayer once user holds the new values, since everything here reads them from
// there. The gift button is only ever switched on here, for a player who has not taken the gift.
void VipSence::dealUserInfoAndReloadVipInfo() {
    if (gift_ && user->getVipGift() != 1) gift_->setEnabled(true);
    showLevel();
    showTexts();
    DialogUtils::showErrorDialog(this, langText("VIP_BUY_SUCCEED"));
    createProgressBar();
}

bool VipSence::onTouchBegan(const engine::Touch& touch) {
    // While the menu holds one touch, a further one is not offered to it. The layer still takes
    // every touch, whether it hit a button or not.
    if (!menuTouch_) menuTouch_ = menu_->onTouchBegan(touch);
    return true;
}

void VipSence::onTouchEnded(const engine::Touch& touch) {
    if (!menuTouch_) return;
    // Cleared before the menu acts, because the press may close this screen.
    menuTouch_ = false;
    startMusic(Sound::kClick);
    menu_->onTouchEnded(touch);
}

VipBuyLayer::VipBuyLayer(int type) : ModalLayer({.priority = kDialogPriority, .clickSound = false}), type_(type) {}

// Any type other than the weekly card is priced as quarterly. The switch is read anew on each
// call.
int VipBuyLayer::price() const {
    return switchValue(type_ == VipSence::kWeeklyCard ? SwitchKey::kWeeklyVipPrice : SwitchKey::kQuarterlyVipPrice);
}

bool VipBuyLayer::init() {
    const Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
    if (engine::Sprite* const dialog = addChild(engine::Sprite::create("dialog.png"))) dialog->setPosition(centre);
    const bool weekly = type_ == VipSence::kWeeklyCard;
    MutiLangUtil::addControlLabel(weekly ? "VIP_WEEKLY" : "VIP_QUARTERLY", FONT_A, 22, kYellow, kYellow, this,
                                  centre + Vec2{0, 120});
    if (engine::Sprite* const card = addChild(
            MutiLangUtil::getSpriteByLanguageType(weekly ? "vip_buy_num_weekly" : "vip_buy_num_quarterly"), 1)) {
        card->setPosition(centre + Vec2{0, 10});
        engine::Label* const amount = card->addChild(engine::Label::create(formatText("%d", price()), 38), 1);
        amount->setColor(kGold);
        amount->setOutline(2, engine::kBlack);
        amount->setPosition({230, 67.5f});
    }
    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(std::nullopt);
    // Both buttons share one body; the pairs carry the member function to call, and each callback
    // keeps its own copy.
    for (const auto& [key, x, press] : {std::tuple{"CONTROL_OK", -120.f, &VipBuyLayer::buyVipRequest},
                                        std::tuple{"CONTROL_CANCEL", 120.f, &VipBuyLayer::close}}) {
        if (engine::MenuItem* const button =
                MutiLangUtil::getControlButton(langText(key), FONT_A, 16, kGold, engine::kBlack, "button_1_178_84.png",
                                               "button_2_178_84.png", [this, press = press] { (this->*press)(); })) {
            button->setPosition(centre + Vec2{x, -150});
            menu_->addChild(button);
        }
    }
    if (engine::MenuItem* const corner =
            engine::MenuItem::create("close_11.png", "close_21.png", [this] { close(); })) {
        corner->setPosition(centre + Vec2{324, 163});
        menu_->addChild(corner);
    }
    return true;
}

// Compares the price with the balance before sending, so a player who is short gets the top-up
// question and no request goes out.
void VipBuyLayer::buyVipRequest() {
    const int cost = price();
    if (user->getMoney2() < cost) {
        // Kept so that showIapLayer can take this question away before the top-up page opens.
        shortDialog_ = DialogUtils::showErrorDialog(
            this, status::kTopUpNeeded, [this] { showIapLayer(); }, true);
        return;
    }
    request_.send(HttpServer::Hall, "/hall/buyVip.do", {{"type", type_}},
                  [this, cost](const HttpPostJsonObject& reply) { buyVipOver(reply, cost); },
                  {.timeout = kRequestSeconds, .busyOn = this});
}

// Applies a successful purchase to user, then refreshes the screen and closes the dialog. On a
// failure user stays untouched and the dialog stays open.
void VipBuyLayer::buyVipOver(const HttpPostJsonObject& reply, int cost) {
    const int code = reply.get_msg();
    if (code != status::kOk) {
        showRequestFailure(this, code);
        return;
    }
    const Json::Value& data = reply.get_data();
    user->setVipDate(json::getInt(data, "date"));
    const int level = user->getVipLevel();
    // The card type comes from the reply, not from type_. A weekly card lifts level 0 to 1 and
    // changes no other level; a quarterly one lifts 0 to 3 up to 4 and leaves 4 and above alone.
    if (json::getInt(data, "type") == VipSence::kWeeklyCard) {
        if (level == 0) user->setVipLevel(1);
    } else if (level <= 3) {
        // The quarterly card's rule; a weekly card never lowers a level.
        user->setVipLevel(4);
    }
    // The balance is lowered locally by the captured price: 500 with a cost of 300 leaves 200.
    user->setMoney2(user->getMoney2() - cost);
    // Runs after all writes to user and before the removal, while parent() still gives the screen.
    // Under any other kind of parent the refresh is skipped.
    if (auto* const screen = dynamic_cast<VipSence*>(parent())) screen->dealUserInfoAndReloadVipInfo();
    removeFromParent();
}

void VipBuyLayer::showIapLayer() {
    // The weak pointer gives null when the question has already gone, so there is nothing to
    // remove then.
    if (DialogA* const dialog = shortDialog_.get()) dialog->removeFromParent();
    engine::notify("HallMenu::showIapLayer", parent());
}

bool VipBuyLayer::onTouchBegan(const engine::Touch& touch) {
    if (!menuTouch_) menuTouch_ = menu_->onTouchBegan(touch);
    return true;
}

// Only a touch the menu took makes a sound or reaches it.
void VipBuyLayer::onTouchEnded(const engine::Touch& touch) {
    if (!menuTouch_) return;
    menuTouch_ = false;
    startMusic(Sound::kClick);
    menu_->onTouchEnded(touch);
}

// A fixed table of six rows: row 0 is the title picture, rows 1 to 5 take the texts VIP_INFO_TEXT1
// to VIP_INFO_TEXT5. Tapping a row does nothing.
bool VipLevelListView::init() {
    setSize(kViewSize);
    const engine::Size cell{kViewSize.width, kRowUnit * 1.15f};
    table_ = addChild(engine::TableView::create(
        kViewSize, {.cellSize = cell,
                    .count = [] { return 6; },
                    .fill =
                        [cell](engine::Node& row, int index) {
                            if (index == 0) {
                                if (engine::Sprite* const title =
                                        row.addChild(MutiLangUtil::getSpriteByLanguageType("vip_info_title"))) {
                                    title->setPosition({cell.width / 2, cell.height / 2});
                                }
                                return;
                            }
                            engine::Label* const text =
                                row.addChild(engine::Label::create(langText(formatText("VIP_INFO_TEXT%d", index)), 20,
                                                                   cell, engine::HAlign::Left, engine::VAlign::Center));
                            text->setColor(kRowText);
                            // The label's box is as large as the cell, so anchoring its lower left
                            // corner keeps the text centred in height and 22 from the left.
                            text->setAnchor({0, 0});
                            text->setPosition({22, 0});
                        },
                    .tapped = [](engine::Node&, int) {}}));
    table_->setTouchPriority(std::nullopt);
    return true;
}

// The list claims touches itself, from entering until onExit releases them, and passes them to the
// table, which has no priority of its own.
void VipLevelListView::onEnter() {
    Node::onEnter();
    claimTouches(kDialogPriority, true);
}

void VipLevelListView::onExit() {
    releaseTouches();
    Node::onExit();
}

// The table's answer decides whether the list takes the touch.
bool VipLevelListView::onTouchBegan(const engine::Touch& touch) {
    return table_->onTouchBegan(touch);
}

void VipLevelListView::onTouchMoved(const engine::Touch& touch) {
    table_->onTouchMoved(touch);
}

void VipLevelListView::onTouchEnded(const engine::Touch& touch) {
    table_->onTouchEnded(touch);
}
