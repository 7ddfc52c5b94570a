/*
 * Shows the character with worn pieces, statistics, experience, buffs and balances beside an
 * EQBagLayer grid, and carries out what the player does with the items. The shared `user` record
 * is the single source for drawing: the show methods read it and keep no copy of its numbers. An
 * action checks what it can locally and posts through send(); the matching ...Over method then
 * settles the reply, changes `user` first and redraws from it afterwards. This window leaves
 * `user` alone until a reply arrives, so a drag moves only an icon, which has to be put back when
 * the action is refused. init() has to create the panel, the grid and the labels before anything
 * else runs, because the show methods use those pointers unchecked.
 */
#include "hall/bag/PackageLayer.h"

#include <algorithm>
#include <array>

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/RoleViewSprite.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Lookup.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Owner.h"
#include "hall/bag/BagDialogs.h"
#include "hall/bag/EQBagLayer.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/shop/IapLayer.h"
#include "items/EQTips.h"
#include "items/RequestFailure.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"
#include "socket/HttpPostJsonObject.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kTouchPriority = -130;
constexpr float kRequestSeconds = 30;
// Passed to send() as the delay: wearing and taking off use the slow one; using, selling and
// renewing use the quick one.
constexpr float kSlowStep = 0.5f;
constexpr float kQuickStep = 0.1f;
// Half of a 960 by 640 layout. role_ stands at the screen's centre minus this, so panel positions
// count from the corner of such an area in mid-screen. With the centre at (568, 320), role_ is at
// (88, 0) and the weapon slot at (78, 480) lands on screen at (166, 480).
constexpr Vec2 kDesignHalf{480, 320};

// `at` is in role_'s space and has three uses: where the icon is drawn, where a released icon
// returns to, and the middle of the square that counts as a hit.
struct Slot {
    int type;
    Vec2 at;
};
// In the order the role panel draws them.
constexpr std::array kSlots{Slot{ItemType::kWeapon, {78, 480}}, Slot{ItemType::kCoat, {78, 390}},
                            Slot{ItemType::kShoe, {78, 300}},   Slot{ItemType::kHair, {440, 480}},
                            Slot{ItemType::kFace, {440, 390}},  Slot{ItemType::kOther1, {440, 300}},
                            Slot{ItemType::kOther2, {78, 210}}, Slot{ItemType::kOther3, {440, 210}}};
// Half the side of a slot's hit square. The slots of a column are 90 apart, so squares of 80 leave
// a gap; above 45 they would overlap and the entry listed first in kSlots would win.
constexpr float kSlotReach = 40;
constexpr float kNameWidth = 200;

// `tag` is how initBuff() finds the old icon to replace, and `tid` is the item whose running time
// decides the tint.
struct BuffIcon {
    const char* picture;
    Vec2 at;
    int tag;
    int tid;
};
// The tags run from 201 to 210 without 206, which belongs to the experience bar. Both are children
// of role_, so a buff with tag 206 would make initBuff() delete the bar while experienceBar_ still
// points to it.
constexpr std::array kBuffIcons{
    BuffIcon{"buff_4.png", {362, 496}, 204, 115}, BuffIcon{"buff_3.png", {362, 463}, 203, 116},
    BuffIcon{"buff_2.png", {362, 426}, 202, 117}, BuffIcon{"buff_1.png", {362, 388}, 201, 118},
    BuffIcon{"buff_9.png", {150, 497}, 205, 124}, BuffIcon{"buff_6.png", {150, 463}, 210, 123},
    BuffIcon{"buff_5.png", {150, 426}, 207, 129}, BuffIcon{"buff_8.png", {150, 388}, 208, 130},
    BuffIcon{"buff_7.png", {150, 351}, 209, 131}};

constexpr Color kValueColor{255, 248, 170};
// Tint for expired pieces and also for buffs that are not running.
constexpr Color kExpired{100, 100, 100};
constexpr Color kPowerCaption{0, 255, 6};
constexpr Color kCaption{93, 204, 210};
constexpr float kOverdueShift = 34;
constexpr int kOverdueTag = 200;
constexpr int kPortraitTag = 100;
constexpr int kExperienceBarTag = 206;
constexpr int kTopLevel = 50;
constexpr float kFullBar = 99.99f;
// Stamina is not read from the user record: the panel shows one of these two numbers, depending on
// VipComparison().
constexpr int kBaseStamina = 200;
constexpr int kVipStamina = 230;
constexpr int kForgeZ = 2001;
constexpr int kIapZ = 2025;
// Guide step that this window passes over when it opens.
constexpr int kSkippedGuideStep = 5;
// Over the grid and the menus.
constexpr int kPopZ = 50;

