/*
 * Builds the tip card for an item in three forms: for a bag entry, for the forge and for a reward.
 * Each form first draws the common card, which stores the item id, the icon and the close button
 * that later steps read, then fills in content chosen by item type, and puts the close button in a
 * hand-driven menu. Only the bag form adds action buttons; these pass the stored ids to the owner,
 * which carries the action out. Upgrade levels and gems come from the player's upgrade records,
 * looked up by item id.
 */
#include "items/EQTips.h"

#include <algorithm>
#include <array>

#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Lookup.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "items/ItemTipOwner.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"

namespace {

using engine::Color;
using engine::HAlign;
using engine::Vec2;

constexpr int kDimOpacity = 200;
// Offsets from the screen's centre.
constexpr Vec2 kIconAt{-181, 186};
constexpr Vec2 kCloseAt{230, 269};
constexpr Vec2 kNameAt{62, 186};
constexpr engine::Size kNameBox{380, 80};
constexpr Vec2 kQualityAt{-220, 112};
constexpr Vec2 kTypeAt{40, 112};
constexpr Vec2 kDescriptionAt{0, 50};
constexpr float kDescriptionWidth = 440;
constexpr float kWeaponDescriptionWidth = 470;
constexpr float kDescriptionHeight = 120;
constexpr float kSocketY = -14;
constexpr std::array kSocketX{-75.f, 0.f, 75.f};
constexpr Vec2 kCaptionsAt{0, -80};
// The numbers sit right of their captions, two to a line.
constexpr std::array kNumberAt{Vec2{-80, -64}, Vec2{150, -64}, Vec2{-80, -96}, Vec2{150, -96}};
constexpr engine::Size kNumberBox{60, 28};
constexpr float kGemSumGap = 4;
constexpr Vec2 kLevelPictureAt{-200, -140};
constexpr Vec2 kLevelNumberAt{-140, -140};
constexpr Vec2 kBarAt{50, -140};
constexpr float kTimeY = -192;
constexpr float kButtonY = -244;

constexpr Color kTimeColor{220, 130, 30};
constexpr Color kTypeColor{255, 200, 0};
constexpr Color kDescriptionColor{255, 215, 65};
constexpr Color kButtonText{255, 214, 65};
constexpr Color kGemSumColor{255, 0, 0};
constexpr float kNameSize = 32;
constexpr float kLineSize = 28;
constexpr float kDescriptionSize = 25;
constexpr float kNumberSize = 24;
constexpr float kLevelSize = 40;
constexpr float kExpTextSize = 22;
constexpr float kButtonSize = 10;
// Upper limit for the experience bar, also used as the fixed value for levels above
// kTopLevelForBar.
constexpr float kFullBar = 99.99f;
constexpr int kTopLevelForBar = 14;
constexpr float kBarSeconds = 1;
constexpr int kHoursADay = 24;

constexpr std::array kTypeKeys{1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19};
// Types from this number up share one type name, the one loaded under this key.
constexpr int kFirstNonWornTypeName = 7;

/// The consumables of types 8 to 13 and 15 that can be used from the bag.
bool isUsable(int tid) {
    return (tid >= 112 && tid <= 118) || (tid >= 123 && tid <= 125) || (tid >= 129 && tid <= 131);
}

// The first button's offset from the screen's centre and the distance from one button to the next.
struct RowLayout {
    float x0, step;
};

// Three buttons land at -153, -2 and 149 from the centre. The default puts a lone button in the
// middle; it has no spacing, so a layout with five or more buttons needs a case of its own.
RowLayout rowLayout(std::size_t buttons) {
    switch (buttons) {
        case 2: return {-105, 206};
        case 3: return {-153, 151};
        case 4: return {-186, 125};
        default: return {0, 0};
    }
}

}  // namespace

EQTips::EQTips() : ModalLayer({.priority = kTouchPriority, .clickSound = false, .forwardsMoves = true}) {}

