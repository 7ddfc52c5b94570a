/*
 * Shows what one more level would do to the equipment lying on the slot, and buys that level from
 * the hall server. setUpItem hands the cell to work_, and setUpItemProperty turns its tid into
 * labels and into cost_, which menuUpItemBack checks before a request goes out. A successful reply
 * raises the user's record and takes the coins, after which the labels are worked out again from
 * the new level. Touches pass through work_, which handles both the drag and the menu, and the
 * glow on the slot follows the state of the drag.
 */
#include "hall/forge/UpLayer.h"

#include "chat/SystemAnnouncement.h"
#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Lookup.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Owner.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/forge/UpBagLayer.h"
#include "items/RequestFailure.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "socket/HttpPostJsonObject.h"

namespace {

using engine::Color;
using engine::Vec2;

// From the screen's centre.
constexpr Vec2 kSlotAt{-330, 120};
constexpr Vec2 kAnvilOffset{0, -20};
constexpr Vec2 kLevelAt{-160, 120};
constexpr Vec2 kPanelAt{-230, -80};
constexpr Vec2 kOkAt{-230, -252};
constexpr Vec2 kPickerAt{25, -195};
constexpr Vec2 kCostCaptionAt{-330, 6};
constexpr Vec2 kCostAt{-170, 6};
constexpr std::array kRowY{-38.f, -76.f, -114.f, -152.f};
constexpr float kNowCaptionX = -400, kNowValueX = -320, kAfterCaptionX = -190, kAfterValueX = -100;
// One index runs through the captions, kRowY, now_, after_ and the result of raisedStatistic: 0
// ap, 1 dp, 2 cp, 3 hp. Reordering one of them means reordering the rest, kResults included.
constexpr std::array kCaptions{"UPGRADE_AP", "UPGRADE_DP", "UPGRADE_CP", "UPGRADE_HP"};
constexpr Color kCaptionColor{255, 214, 65};
constexpr Color kCostColor{253, 255, 76};
constexpr Color kLevelColor{255, 213, 0};
constexpr Color kRaised{255, 0, 0};
constexpr float kValueSize = 26;
// The highest level from which an upgrade is still offered: at 14 the table's row 14 is bought and
// the item becomes 15, where the offer ends.
constexpr int kTopRowLevel = 14;
constexpr int kAnnouncedLevel = 12;
constexpr float kBurstSeconds = 1;
constexpr float kRequestSeconds = 30;
constexpr float kStep = 0.1f;
// Above the picker, which would hide most of it.
constexpr int kToastZ = 10;
constexpr int kToastTag = 2;

/// Which of ap, dp, cp, hp an item type's upgrades raise; -1 for none.
int raisedStatistic(int itemType) {
    switch (itemType) {
        case ItemType::kWeapon: return 0;
        case ItemType::kCoat: return 1;
        case ItemType::kShoe: return 2;
        case ItemType::kOther2: return 3;
        default: return -1;
    }
}

// Reads one table row's bonus for the statistic that raisedStatistic chose; hp, index 3, is kept
// in chi. An index outside 0 to 3 gives 0 and so adds nothing.
int column(const DBUpgradeItem& row, int statistic) {
    switch (statistic) {
        case 0: return row.weapon;
        case 1: return row.coat;
        case 2: return row.shoe;
        case 3: return row.chi;
        default: return 0;
    }
}

}  // namespace