// The statistic values, by caption key.
struct Statistic {
    const char* caption;
    Vec2 captionAt;
    Vec2 valueAt;
    float captionSize;
    Color captionColor;
    float valueSize;
};
// A caption's value stands 80 to 88 to its right, so a long translation is set smaller to stay clear of it.
constexpr float kCaptionWidth = 96;
constexpr std::array kStatistics{
    Statistic{"UPGRADE_POWER", {112, 116}, {200, 116}, 13, kPowerCaption, 32},
    Statistic{"UPGRADE_AP", {112, 80}, {200, 80}, 12, kCaption, 24},
    Statistic{"UPGRADE_VIT", {112, 44}, {200, 44}, 12, kCaption, 24},
    Statistic{"UPGRADE_HP", {310, 116}, {392, 116}, 12, kCaption, 24},
    Statistic{"UPGRADE_DP", {310, 80}, {392, 80}, 12, kCaption, 24},
    Statistic{"UPGRADE_CP", {310, 44}, {392, 44}, 12, kCaption, 24},
};

// Greys the icon and puts the mark up and to the right of its middle: on an icon of 80 by 80 the
// mark stands at (74, 74). The icon must not be null.
void markExpired(engine::Sprite* icon) {
    icon->setColor(kExpired);
    if (engine::Sprite* const mark = icon->addChild(engine::Sprite::create("overdue.png"), 1, kOverdueTag)) {
        mark->setPosition({icon->width() / 2 + kOverdueShift, icon->height() / 2 + kOverdueShift});
    }
}

/// The bag that a taken-off piece goes to; 0 for the types that are sent unchecked.
int bagForTakingOff(int itemType) {
    if (ItemType::isForgeable(itemType)) return Bag::kEquipment;
    // This compares the numeric type values, so a new type numbered between kHair and kOther1
    // would count as an ornament here.
    if (itemType >= ItemType::kHair && itemType <= ItemType::kOther1) return Bag::kOrnaments;
    return 0;
}

bool isCoinItem(int tid) {
    return std::ranges::find(ItemId::kCoinItems, tid) != ItemId::kCoinItems.end();
}

// Changes one part of the portrait in place instead of building it anew, and a tid of 0 takes the
// part off. The weapon and kOther3 have no case, so the portrait stays as it is for them; they
// enter it only through showPortrait().
void changePortrait(RoleViewSprite* portrait, int itemType, int tid) {
    if (!portrait) return;
    switch (itemType) {
        case ItemType::kCoat: portrait->changeCoatByTid(tid); break;
        case ItemType::kShoe: portrait->changeShoeByTid(tid); break;
        case ItemType::kHair: portrait->changeHairByTid(tid); break;
        case ItemType::kFace: portrait->changeFaceByTid(tid); break;
        case ItemType::kOther1: portrait->changeOther1ByTid(tid); break;
        case ItemType::kOther2: portrait->changeOther2ByTid(tid); break;
        default: break;
    }
}

// Gives 0 for a tid that the item table does not have. Callers go on with that value, so lookups
// by type have to cope with it.
int itemTypeOf(int tid) {
    const Item* const item = WorldData::getWorld_item(tid);
    return item ? item->type : 0;
}

}  // namespace

// The layer's own click sound is off because the menu callbacks play Sound::kClick themselves.
PackageLayer::PackageLayer() : ModalLayer({.priority = kTouchPriority, .clickSound = false}) {}
PackageLayer::~PackageLayer() = default;

