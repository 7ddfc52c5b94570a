/*
 * Draws another player's card in two steps: init builds the shade, the card picture and the close
 * button, and initRoleTips then lays the player's data over the picture. Call initRoleTips once
 * per layer, since each call adds a new set of children. Everything it adds hangs on card_, so
 * positions are measured on the card and not on the screen, and across mostly from the card's
 * middle. The layer stores no reference to the RoleInfo.
 */
#include "friend/RoleTips.h"

#include <algorithm>
#include <tuple>

#include "common/EqUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/RoleViewSprite.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "friend/RoleInfo.h"
#include "protocol/Format.h"

namespace {

constexpr int kCardPriority = -148;
constexpr int kShadeOpacity = 200;
constexpr engine::Vec2 kCloseAt{457, 587};
// On the name plate, between the badge and the plate's end, on one line shrunk to fit: wrapped in the middle of
// the plate, a long name ran into the badge.
constexpr engine::Vec2 kNameAt{303, 566};
constexpr float kLongestName = 226;
constexpr engine::Vec2 kBadgeAt{155, 565};
constexpr engine::Color kLevelColour{255, 248, 170};
constexpr engine::Color kPowerColour{0, 255, 6};
constexpr engine::Color kCaptionColour{93, 203, 210};
constexpr engine::Color kValueColour{222, 231, 131};
constexpr int kTopTableLevel = 50;
constexpr float kNearlyFull = 99.99f;
constexpr float kBarSeconds = 1;

// One place for an item: dx runs from the card's middle, y from its lower edge, empty names the
// picture for a bare place, and framed asks for the background of setTopEqLevelBG.
struct Slot {
    float dx;
    float y;
    const char* empty;
    bool framed;
};

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Size box,
                       engine::Color colour, engine::Vec2 at) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, size, box, engine::HAlign::Center, engine::VAlign::Center));
    label->setColor(colour);
    label->setPosition(at);
    return label;
}

}  // namespace

RoleTips::RoleTips() : ModalLayer({.priority = kCardPriority}) {}

bool RoleTips::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    card_ = addChild(engine::Sprite::create("role_tips.png"));
    if (!card_) return true;
    card_->setPosition(VisibleRect::center());
    engine::Menu* const menu = card_->addChild(engine::Menu::create());
    menu->setPosition({0, 0});
    if (engine::MenuItem* const close =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { menuCloseBack(); }))) {
        close->setPosition(kCloseAt);
    }
    driveByHand(menu);
    return true;
}

void RoleTips::menuCloseBack() {
    removeFromParent();
}