bool EQTips::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
    // The names are loaded once here, because the card's text lines are taken from these tables
    // later; a type or quality not loaded here has no name to show.
    for (const int type : kTypeKeys) typeNames_[type] = langText(formatText("EQ_TYPE%d", type));
    for (int quality = 1; quality <= 4; ++quality)
        qualityNames_[quality] = langText(formatText("EQ_QUALITY%d", quality));
    setTag(kTag);
    return true;
}

// Quality 1 and any value outside 2 to 4 share the default green.
Color EQTips::getColorByItem(int quality) {
    switch (quality) {
        case 2: return {185, 110, 250};
        case 3: return {255, 131, 45};
        case 4: return {0, 135, 255};
        default: return {132, 234, 34};
    }
}

// Places text at an offset from the screen's centre. Passing an empty box lets the text take its
// own size.
engine::Label* EQTips::addLine(const std::string& text, float size, Color color, Vec2 at, engine::Size box,
                               HAlign align) {
    engine::Label* const label = addChild(engine::Label::create(text, size, box, align, engine::VAlign::Center), 1);
    label->setColor(color);
    // Left-aligned text without a box is anchored at its left edge, so it grows to the right from
    // the given point. Boxed or centred text keeps the label's own anchor.
    if (box.width == 0 && align == HAlign::Left) label->setAnchor({0, 0.5f});
    label->setPosition(VisibleRect::center() + at);
    return label;
}

// Draws what all three tips share and must run before the content and button steps, which depend
// on tid_, icon_ and close_. For an unknown id it still draws the background, time line and close
// button but returns null, and callers then skip the content.
const Item* EQTips::commonCard(int tid, const std::string& timeLine) {
    tid_ = tid;
    const Item* const item = WorldData::getWorld_item(tid);
    const Vec2 centre = VisibleRect::center();
    const bool weapon = item && item->type == ItemType::kWeapon;
    if (engine::Sprite* const back =
            addChild(MutiLangUtil::getSpriteByLanguageType(weapon ? "tips_bg_wq" : "tips_bg"))) {
        back->setPosition(centre);
    }
    if (item) {
        addLine(item->name, kNameSize, getColorByItem(item->rank), kNameAt, kNameBox);
    }
    addLine(timeLine, kLineSize, kTimeColor, {0, kTimeY}, {}, HAlign::Center);
    if ((icon_ = addChild(getEqSprite(tid), 1))) icon_->setPosition(centre + kIconAt);
    // Only created and placed here. The menu does not exist yet, so each caller adds the button
    // once it has made one.
    close_ = engine::MenuItem::create("bagClose_1.png", "bagClose_2.png", [this] { menuBagEnCloseBack(); });
    if (close_) close_->setPosition(centre + kCloseAt);
    return item;
}

void EQTips::qualityTypeDescription(const Item& item, float descriptionWidth) {
    // Searched with find, so a rank without a loaded name gives an empty line and no entry is
    // added to the table.
    const auto quality = qualityNames_.find(item.rank);
    addLine(quality == qualityNames_.end() ? std::string() : quality->second, kLineSize, getColorByItem(item.rank),
            kQualityAt);
    // Type 6 still uses its own name; types 7 and above all read entry 7.
    addLine(typeNames_[item.type > kFirstNonWornTypeName - 1 ? kFirstNonWornTypeName : item.type], kLineSize,
            kTypeColor, kTypeAt);
    addLine(item.description, kDescriptionSize, kDescriptionColor, kDescriptionAt,
            {descriptionWidth, kDescriptionHeight}, HAlign::Center);
}