// The z values stack the window: backdrop lowest, title 1, role panel 2, grid 3, balances 4 and
// the menu 5, so that the buttons stay above the rest. Dialogs are added later at 20 and messages
// at kPopZ, over all of these. Pictures that fail to load are left out and the window still opens.
bool PackageLayer::init() {
    setTag(kTag);
    const Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg")))
        back->setPosition(centre);
    if (engine::Sprite* const title = addChild(engine::Sprite::create("bag_role_bg2.png"), 1)) {
        title->setPosition(VisibleRect::top() + Vec2{262, -37});
    }
    if (engine::Sprite* const edge = addChild(engine::Sprite::create("bag_role_bg3.png"))) {
        edge->setPosition(centre + Vec2{435, 22});
    }
    menu_ = addChild(engine::Menu::create(), 5);
    menu_->setPosition({0, 0});
    // The window hands touches to the menu itself, from onTouchBegan() to onTouchEnded(), so the
    // menu gets no priority of its own.
    menu_->setTouchPriority(std::nullopt);
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_1.png", "close_2.png", [this] { menuBagCloseBack(); })) {
        close->setPosition(centre + Vec2{414, 285});
        menu_->addChild(close);
    }
    const std::string arrangeNormal = MutiLangUtil::getFullPathByLanguageType("bag_bm_1");
    const std::string arrangePressed = MutiLangUtil::getFullPathByLanguageType("bag_bm_2");
    if (engine::MenuItem* const arrange =
            engine::MenuItem::create(arrangeNormal, arrangePressed, [this] { menuBagBlackSmithBack(); })) {
        arrange->setPosition(centre + Vec2{412, -254});
        menu_->addChild(arrange);
    } else {
        // The button's pictures are looked up by language, so a missing one is reported by name
        // and the window opens without the button.
        engine::reportMissing("bag_bm_1");
    }
    // One button beside each balance row, at the same heights as the rows built further down. Both
    // lead to the same shop layer.
    for (const float y : {-235.f, -288.f}) {
        if (engine::MenuItem* const money =
                engine::MenuItem::create("a_1.png", "a_2.png", [this] { menuBagBuyMoney(); })) {
            money->setPosition(centre + Vec2{318, y});
            menu_->addChild(money);
        }
    }
    role_ = addChild(engine::Layer::create(), 2);
    // role_ has to exist and be placed before buildRolePanel(), which adds all its parts to it.
    role_->setPosition(centre - kDesignHalf);
    if (engine::Sprite* const panel = role_->addChild(engine::Sprite::create("bag_role_bg.png")))
        panel->setPosition({255, 320});
    buildRolePanel();

    bag_ = addChild(EQBagLayer::create(this, this), 3);
    bag_->setPosition(centre + Vec2{20, -200});

    // The rows are told apart by height alone: -235 lies above -250 and becomes coins_, -288 lies
    // below and becomes diamonds_. Moving a row across -250 would leave one label null, and
    // showMoney() uses both without a check.
    for (const auto& [y, picture] : {std::pair{-235.f, "luck_money1.png"}, std::pair{-288.f, "luck_money2.png"}}) {
        if (engine::Sprite* const back = addChild(engine::Sprite::create("money_bg.png"), 4))
            back->setPosition(centre + Vec2{191, y});
        if (engine::Sprite* const coin = addChild(engine::Sprite::create(picture), 4))
            coin->setPosition(centre + Vec2{191 - 137, y});
        engine::Label* const label =
            addChild(engine::Label::create("", 30, {200, 40}, engine::HAlign::Center, engine::VAlign::Center), 4);
        label->setColor(kValueColor);
        label->setPosition(centre + Vec2{195, y});
        (y > -250 ? coins_ : diamonds_) = label;
    }
    showMoney();

    FreshHelpEntity step = FreshHelp::getEntityByStep(freshHelpStep);
    // Guide steps belong to a window by the prefix of their key; steps of other windows show
    // nothing here.
    if (step.key.starts_with("package-")) {
        // The increment moves the shared counter itself and not just this lookup, so the rest of
        // the guide also continues after the skipped step. The prefix is tested before the skip
        // and not again after it.
        if (step.id == kSkippedGuideStep) step = FreshHelp::getEntityByStep(++freshHelpStep);
        FreshHelp::showIcon(this, step.id, step.key);
    }
    return true;
}

// Creates the parts of the panel once. The changing labels start empty and are filled by the same
// methods that refresh them later, so the first drawing and a refresh cannot come apart.
void PackageLayer::buildRolePanel() {
    // Right of the rank badge, which stands at the plate's left end.
    engine::Label* const name = role_->addChild(engine::Label::create(user->getShortNickName(36, 260), 36, {300, 50}));
    name->setColor(engine::kBlack);
    name->setMaxWidth(kNameWidth);
    name->setPosition({290, 565});
    // Level 2 picks the blue badges and 3 the red ones; any other value gets green.
    const char* const pattern = user->junLevel == 2   ? "militaryrank_blue_b%d.png"
                                : user->junLevel == 3 ? "militaryrank_red_b%d.png"
                                                      : "militaryrank_green_b%d.png";
    // Picture numbers are one above the table's id: id 0 on the green pattern loads
    // militaryrank_green_b1.png.
    if (engine::Sprite* const rank = role_->addChild(
            engine::Sprite::create(formatText(pattern, WorldData::getWorld_militaryrankId(user->getScores()) + 1)))) {
        rank->setPosition({155, 565});
    }
    if (engine::Sprite* const lv = role_->addChild(engine::Sprite::create("lv.png"))) lv->setPosition({150, 170});
    level_ = role_->addChild(engine::Label::create("", 30));
    level_->setColor(kValueColor);
    level_->setPosition({200, 170});
    if (engine::Sprite* const track = role_->addChild(engine::Sprite::create("bag_exp_bg.png")))
        track->setPosition({300, 166});
    // The bar is at z 1 and its text at 2, so the numbers stay readable over the filled part.
    experienceBar_ = role_->addChild(engine::ProgressBar::create("bag_exp.png"), 1, kExperienceBarTag);
    if (experienceBar_) experienceBar_->setPosition({300, 166});
    experience_ = role_->addChild(engine::Label::create("", 22), 2);
    experience_->setColor(kValueColor);
    experience_->setPosition({300, 166});
    showProg();

    for (const Statistic& statistic : kStatistics) {
        MutiLangUtil::addControlLabel(statistic.caption, FONT_A, statistic.captionSize, statistic.captionColor,
                                      statistic.captionColor, role_, statistic.captionAt, kCaptionWidth);
        engine::Label* const value = role_->addChild(engine::Label::create("", statistic.valueSize));
        value->setColor(kValueColor);
        value->setPosition(statistic.valueAt);
        labels_[statistic.caption] = value;
    }
    changeEuipmentProperty();
    testOverdueBodyEq();
    for (const Slot& slot : kSlots) showSlot(slot.type);
    showPortrait();
    initBuff();
}