bool UpLayer::init() {
    const Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const anvil = addChild(engine::Sprite::create("up_bg2.png"))) {
        anvil->setPosition(centre + kSlotAt + kAnvilOffset);
    }
    work_.slot = addChild(engine::Sprite::create("up_up_bagbj.png"));
    if (work_.slot) work_.slot->setPosition(centre + kSlotAt);
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("up_up_bg.png")))
        panel->setPosition(centre + kPanelAt);
    MutiLangUtil::addControlLabel(langText("UPGRADE_COST"), FONT_A, 15, {160, 40}, kCaptionColor, kCaptionColor, this,
                                  centre + kCostCaptionAt, engine::HAlign::Center, engine::VAlign::Center);
    for (std::size_t row = 0; row < kCaptions.size(); ++row) {
        for (const float x : {kNowCaptionX, kAfterCaptionX}) {
            MutiLangUtil::addControlLabel(langText(kCaptions[row]), FONT_A, 13, {90, 30}, kCaptionColor, kCaptionColor,
                                          this, centre + Vec2{x, kRowY[row]}, engine::HAlign::Center,
                                          engine::VAlign::Center);
        }
        for (auto& [labels, x] : {std::pair{&now_, kNowValueX}, std::pair{&after_, kAfterValueX}}) {
            engine::Label* const value = addChild(engine::Label::create("", kValueSize), 1);
            value->setColor(engine::kBlack);
            value->setAnchor({0, 0.5f});
            value->setPosition(centre + Vec2{x, kRowY[row]});
            (*labels)[row] = value;
        }
    }
    costLabel_ = addChild(engine::Label::create("", kValueSize), 1);
    costLabel_->setColor(kCostColor);
    costLabel_->setOutline(2, engine::kBlack);
    costLabel_->setPosition(centre + kCostAt);
    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    // The menu gets no touch priority of its own, since the onTouch methods hand it to work_
    // together with the touch.
    menu_->setTouchPriority(std::nullopt);
    if (engine::MenuItem* const ok = MutiLangUtil::getControlButton(
            langText("CONTROL_OK"), FONT_A, 16, kCaptionColor, engine::kBlack, "button_1_178_84.png",
            "button_2_178_84.png", [this] { menuUpItemBack(); })) {
        ok->setPosition(centre + kOkAt);
        menu_->addChild(ok);
    }
    picker_ = addChild(UpBagLayer::create(this, kUpgradeTag), 3);
    picker_->setPosition(centre + kPickerAt);
    picker_->setBagType(1);
    return true;
}

void UpLayer::onEnter() {
    // Before the picker enters, so that the picker, registered later, is asked first.
    claimTouches(kTouchPriority, true);
    Layer::onEnter();
}

void UpLayer::onExit() {
    releaseTouches();
    Layer::onExit();
}

void UpLayer::showGlow() {
    if (!work_.slot || childByTag(kGlowTag)) return;
    if (ScmlPlayer* const glow = ScmlPlayer::create("b_upa.scml")) {
        glow->setPosition(work_.slot->position());
        addChild(glow, 1, kGlowTag);
    }
}

void UpLayer::setUpItem(const UpGradeBag& cell) {
    work_.place(*this, *picker_, cell);
    // place has to come first, as it fills work_.cell. The flag is changed on that held cell, not
    // on the caller's const one.
    work_.cell->shown = false;
    setUpItemProperty(cell.tid);
    showGlow();
    FreshHelp::checkComplete(forge(), "plant-upgradeWeapon", forge(), "plant-buttonUpgradeWeapon", false);
}