// Draws three socket frames, with gems only when asked for and when the player has a record for
// this item. Otherwise all three ids are 0 and the frames stay empty.
void EQTips::sockets(bool withGems) {
    const UserUpgrade* const record = withGems ? lookUp(user->upgradeMap, tid_) : nullptr;
    const std::array gems{record ? record->solt1 : 0, record ? record->solt2 : 0, record ? record->solt3 : 0};
    for (std::size_t socket = 0; socket < gems.size(); ++socket) {
        engine::Sprite* const frame = addChild(engine::Sprite::create("bag_tips_kbg.png"), 1);
        socketFrames_[socket] = frame;
        if (!frame) continue;
        frame->setPosition(VisibleRect::center() + Vec2{kSocketX[socket], kSocketY});
        if (gems[socket] <= 0) continue;
        if (engine::Sprite* const gem = frame->addChild(getEqSprite(gems[socket]))) {
            // Shrinks a gem that is wider than its frame but does not enlarge a small one: with a
            // frame of 50, a gem of 100 gets scale 0.5 and a gem of 40 keeps 1. The inner max
            // prevents division by zero for a picture without width.
            gem->setScale(std::min(1.f, frame->width() / std::max(1.f, gem->width())));
            // The gem is a child of the frame, so its position is in the frame's coordinates and
            // half the size is the middle.
            gem->setPosition({frame->width() / 2, frame->height() / 2});
        }
    }
}

// Shows four numbers: the item's own values plus the upgrade bonus, with the sum from the gems in
// red behind each. Without upgrades, or without a record, only the item's own values remain.
void EQTips::statistics(const Item& item, bool withUpgrades) {
    if (engine::Sprite* const captions = addChild(MutiLangUtil::getSpriteByLanguageType("tips_sx"), 1)) {
        captions->setPosition(VisibleRect::center() + kCaptionsAt);
    }
    // The order ap, dp, cp, hp must stay the same in base, raise, gems and kNumberAt, as they are
    // matched by index alone.
    std::array base{item.ap, item.dp, item.cp, item.hp};
    std::array gems{0, 0, 0, 0};
    if (withUpgrades) {
        if (const UserUpgrade* const record = lookUp(user->upgradeMap, tid_)) {
            const UpgradeBonus bonus = getUpgradeBonus(item.type, record->level);
            const std::array raise{bonus.ap, bonus.dp, bonus.cp, bonus.hp};
            for (std::size_t i = 0; i < base.size(); ++i) base[i] += raise[i];
            // Each socket is counted separately, so the same gem in two sockets adds its values
            // twice. Empty sockets and unknown gem ids add nothing.
            for (const int gem : {record->solt1, record->solt2, record->solt3}) {
                const Item* const stone = gem > 0 ? WorldData::getWorld_item(gem) : nullptr;
                if (!stone) continue;
                gems[0] += stone->ap;
                gems[1] += stone->dp;
                gems[2] += stone->cp;
                gems[3] += stone->hp;
            }
        }
    }
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Left-aligned in its box; the gem sum follows the digits.
        engine::Label* const number =
            addLine(formatText("%d", base[i]), kNumberSize, engine::kWhite, kNumberAt[i], kNumberBox);
        if (gems[i] <= 0) continue;
        // The digits start at the left edge of a 60 wide box, 30 left of its centre. Digits 36
        // wide therefore put the gem sum at 36 - 30 + 4 = 10 right of the centre. The min keeps a
        // wide number from pushing the sum beyond 34.
        const float digits = std::min(engine::textWidth(number->text(), kNumberSize), kNumberBox.width);
        addLine(formatText("(%d)", gems[i]), kNumberSize, kGemSumColor,
                kNumberAt[i] + Vec2{digits - kNumberBox.width / 2 + kGemSumGap, 0});
    }
}