// Redraws one slot from the user record, so the record has to be changed before the call. The new
// icon is made at the slot's own place, which is why callers also use this to send a dragged icon
// home. The old sprite is removed and its entry in slotIcons_ replaced within the same call, so
// the touch code does not meet a removed icon. Types without a slot are ignored.
void PackageLayer::showSlot(int itemType) {
    const auto found = std::ranges::find(kSlots, itemType, &Slot::type);
    if (found == kSlots.end()) return;
    if (engine::Sprite* const old = slotIcons_[itemType]) old->removeFromParent();
    const int tid = user->getWorn(itemType);
    // A worn piece for which no sprite can be made ends up with the empty-slot picture, the same
    // as a slot with nothing in it.
    engine::Sprite* icon = tid != 0 ? getEqSprite(tid) : nullptr;
    if (icon) {
        if (ItemType::isForgeable(itemType)) EqUtils::setEqLevelBG(icon, tid);
        // EqComparison() gives 0 for a piece whose time is over; such a piece stays in its slot,
        // greyed and marked.
        if (EqComparison(tid) == 0) markExpired(icon);
    } else {
        icon = engine::Sprite::create(formatText("empty%d.png", itemType));
    }
    slotIcons_[itemType] = icon ? role_->addChild(icon, 3) : nullptr;
    if (icon) icon->setPosition(found->at);
}

// Builds the whole portrait anew; the removal by tag keeps a second call from stacking two of
// them. Later changes of a single piece go through changePortrait() instead.
void PackageLayer::showPortrait() {
    role_->removeChildByTag(kPortraitTag);
    // An expired piece is passed as 0, so the character is drawn without it although the slot
    // still shows it greyed. The weapon goes in as it is. renewEuipmentOver() puts a renewed part
    // back.
    const auto shown = [](int tid) { return tid != 0 && EqComparison(tid) == 0 ? 0 : tid; };
    portrait_ = RoleViewSprite::initUserRoleSprite(
        user->getSex(), user->getWeapon(), shown(user->getHair()), shown(user->getFace()), shown(user->getCoat()),
        shown(user->getShoe()), shown(user->getOther1()), shown(user->getOther2()), shown(user->getOther3()));
    if (portrait_) {
        role_->addChild(portrait_, 1, kPortraitTag);
        portrait_->setPosition({260, 350});
    }
}

void PackageLayer::initBuff() {
    for (const BuffIcon& buff : kBuffIcons) {
        // Removing by tag first lets this run again after a buff item was used, without doubling
        // the icons.
        role_->removeChildByTag(buff.tag);
        engine::Sprite* const icon = role_->addChild(engine::Sprite::create(buff.picture), 2, buff.tag);
        if (!icon) continue;
        icon->setPosition(buff.at);
        icon->setColor(buffComparison(buff.tid) < 1 ? kExpired : engine::kWhite);
    }
}