void RoleTips::initRoleTips(const RoleInfo& card) {
    // init leaves card_ null when the picture cannot be made, and there is then nothing to draw
    // on.
    if (!card_) return;
    const float w = card_->width();
    engine::Node* const on = card_;
    addText(on, card.nickname, 40, {}, engine::kBlack, kNameAt)->setMaxWidth(kLongestName);

    // Colours 2 and 3 are blue and red, any other value is green. The number in the file name is
    // the rank plus 1: colour 2 with rank 0 gives militaryrank_blue_b1.png.
    const char* colour = card.badgeColour == 2 ? "blue" : card.badgeColour == 3 ? "red" : "green";
    if (engine::Sprite* const badge =
            on->addChild(engine::Sprite::create(formatText("militaryrank_%s_b%d.png", colour, card.militaryRank + 1))))
        badge->setPosition(kBadgeAt);

    addText(on, formatText("%d ", card.level), 30, {}, kLevelColour, {w / 2 - 56, 172});
    int need = 0;
    // These starting values stand from level 50 on. The percentage also stands when the row is
    // missing or asks for 0 exp, which keeps the division below from meeting a zero.
    float percent = kNearlyFull;
    if (card.level < kTopTableLevel) {
        const DBUpgradeUser* row = WorldData::getWorld_upgradeUser(card.level);
        need = row ? row->exp : 0;
        // With 300 exp of 1200 the bar runs to 25; exp beyond the need stops at 99.99.
        if (need > 0) percent = std::min(kNearlyFull, 100.0f * static_cast<float>(card.exp) / need);
    }
    const engine::Vec2 barAt{w / 2 + 50, 166};
    if (engine::Sprite* const back = on->addChild(engine::Sprite::create("bag_exp_bg.png"))) back->setPosition(barAt);
    if (engine::ProgressBar* const bar = on->addChild(engine::ProgressBar::create("bag_exp.png"))) {
        bar->setPosition(barAt);
        bar->setPercentage(0);
        bar->runAction(engine::act::progressTo(kBarSeconds, percent));
    }
    addText(on, formatText("%d/%d", card.exp, need), 22, {}, kLevelColour, barAt);

    const std::tuple<const char*, float, float, engine::Color> captions[] = {
        {"UPGRADE_POWER", -136, 116, kPowerColour}, {"UPGRADE_AP", -136, 80, kCaptionColour},
        {"UPGRADE_VIT", -136, 44, kCaptionColour},  {"UPGRADE_HP", 72, 116, kCaptionColour},
        {"UPGRADE_DP", 72, 80, kCaptionColour},     {"UPGRADE_CP", 72, 44, kCaptionColour},
    };
    for (const auto& [key, dx, y, tint] : captions) {
        MutiLangUtil::addControlLabel(key, FONT_A, std::string_view(key) == "UPGRADE_POWER" ? 13 : 12, tint,
                                      engine::kBlack, on, {w / 2 + dx, y});
    }
    // Each value sits about 100 to the right of its caption above: the caption at -136 belongs to
    // the value at -36, the one at 72 to the value at 170. A caption moved alone would lose its
    // number.
    const std::tuple<int, float, float> values[] = {
        {card.ap, -36, 80}, {card.vimLimit, -36, 44}, {card.hp, 170, 116}, {card.dp, 170, 80}, {card.cp, 170, 44},
    };
    for (const auto& [value, dx, y] : values)
        addText(on, formatText("%d ", value), 24, {100, 30}, kValueColour, {w / 2 + dx, y});
    // Recomputed with the formula that the RoleInfo constructor uses; card.hp already includes the
    // level's hit points.
    addText(on, formatText("%d ", combatPower(card.ap, card.dp, card.cp, card.hp)), 32, {100, 35}, kPowerColour,
            {w / 2 - 36, 116});

    // other2 and other3 have no place here and are passed only to the figure. The last two places
    // carry tid 0, so they get their placeholder pictures every time.
    const std::pair<int, Slot> slots[] = {
        {card.weapon, {-177, 480, "empty1.png", true}}, {card.coat, {-177, 390, "empty2.png", true}},
        {card.shoe, {-177, 300, "empty3.png", true}},   {card.hair, {185, 480, "empty4.png", false}},
        {card.face, {185, 385, "empty5.png", false}},   {card.other1, {185, 298, "empty6.png", false}},
        {0, {-177, 207, "empty18.png", false}},         {0, {185, 207, "empty19.png", false}},
    };
    for (const auto& [tid, slot] : slots) {
        engine::Sprite* icon = tid > 0 ? getEqSprite(tid) : nullptr;
        // The background goes on before the fallback below, so that a placeholder picture never
        // gets one.
        if (icon && slot.framed) EqUtils::setTopEqLevelBG(card.upgradeMap, icon, tid);
        if (!icon) icon = engine::Sprite::create(slot.empty);
        if (!icon) continue;
        on->addChild(icon);
        icon->setPosition({w / 2 + slot.dx, slot.y});
    }
    if (card.vip > 0) {
        const std::string badge = formatText("vip_info_v%d.png", card.vip);
        // Without a picture for this vip number the badge is left out.
        if (engine::files::exists(badge)) {
            if (engine::Sprite* const vip = on->addChild(engine::Sprite::create(badge)))
                vip->setPosition({w / 2 - 110, 480});
        }
    }
    if (RoleViewSprite* const figure =
            on->addChild(RoleViewSprite::initRoleSprite(card.sex, card.weapon, card.hair, card.face, card.coat,
                                                        card.shoe, card.other1, card.other2, card.other3))) {
        figure->setPosition({w / 2 - 8, 350});
    }
}