// Draws the level picture, the number and the experience bar. Without the record it shows a plain
// level 1 with no experience text; if a record is wanted but missing, only the picture and the
// bar's parts appear.
void EQTips::levelBlock(bool withRecord) {
    const Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const picture = addChild(engine::Sprite::create("bag_lv.png"), 1)) {
        picture->setPosition(centre + kLevelPictureAt);
    }
    if (engine::Sprite* const track = addChild(engine::Sprite::create("bag_eq_exp_bg.png"), 1)) {
        track->setPosition(centre + kBarAt);
    }
    engine::ProgressBar* const bar = addChild(engine::ProgressBar::create("bag_eq_exp.png"), 2);
    if (bar) bar->setPosition(centre + kBarAt);
    const UserUpgrade* const record = withRecord ? lookUp(user->upgradeMap, tid_) : nullptr;
    if (!withRecord) {
        addLine("1", kLevelSize, kTimeColor, kLevelNumberAt, {}, HAlign::Center);
        EqUtils::setEqLevelBGForLevel(icon_, 1);
        return;
    }
    if (!record) return;
    addLine(formatText("%d", record->level), kLevelSize, kTimeColor, kLevelNumberAt, {}, HAlign::Center);
    const DBUpgradeItem* const row = WorldData::getWorld_upgradeItem(record->level);
    float percentage = 0;
    // Above level 14 the bar is full whatever the experience. Below that, 30 of 120 gives 25
    // percent, and the casts keep the division from being done in whole numbers. A missing row or
    // a requirement of 0 leaves the bar at 0.
    if (record->level > kTopLevelForBar) {
        percentage = kFullBar;
    } else if (row && row->exp > 0) {
        percentage = static_cast<float>(record->exp) / static_cast<float>(row->exp) * 100.f;
    }
    percentage = std::min(percentage, kFullBar);
    if (bar) bar->runAction(engine::act::forever(engine::act::progressTo(kBarSeconds, percentage)));
    EqUtils::setEqLevelBGForLevel(icon_, record->level);
    if (row) {
        // Drawn at order 3, above the bar at 2 and its track at 1, so the figures stay readable.
        addChild(engine::Label::create(formatText("%d/%d", record->exp, row->exp), kExpTextSize), 3)
            ->setPosition(centre + kBarAt);
    }
}

// Picks the sections by item type. Forgeable items get everything, hair to kOther1 lose sockets
// and level, experience to coins keep only the description. The remaining types are described in
// the bag tip alone, and kOther3 not even there.
void EQTips::typeContent(const Item& item, Filling filling, int weaponDescriptionWidth) {
    const bool upgradeTip = filling == Filling::UpgradeTip;
    const bool reward = filling == Filling::RewardsTip;
    const float description = item.type == ItemType::kWeapon ? weaponDescriptionWidth : kDescriptionWidth;
    if (ItemType::isForgeable(item.type)) {
        qualityTypeDescription(item, description);
        // A reward is shown as new: even if the player has an upgrade record for the same id, its
        // gems, bonus and level are left out.
        sockets(!reward);
        statistics(item, !reward);
        levelBlock(!reward);
    } else if (item.type >= ItemType::kHair && item.type <= ItemType::kOther1) {
        qualityTypeDescription(item, description);
        statistics(item, false);
    } else if (item.type >= ItemType::kExperience && item.type <= ItemType::kCoins) {
        qualityTypeDescription(item, description);
    } else if (item.type != ItemType::kOther3 && !upgradeTip && !reward) {
        // Type 17 and unknown types: the item tip alone tells more.
        qualityTypeDescription(item, description);
    }
}

// The owner and ids are stored first because the button callbacks use them. The button row comes
// last, since it reads tid_ and close_ from the common card.
void EQTips::initTips(int bagId, int tid, bool worn, int num, ItemTipOwner* owner) {
    owner_ = owner;
    bagId_ = bagId;
    num_ = num;
    // A result of -1 means no time limit and is shown as a word; other values are shown as hours.
    // buttonKeys treats 0 as expired.
    const int hours = EqComparison(tid);
    const Item* const item =
        commonCard(tid, hours == -1 ? langText("BAG_FOREVER") : formatText("%d", hours) + langText("BAG_HOUR"));
    if (item) typeContent(*item, Filling::ItemTip, static_cast<int>(kWeaponDescriptionWidth));
    buttonRow(worn);
}