// Shows experience as a share of what the level needs: 150 of 600 moves the bar to 25. From
// kTopLevel on the text is "Max" and the bar goes to kFullBar, whatever the record says.
void PackageLayer::showProg() {
    const int level = user->getLevel();
    level_->setText(formatText("%d ", level));
    const DBUpgradeUser* const row = WorldData::getWorld_upgradeUser(level);
    const int need = row ? row->exp : 0;
    float target = kFullBar;
    if (level >= kTopLevel) {
        experience_->setText("Max");
    } else {
        experience_->setText(formatText("%d/%d", user->getExp(), need));
        // A level without a row leaves `need` at 0; the test prevents a division by zero, and the
        // bar then keeps the full target.
        if (need > 0)
            target = std::min(kFullBar, static_cast<float>(user->getExp()) * 100.f / static_cast<float>(need));
    }
    if (experienceBar_) {
        // The action repeats forever, so the one from an earlier call must be stopped or it would
        // go on pulling the bar to the old target.
        experienceBar_->stopAllActions();
        experienceBar_->runAction(engine::act::forever(engine::act::progressTo(1, target)));
    }
}

void PackageLayer::changeEuipmentProperty() {
    labels_["UPGRADE_POWER"]->setText(formatText("%d", user->getXp()));
    labels_["UPGRADE_AP"]->setText(formatText("%d ", user->getAp()));
    labels_["UPGRADE_HP"]->setText(formatText("%d ", user->getHp()));
    labels_["UPGRADE_DP"]->setText(formatText("%d ", user->getDp()));
    labels_["UPGRADE_CP"]->setText(formatText("%d ", user->getCp()));
    // 230 while VipComparison() is above 0, otherwise 200. It is worked out on each call, so a
    // change of that state shows at the next refresh.
    labels_["UPGRADE_VIT"]->setText(formatText("%d ", VipComparison() > 0 ? kVipStamina : kBaseStamina));
}

void PackageLayer::testOverdueBodyEq() {
    stillValid_.clear();
    for (const int itemType :
         {ItemType::kWeapon, ItemType::kCoat, ItemType::kShoe, ItemType::kHair, ItemType::kFace, ItemType::kOther1}) {
        if (const int tid = user->getWorn(itemType)) stillValid_[tid] = EqComparison(tid) != 0;
    }
}

void PackageLayer::showMoney() {
    coins_->setText(formatText("%d ", user->getMoney1()));
    diamonds_->setText(formatText("%d ", user->getMoney2()));
}

// The way to the server that all item actions share. `settle` can run long after sending, when the
// player has already selected something else. Callers therefore capture the tid, the bag id and
// the price when they send, and do not read the selection when the reply lands.
void PackageLayer::send(const std::string& path, HttpParams params, float delay,
                        std::function<void(const HttpPostJsonObject&, bool late)> settle) {
    // Silent when no reply comes; a reply after the spinner has gone is still booked.
    request_.send(HttpServer::Hall, path, std::move(params),
                  [settle](const HttpPostJsonObject& reply) {
                      if (reply.get_msg() != status::kTimeout) settle(reply, false);
                  },
                  {.timeout = kRequestSeconds,
                   .delay = delay,
                   .onLateReply = [settle](const HttpPostJsonObject& reply) { settle(reply, true); },
                   .busyOn = this});
}

// Returns true when the caller has to stop. `bagId` matters only together with `forgetsMissing`;
// actions not tied to a bag entry pass 0 and false.
bool PackageLayer::failed(const HttpPostJsonObject& reply, int bagId, bool forgetsMissing) {
    const int code = reply.get_msg();
    if (code == status::kOk) return false;
    if (forgetsMissing && code == status::kNoSuchItem) {
        // The server no longer has this entry, so the local one is dropped as well. The grid is
        // arranged before it is drawn again, so that the gap is closed in what the player sees.
        user->bagMap.erase(bagId);
        bag_->arrangeBag();
        bag_->flashBag();
    }
    showRequestFailure(this, code, kPopZ);
    return true;
}

void PackageLayer::changeEuipment(int tid) {
    const UserUpgrade* const record = lookUp(user->upgradeMap, tid);
    if (record && record->timeLimit == 0) return;
    // Read now, because the selection may have moved by the time the reply comes;
    // changeEuipmentChange() compares the two.
    const int bagId = bag_->selectedBagId();
    send("/hall/changeEuipment.do", {{"tid", tid}}, kSlowStep,
         [this, tid, bagId](const HttpPostJsonObject& reply, bool late) {
             changeEuipmentOver(reply, tid, bagId, late);
         });
}

void PackageLayer::changeEuipmentOver(const HttpPostJsonObject& reply, int tid, int bagId, bool late) {
    if (reply.get_msg() != status::kOk) {
        // The dragged goods go back into the grid before failed() runs, since that may erase the
        // entry and redraw the grid.
        bag_->restoreTouchGoods();
        failed(reply, bagId, true);
        return;
    }
    // Merged before the slot is redrawn, so the statistics shown below are already the ones from
    // the reply.
    saveUserInfo(reply.get_data());
    changeEuipmentChange(tid, bagId, late);
}