// Works from a table whose columns hold the total bonus at a level, not the step to it. Row level
// - 1 belongs to the current level and row level to the next. With a base ap of 100, a weapon at
// level 3 whose rows 2 and 3 give 20 and 35 shows 120 now and "135(+15)" after.
void UpLayer::setUpItemProperty(int tid) {
    const Item* const item = WorldData::getWorld_item(tid);
    const UserUpgrade* const record = lookUp(user->upgradeMap, tid);
    // An item without a record counts as level 1, as a fresh one would.
    const int level = record ? record->level : 1;
    const std::array base{item ? item->ap : 0, item ? item->dp : 0, item ? item->cp : 0, item ? item->hp : 0};
    const int raised = raisedStatistic(item ? item->type : 0);
    const DBUpgradeItem* const current = WorldData::getWorld_upgradeItem(level - 1);
    const DBUpgradeItem* const next = WorldData::getWorld_upgradeItem(level);
    std::array now = base;
    if (current && raised >= 0) now[raised] += column(*current, raised);
    // A copy of now, so the statistics that the upgrade leaves alone read the same in both
    // columns. At the top level the raised one does too, with (+0).
    std::array after = now;
    // The raised row differs between item types, so the red left by the item shown before is taken
    // off first.
    for (engine::Label* const label : after_) label->setColor(engine::kBlack);
    if (next && level <= kTopRowLevel) {
        if (raised >= 0) {
            // Built on base and not on now, which already holds the current row's bonus; adding
            // the next total to now would count that bonus twice.
            after[raised] = base[raised] + column(*next, raised);
            after_[raised]->setColor(kRaised);
        }
        cost_ = next->money;
        costLabel_->setText(formatText("%d", cost_));
    } else {
        cost_ = 0;
        costLabel_->setText("");
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        now_[i]->setText(formatText("%d", now[i]));
        if (raised < 0) continue;
        after_[i]->setText(static_cast<int>(i) == raised ? formatText("%d(+%d)", after[i], after[i] - now[i])
                                                         : formatText("%d", after[i]));
    }
    const Vec2 at = VisibleRect::center() + kLevelAt;
    // The label is looked up by tag and made on demand, because cleanUpItem removes it. The
    // caption is its child and goes with it.
    auto* levelLabel = childByTag<engine::Label>(kLevelTag);
    if (!levelLabel) {
        levelLabel = addChild(engine::Label::create("", 80), 2, kLevelTag);
        levelLabel->setColor(kLevelColor);
        levelLabel->setOutline(3, engine::kBlack);
        levelLabel->setPosition(at);
        engine::Label* const caption =
            levelLabel->addChild(engine::Label::create(langText("UPGRADE_LEVEL"), 40), 0, 101);
        caption->setColor(kLevelColor);
        caption->setOutline(2, engine::kBlack);
        caption->setAnchor({1, 0.5f});
        caption->setPosition({-12, 40});
    }
    levelLabel->setText(formatText("%d", level));
}

void UpLayer::cleanUpItem() {
    for (engine::Label* const label : now_) label->setText("");
    for (engine::Label* const label : after_) label->setText("");
    costLabel_->setText("");
    cost_ = 0;
    removeChildByTag(kLevelTag);
}

// Tests for an item on the slot, then the level, then the coins. The level comes before the price
// because cost_ is 0 at the top and would pass the coin check. A balance equal to the price is
// enough.
void UpLayer::menuUpItemBack() {
    startMusic(Sound::kClick);
    if (!work_.cell) return;
    const UserUpgrade* const record = lookUp(user->upgradeMap, work_.cell->tid);
    if ((record ? record->level : 1) > kTopRowLevel) {
        DialogUtils::showPopArticle(this, status::kItemAtMaxLevel);
    } else if (user->getMoney1() < cost_) {
        DialogUtils::showPopArticle(this, status::kNotEnoughGold);
    } else {
        upgradeEuipment(work_.cell->tid);
    }
}

void UpLayer::upgradeEuipment(int tid) {
    // The request keeps its own item and price: a late reply books those, whatever lies on the slot by then.
    const int cost = cost_;
    auto settle = [this, tid, cost](const HttpPostJsonObject& reply) { upgradeEuipmentOver(reply, tid, cost); };
    request_.send(HttpServer::Hall, "/hall/upgradeWeapon.do", {{"tid", tid}},
                  [settle](const HttpPostJsonObject& reply) {
                      // A timeout settles nothing, because the server may still have done the
                      // upgrade; its answer then comes through onLateReply and is booked by the
                      // same settle.
                      if (reply.get_msg() != status::kTimeout) settle(reply);
                  },
                  {.timeout = kRequestSeconds, .delay = kStep, .onLateReply = settle, .busyOn = this});
}