void EQTips::initUpGradeTips(int tid) {
    const int hours = EqComparison(tid);
    const Item* const item =
        commonCard(tid, hours == -1 ? langText("BAG_FOREVER") : formatText("%d", hours) + langText("BAG_HOUR"));
    tipsMenu_ = addChild(engine::Menu::create(), 5);
    // The menu sits at the origin because its buttons are placed in screen coordinates, as offsets
    // added to the screen's centre.
    tipsMenu_->setPosition({0, 0});
    if (close_) tipsMenu_->addChild(close_.get());
    driveByHand(tipsMenu_);
    if (item) typeContent(*item, Filling::UpgradeTip, static_cast<int>(kDescriptionWidth));
}

void EQTips::initRewardsTips(int tid, int days) {
    // Looked up before the common card is drawn, because the time line depends on the type: only
    // worn items have a limit. It comes from the reward's days, so 7 days show as 168 hours.
    const Item* const found = WorldData::getWorld_item(tid);
    const bool timed = found && ItemType::isWorn(found->type);
    const Item* const item =
        commonCard(tid, timed ? formatText("%d", days * kHoursADay) + langText("BAG_HOUR") : langText("BAG_FOREVER"));
    tipsMenu_ = addChild(engine::Menu::create(), 5);
    tipsMenu_->setPosition({0, 0});
    if (close_) tipsMenu_->addChild(close_.get());
    driveByHand(tipsMenu_);
    if (item) typeContent(*item, Filling::RewardsTip, static_cast<int>(kDescriptionWidth));
}

// Returns the buttons an item offers, from its type, whether it is worn, and its remaining time.
// The leading letter sets the place in the row; a single button needs none. At most four keys come
// back, which is what rowLayout has room for.
std::vector<std::string> EQTips::buttonKeys(int tid, bool worn) {
    const Item* const item = WorldData::getWorld_item(tid);
    if (!item) return {"sell"};
    const bool expired = EqComparison(tid) == 0;
    const UserUpgrade* const record = lookUp(user->upgradeMap, tid);
    // A negative limit in the record marks the item as permanent. Without a record it counts as
    // not permanent.
    const bool permanent = record && record->timeLimit < 0;
    switch (item->type) {
        case ItemType::kWeapon:
            if (worn)
                return permanent ? std::vector<std::string>{"upgrade"} : std::vector<std::string>{"aupgrade", "brenew"};
            // A permanent weapon has nothing to renew and is not offered for sale. For other
            // unworn weapons, expiry takes away wear and upgrade and leaves renew and sell.
            if (permanent) return {"aupgrade", "bwear"};
            if (!expired) return {"awear", "bupgrade", "crenew", "dsell"};
            return {"arenew", "bsell"};
        case ItemType::kCoat:
        case ItemType::kShoe:
        case ItemType::kOther2:
            // Unlike weapons, these types ignore the permanent flag. When worn and expired, only
            // renewing is left.
            if (worn)
                return expired ? std::vector<std::string>{"renew"} : std::vector<std::string>{"aupgrade", "brenew"};
            if (expired) return {"arenew", "bsell"};
            return {"awear", "bupgrade", "crenew", "dsell"};
        case ItemType::kHair:
        case ItemType::kFace:
        case ItemType::kOther1:
            // These types are not offered an upgrade in any state.
            if (worn) return {"renew"};
            if (expired) return {"arenew", "bsell"};
            return {"awear", "brenew", "csell"};
        case ItemType::kExperience:
        case ItemType::kGiftPack:
        case ItemType::kCoins:
        case ItemType::kDiamonds: return {"ause", "bsell"};
        // Without any key the row stays empty, and the close button is the menu's only entry.
        case ItemType::kOther3: return {};
        default:
            if (item->type >= ItemType::kBuff && item->type <= ItemType::kTicket) {
                return isUsable(tid) ? std::vector<std::string>{"ause", "bsell"} : std::vector<std::string>{"sell"};
            }
            return {"sell"};
    }
}