// Books the exchange of the worn piece with the one at `bagId`, on the character first and then in
// the bag.
void PackageLayer::changeEuipmentChange(int tid, int bagId, bool late) {
    const int itemType = itemTypeOf(tid);
    if (itemType == ItemType::kWeapon) {
        FreshHelp::checkComplete(this, "package-equipWeapon", this, "package-clothe", true);
    } else if (itemType == ItemType::kCoat) {
        FreshHelp::checkComplete(this, "package-clothe", this, "packAndPlant-close", true);
    }
    // Has to be read before setWorn() overwrites it, since it is the piece that goes into the bag.
    // The slot and the portrait are updated only after setWorn(), because showSlot() reads the
    // record.
    const int previous = user->getWorn(itemType);
    user->setWorn(itemType, tid);
    showSlot(itemType);
    changeEuipmentProperty();
    changePortrait(portrait_, itemType, tid);
    testOverdueBodyEq();
    // The piece taken off takes the worn one's bag slot, and its cell when that is still the one selected.
    if (!late && bag_->selectedBagId() == bagId) {
        // The same cell is still selected, so the grid makes the exchange there and no new
        // arrangement is needed.
        bag_->removeBagGoods(1);
        bag_->addBag(previous);
        return;
    }
    if (previous != 0) {
        // The selection has moved, so the record is written directly. The old piece takes over the
        // id of the new one, which replaces that entry instead of adding another, and the bag
        // number follows from the id by whole division.
        user->bagMap[bagId] = {bagId / Bag::kIdsPerBag, bagId, previous, 1};
    } else {
        // Nothing was worn before, so the entry simply goes.
        user->bagMap.erase(bagId);
    }
    bag_->arrangeBag();
    bag_->flashBag();
}

// Checks for room before asking the server. The request names only the slot's type, while the tid
// is kept for settling the reply.
void PackageLayer::dropEuipment(int tid) {
    const int itemType = itemTypeOf(tid);
    const int bag = bagForTakingOff(itemType);
    if (bag != 0 && user->bagIsFull(bag)) {
        // onTouchEnded() leaves the icon where the finger let go, so a refusal has to redraw the
        // slot to bring it home.
        showSlot(itemType);
        DialogUtils::showPopArticle(this, status::kBagFull, kPopZ, engine::kNoTag);
        return;
    }
    send("/hall/dropEuipment.do", {{"typeId", itemType}}, kSlowStep,
         [this, tid, itemType](const HttpPostJsonObject& reply, bool) { dropEuipmentOver(reply, tid, itemType); });
}

void PackageLayer::dropEuipmentOver(const HttpPostJsonObject& reply, int tid, int itemType) {
    if (reply.get_msg() != status::kOk) {
        showSlot(itemType);
        failed(reply, 0, false);
        return;
    }
    // A late reply may find another piece in the slot, so the record is cleared only when it still
    // holds the one that was sent.
    if (user->getWorn(itemType) == tid) user->setWorn(itemType, 0);
    showSlot(itemType);
    changePortrait(portrait_, itemType, 0);
    // The place in the bag comes from the reply, as "b", and is not chosen here.
    bag_->addNewBag(json::getInt(reply.get_data(), "b"), tid);
    bag_->arrangeBag();
    bag_->flashBag();
    changeEuipmentProperty();
    testOverdueBodyEq();
}

// A gift pack's effect value is the level it asks for: a pack with 20 is refused at level 19
// without a request and sent at 20.
void PackageLayer::useItem(int tid, int bagId) {
    const Item* const item = WorldData::getWorld_item(tid);
    if (item && item->type == ItemType::kGiftPack && item->effectValue() > user->getLevel()) {
        DialogUtils::showPopArticle(this, status::kLevelTooLowForGift, kPopZ, engine::kNoTag);
        return;
    }
    send("/hall/userItem.do", {{"bagId", bagId}}, kQuickStep,
         [this, tid, bagId](const HttpPostJsonObject& reply, bool) { useItemOver(reply, tid, bagId); });
}