// Works from the tid and cost sent with the request, so record and coins match that request even
// if another item has been placed meanwhile. A failure code is shown and leaves both as they were.
void UpLayer::upgradeEuipmentOver(const HttpPostJsonObject& reply, int tid, int cost) {
    startMusic(Sound::kForging);
    const int code = reply.get_msg();
    if (code != status::kOk) {
        showRequestFailure(this, code);
        return;
    }
    saveUserInfo(reply.get_data());
    FreshHelp::checkComplete(forge(), "plant-buttonUpgradeWeapon", forge(), "plant-composeOre", true);
    // The subscript makes a record for an item upgraded for the first time; the max below lifts
    // its level to at least 1, so a first upgrade ends at level 2.
    UserUpgrade& record = user->upgradeMap[tid];
    record.tid = tid;
    const int level = std::max(record.level, 1);
    const Item* const item = WorldData::getWorld_item(tid);
    const int raised = raisedStatistic(item ? item->type : 0);
    const DBUpgradeItem* const before = WorldData::getWorld_upgradeItem(level - 1);
    const DBUpgradeItem* const reached = WorldData::getWorld_upgradeItem(level);
    // The step between two totals, the same figure that the label showed in brackets: rows of 20
    // and 35 give 15. Without a row for the old level its bonus counts as 0.
    const int gain = raised < 0 || !reached ? 0 : column(*reached, raised) - (before ? column(*before, raised) : 0);
    // Written before setUpItemProperty runs below, which reads this record to show the next step
    // and price.
    record.level = level + 1;
    user->setMoney1(user->getMoney1() - cost);
    if (auto* const window = dynamic_cast<EQUpgradeLayer*>(forge())) window->showMoney();

    // The slot is refreshed only while the upgraded item still lies on it; a late reply must not
    // overwrite the figures of another item.
    if (work_.cell && work_.cell->tid == tid) {
        removeChildByTag(kGlowTag);
        // The burst replaces the glow for kBurstSeconds, then removeUpingScmlPlayer swaps them
        // back. A further upgrade within that second keeps the running burst and its timer.
        if (!childByTag(kBurstTag) && work_.slot) {
            if (ScmlPlayer* const burst = ScmlPlayer::create("b_upb.scml")) {
                burst->setPosition(work_.slot->position());
                addChild(burst, 3, kBurstTag);
                scheduleOnce("burst", kBurstSeconds, [this] { removeUpingScmlPlayer(); });
            }
        }
        setUpItemProperty(tid);
        EqUtils::setEqLevelBG(work_.icon, tid);
    }
    static constexpr std::array kResults{"UPGRADE_RESULT_AP", "UPGRADE_RESULT_DP", "UPGRADE_RESULT_CP",
                                         "UPGRADE_RESULT_HP"};
    if (raised >= 0) DialogUtils::showPopArticle(this, langText(kResults[raised], gain), kToastZ, kToastTag);
    // record.level is already the level just reached, so the first announcement comes with the
    // step from 11 to 12.
    if (record.level >= kAnnouncedLevel && item) {
        engine::notify(
            "showSystemAnnouncement",
            SysShowAnnoEnity::create(langText("SYS_ANNO_UP_ITEM", user->getNickName(), item->name, record.level)));
    }
}

void UpLayer::removeUpingScmlPlayer() {
    removeChildByTag(kBurstTag);
    showGlow();
}

bool UpLayer::onTouchBegan(const engine::Touch& touch) {
    const bool taken = work_.touchBegan(*menu_, touch);
    // The slot does not glow while its item is being dragged; onTouchEnded brings the glow back if
    // the item is kept.
    if (work_.dragging()) removeChildByTag(kGlowTag);
    return taken;
}

void UpLayer::onTouchMoved(const engine::Touch& touch) {
    work_.touchMoved(*menu_, *this, touch);
}

void UpLayer::onTouchEnded(const engine::Touch& touch) {
    switch (work_.touchEnded(*menu_, *picker_, touch)) {
        case PlacedEquipment::Release::TakenBack: cleanUpItem(); break;
        case PlacedEquipment::Release::Kept: showGlow(); break;
        case PlacedEquipment::Release::None: break;
    }
}