void EQTips::buttonRow(bool worn) {
    struct Choice {
        const char* word;
        const char* textKey;
        void (EQTips::*action)();
    };
    static constexpr std::array kChoices{Choice{"wear", "BAG_WEAR", &EQTips::menuTipsWearBack},
                                         Choice{"upgrade", "BAG_UPGRADE", &EQTips::menuTipsUpgradeBack},
                                         Choice{"renew", "BAG_RENEW", &EQTips::menuTipsRenewBack},
                                         Choice{"sell", "BAG_SELL", &EQTips::menuTipsSellBack},
                                         Choice{"use", "BAG_USE", &EQTips::menuTipsUseBack}};
    // Matches a key either to the whole word or to the word behind one letter: "aupgrade" has 8
    // characters, one more than "upgrade", and matches from its second character. A key that fits
    // no choice is skipped.
    for (const std::string& key : buttonKeys(tid_, worn)) {
        // A layout key is its button's word, behind a letter that fixes the order.
        const auto choice = std::ranges::find_if(kChoices, [&](const Choice& one) {
            const std::string_view word = one.word;
            return key == word || (key.size() == word.size() + 1 && std::string_view(key).substr(1) == word);
        });
        if (choice == kChoices.end()) continue;
        engine::MenuItem* const button = MutiLangUtil::getControlButton(
            langText(choice->textKey), FONT_A, kButtonSize, kButtonText, engine::kBlack, "button_1_112_70.png",
            "button_2_112_70.png", [this, action = choice->action] { (this->*action)(); });
        // Buttons that could not be created are left out, so the layout below is chosen by the
        // number that really exist.
        if (button) buttonRow_[key] = button;
    }
    tipsMenu_ = addChild(engine::Menu::create(), 5);
    tipsMenu_->setPosition({0, 0});
    const RowLayout layout = rowLayout(buttonRow_.size());
    const Vec2 centre = VisibleRect::center();
    int index = 0;
    for (auto& [key, button] : buttonRow_) {
        // With two buttons the offsets are -105 and 101. The index follows the order of
        // buttonRow_, which the keys' leading letters decide.
        button->setPosition({centre.x + layout.x0 + static_cast<float>(index++) * layout.step, centre.y + kButtonY});
        tipsMenu_->addChild(button.get(), 0);
    }
    if (close_) tipsMenu_->addChild(close_.get());
    driveByHand(tipsMenu_);
}

void EQTips::closeTip() {
    removeFromParent();
}

void EQTips::menuBagEnCloseBack() {
    startMusic(Sound::kClick);
    closeTip();
}

void EQTips::menuTipsWearBack() {
    // Without an owner the action is skipped and the tip simply closes; the other action callbacks
    // treat a null owner the same way.
    if (owner_) owner_->changeEuipment(tid_);
    closeTip();
}

void EQTips::menuTipsUseBack() {
    if (owner_) owner_->useItem(tid_, bagId_);
    // While the guide runs, the tip stays for its next hint.
    if (isFreshOver) closeTip();
}

void EQTips::menuTipsSellBack() {
    // Passes both the bag id and the item id, plus the stored count, so the sale dialog knows
    // which entry is meant.
    if (owner_) owner_->showSellDialog(bagId_, tid_, num_);
    closeTip();
}

void EQTips::menuTipsRenewBack() {
    if (owner_) owner_->showRenewDialog(tid_);
    closeTip();
}

void EQTips::menuTipsUpgradeBack() {
    // The owner removes the bag window, and the tip with it; nothing is freed before the frame ends.
    closeTip();
    if (owner_) owner_->showForge(tid_);
}