// Books one used item. The kind of item decides how much of the stack goes: coins and diamonds are
// taken as a whole, everything else one piece at a time.
void PackageLayer::useItemOver(const HttpPostJsonObject& reply, int tid, int bagId) {
    if (failed(reply, bagId, true)) return;
    saveUserInfo(reply.get_data());
    if (std::ranges::find(ItemId::kGuidePacks, tid) != ItemId::kGuidePacks.end()) {
        FreshHelp::checkComplete(this, "package-useProps", this, "package-equipment", true);
        // The item tip may still be open over the window, and the guide's next hint would
        // otherwise share the screen with it.
        removeChildByTag(EQTips::kTag);
    }
    const Item* const item = WorldData::getWorld_item(tid);
    const int value = item ? item->effectValue() : 0;
    // The stack that was used, found by its bag id: another stack of the item stays as it is.
    UserBag* const entry = lookUp(user->bagMap, bagId);
    // Copied before anything is taken, because the entry may be gone afterwards. Without an entry
    // this is 0, so coins and diamonds then add nothing.
    const int held = entry ? entry->num : 0;
    // Lowers the stack and erases it at zero. After that `entry` points to a removed element, so
    // each branch calls this once and nothing reads `entry` later.
    auto take = [&](int count) {
        if (!entry) return;
        entry->num -= count;
        if (entry->num <= 0) user->bagMap.erase(bagId);
    };
    if (tid >= ItemId::kFirstExperience && tid <= ItemId::kLastExperience) {
        take(1);
        // Experience is added here only while amLevel is 0 or less; the piece is used up either
        // way.
        if (user->amLevel <= 0) user->setExp(user->getExp() + value);
        showProg();
    } else if (isCoinItem(tid)) {
        // The whole stack is cashed in at once: a value of 500 with 3 held adds 1500 and removes
        // the entry.
        user->setMoney1(user->getMoney1() + value * held);
        take(held);
    } else if (tid == ItemId::kDiamonds) {
        user->setMoney2(user->getMoney2() + value * held);
        take(held);
    } else {
        take(1);
        // Items that are in none of the groups above end here; only those listed in kBuffs also
        // set a running time, which the reply carries as text in "d".
        const auto buff = std::ranges::find(UserBuffUtils::kBuffs, tid, &UserBuffUtils::Buff::tid);
        if (buff != UserBuffUtils::kBuffs.end()) {
            user->setBuffTime(tid, std::atoll(json::getString(reply.get_data(), "d").c_str()));
            initBuff();
        }
    }
    // Labels follow the record, so that a buff or a level reached since the window opened counts.
    changeEuipmentProperty();
    showMoney();
    bag_->arrangeBag();
    bag_->flashBag();
    DialogUtils::showPopArticle(this, status::kItemUsed, kPopZ, engine::kNoTag);
}

// Renewing is sent as buying the piece again, with the days as the count. Currency and price are
// not sent; they are kept to book the cost once the server has agreed.
void PackageLayer::renewEuipment(int tid, int typeId, int days, int currency, int price) {
    send("/hall/buyItem.do", {{"tid", tid}, {"typeId", typeId}, {"num", days}}, kQuickStep,
         [this, tid, currency, price](const HttpPostJsonObject& reply, bool) {
             renewEuipmentOver(reply, tid, currency, price);
         });
}

void PackageLayer::renewEuipmentOver(const HttpPostJsonObject& reply, int tid, int currency, int price) {
    if (failed(reply, 0, false)) return;
    saveUserInfo(reply.get_data());
    // 1 takes the price from the coins and 2 from the diamonds; any other value leaves both
    // balances alone.
    if (currency == 1) {
        user->setMoney1(user->getMoney1() - price);
    } else if (currency == 2) {
        user->setMoney2(user->getMoney2() - price);
    }
    showMoney();
    // Wherever the piece is now: worn, it lights up on the character; in the bag, its cell is drawn again.
    const int itemType = itemTypeOf(tid);
    if (user->getWorn(itemType) == tid) {
        showSlot(itemType);
        // Brings back the part that showPortrait() left out while the piece was expired.
        changePortrait(portrait_, itemType, tid);
        changeEuipmentProperty();
        testOverdueBodyEq();
    } else {
        bag_->flashBag();
    }
    DialogUtils::showPopArticle(this, status::kRecharged, kPopZ, engine::kNoTag);
}

void PackageLayer::sellEuipment(int bagId, int tid, int num) {
    (void)tid;
    send("/hall/sellItem.do", {{"bagId", bagId}, {"num", num}}, kQuickStep,
         [this, bagId, num](const HttpPostJsonObject& reply, bool) { sellEuipmentOver(reply, bagId, num); });
}

void PackageLayer::sellEuipmentOver(const HttpPostJsonObject& reply, int bagId, int num) {
    if (failed(reply, bagId, true)) return;
    saveUserInfo(reply.get_data());
    bag_->takeFromEntry(bagId, num);
    user->setMoney1(user->getMoney1() + num);
    showMoney();
    DialogUtils::showPopArticle(this, status::kSold, kPopZ, engine::kNoTag);
}

void PackageLayer::showSellDialog(int bagId, int tid, int num) {
    BagSellLayer* const dialog = BagSellLayer::create();
    dialog->initBagSellLayer(bagId, tid, num, this);
    // Over the menu at 5 and under the messages at kPopZ, so the outcome of a sale can be read
    // above the dialog.
    addChild(dialog, 20);
}

void PackageLayer::showRenewDialog(int tid) {
    BagRenewLayer* const dialog = BagRenewLayer::create();
    dialog->initBagRenewLayer(tid, this);
    addChild(dialog, 20);
}

// The forge takes this window's place. It is added to the parent, because as a child it would
// disappear together with the window, and it is told the piece before it is added. The removal
// comes last, as this object may not outlive it.
void PackageLayer::showForge(int tid) {
    engine::Node* const owner = parent();
    if (!owner) return;
    EQUpgradeLayer* const forge = EQUpgradeLayer::create();
    forge->setUpTid(tid);
    owner->addChild(forge, kForgeZ, EQUpgradeLayer::kTag);
    removeFromParent();
}

void PackageLayer::menuBagCloseBack() {
    // The guide step is completed before the hall is notified, so the hall looks at the new state.
    FreshHelp::checkComplete(this, "packAndPlant-close", nullptr, "", true);
    engine::notify("HallMenu::checkFreshShow");
    startMusic(Sound::kClick);
    removeFromParent();
}

void PackageLayer::menuBagBlackSmithBack() {
    startMusic(Sound::kClick);
    bag_->arrangeBag();
    bag_->flashBag();
}

void PackageLayer::menuBagBuyMoney() {
    startMusic(Sound::kClick);
    // Fetched before the removal, which cuts the link to the parent. Without a parent the window
    // stays open, since there would be nothing to hold the shop.
    engine::Node* const owner = parent();
    if (!owner) return;
    owner->addChild(IapLayer::create(kIapFromLobby, nullptr, nullptr), kIapZ);
    removeFromParent();
}

// Claims every touch, including one that hits nothing. The menu comes first, and a touch that it
// takes cannot also grab an icon. The last grab is cleared on each touch; on an empty slot
// touchedTid_ stays 0, and the other two handlers then do nothing.
bool PackageLayer::onTouchBegan(const engine::Touch& touch) {
    menuTouch_ = menu_->onTouchBegan(touch);
    touchedType_ = 0;
    touchedTid_ = 0;
    if (menuTouch_) return true;
    for (const auto& [itemType, icon] : slotIcons_) {
        if (icon && icon->contains(touch.location)) {
            touchedType_ = itemType;
            touchedTid_ = user->getWorn(itemType);
        }
    }
    return true;
}

void PackageLayer::onTouchMoved(const engine::Touch& touch) {
    if (menuTouch_) {
        menu_->onTouchMoved(touch);
        return;
    }
    // The weapon cannot be dragged; a tap on it still opens its tip.
    if (touchedTid_ == 0 || touchedType_ == ItemType::kWeapon) return;
    if (engine::Sprite* const icon = slotIcons_[touchedType_]) icon->setPosition(role_->toLocal(touch.location));
}

// Three outcomes: released on its own slot, the piece shows its tip; released on the right half of
// the screen, it is taken off; anywhere else, the icon returns home.
void PackageLayer::onTouchEnded(const engine::Touch& touch) {
    if (menuTouch_) {
        menuTouch_ = false;
        menu_->onTouchEnded(touch);
        return;
    }
    if (touchedTid_ == 0) return;
    const Vec2 at = role_->toLocal(touch.location);
    // Used below without a check for the end: a touched tid other than 0 means the type came from
    // slotIcons_, and showSlot() makes icons only for types in kSlots.
    const auto home = std::ranges::find(kSlots, touchedType_, &Slot::type);
    const auto under = std::ranges::find_if(kSlots, [&](const Slot& slot) {
        return std::abs(at.x - slot.at.x) <= kSlotReach && std::abs(at.y - slot.at.y) <= kSlotReach;
    });
    engine::Sprite* const icon = slotIcons_[touchedType_];
    if (under != kSlots.end() && under->type == touchedType_) {
        EQTips* const tip = EQTips::create();
        tip->initTips(0, touchedTid_, true, 1, this);
        addChild(tip, 10);
        if (icon) icon->setPosition(home->at);
        return;
    }
    // The hit squares of the right column end at 440 + 40 = 480, which is the screen's centre in
    // role_'s space, so "own slot" and "take off" do not overlap.
    if (touchedType_ != ItemType::kWeapon && touch.location.x > VisibleRect::center().x) {
        dropEuipment(touchedTid_);
    } else if (icon) {
        icon->setPosition(home->at);
    }
}
