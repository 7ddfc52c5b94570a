/*
 * Lets the player set up one campaign stage, with a difficulty, up to three skills and a weapon,
 * and then start it. init looks up the stage and the stars earned, which decide the difficulties
 * on offer, and each choice redraws just its part of the card. Skills go straight into the Room
 * globals, while the difficulty stays in selected_ until the start. startPveBattle checks level
 * and vim, then CampaignStart, which PveListLayer uses as well, waits for the battle connection,
 * fills in Room and changes the scene.
 */
#include "pve/PvePointLayer.h"

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/Room.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "room/RoomBtLayer.h"
#include "socket/ServerAddress.h"

namespace {

constexpr float kCloseScale = 0.6f;
constexpr engine::Size kStoryBox{380, 130};
constexpr engine::Vec2 kStoryAt{-225, 5};
constexpr engine::Vec2 kNameAt{-225, 95};
constexpr float kStorySize = 24;
constexpr engine::Color kStoryColor{166, 33, 215};
constexpr float kSlotsLeft = -330;
constexpr float kSlotsY = -205;
constexpr float kSlotStep = 152;
// Four frames a row centred in the card's prize panel: from 98 the fourth one stood over the card's edge.
constexpr float kRewardX = 83;
constexpr float kRewardY = 126;
constexpr float kRewardStepX = 110;
constexpr float kRewardStepY = 102;
constexpr int kRewardsPerRow = 4;
constexpr engine::Vec2 kCostAt{-330, -95};
constexpr engine::Vec2 kCostNumberAt{-230, -87};
constexpr engine::Vec2 kLevelNumberAt{-230, -132};
constexpr engine::Size kSmallDigit{18, 25};
constexpr engine::Vec2 kWeaponAt{150, -205};
constexpr engine::Vec2 kStartAt{345, -205};
constexpr engine::Color kPressedGrey{166, 166, 166};
constexpr float kDifficultyY = 218;
constexpr float kStarLift = 2;
constexpr float kStarGap = 1;
constexpr float kNameSize = 26;

// Loads the picture twice, because the two states need separate sprites: with a shared one the
// grey tint would show on the normal state too. Gives null if either is missing.
engine::MenuItem* greyPressedButton(const std::string& picture, engine::MenuCallback callback) {
    engine::Sprite* const normal = MutiLangUtil::getSpriteByLanguageType(picture);
    engine::Sprite* const pressed = MutiLangUtil::getSpriteByLanguageType(picture);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(kPressedGrey);
    return engine::MenuItem::create(normal, pressed, nullptr, std::move(callback));
}

/// A difficulty button's look: `count` stars, lit up to `earned`.
engine::Sprite* difficultyLook(const std::string& picture, int count, int earned, bool selected) {
    engine::Sprite* const look = engine::Sprite::create(picture);
    if (!look) return nullptr;
    for (int star = 0; star < count; ++star) {
        // The stars of one button are lit together or not at all: with 2 earned, the buttons for 1
        // and 2 are fully lit and the one for 3 has no lit star.
        engine::Sprite* const picture = engine::Sprite::create(earned >= count ? "pve_star_1.png" : "pve_star_2.png");
        if (!picture) break;
        const float step = picture->width() + kStarGap;
        // Half the distance between the outer stars is taken off, which centres the row: three
        // stars stand at -step, 0 and +step from the middle.
        const float first = look->width() / 2 - step * static_cast<float>(count - 1) / 2;
        picture->setPosition({first + step * static_cast<float>(star), look->height() / 2 + kStarLift});
        look->addChild(picture, 1);
    }
    if (selected) {
        if (engine::Sprite* const mark = engine::Sprite::create("pve_bt_selected.png")) {
            mark->setPosition(look->size().center());
            look->addChild(mark, 2);
        }
    }
    return look;
}

}  // namespace

PvePointLayer::PvePointLayer(int stageId) : ModalLayer({.priority = RoomTools::kWindowPriority}), stageId_(stageId) {}

bool PvePointLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    engine::Sprite* const back = addChild(engine::Sprite::create("pve_point_bg.png"));
    if (back) back->setPosition(centre);
    stage_ = WorldData::getWorld_fuben(stageId_);
    const auto progress = user->fubenMap.find(stageId_);
    // No entry counts as zero stars, which opens difficulty 1 alone.
    stars_ = progress == user->fubenMap.end() ? 0 : progress->second.s;
    menu_ = addChild(engine::Menu::create(), 3);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("close_11.png", "close_21.png", [this] { close(); }))) {
        closer->setScale(kCloseScale);
        const engine::Vec2 corner = back ? centre + back->size().center() : VisibleRect::rightTop();
        // The factor comes to 0.4, so the button's centre lies 0.4 of its width and height in from
        // the card's corner, or from the screen's corner if the card's picture is missing.
        closer->setPosition(corner - engine::Vec2{closer->width(), closer->height()} * (kCloseScale * 2 / 3));
    }
    driveByHand(menu_);
    // An unknown stage id still gives a window, but one with only its background and close button.
    if (!stage_) return true;
    // Must come before showFubenreward below, because it sets selected_.
    createPointSelectButton();
    engine::Label* const name = addChild(engine::Label::create(stage_->name, kNameSize), 2);
    name->setOutline(2, engine::kBlack);
    name->setPosition(centre + kNameAt);
    engine::Label* const story = addChild(
        engine::Label::create(stage_->content, kStorySize, kStoryBox, engine::HAlign::Center, engine::VAlign::Top), 2);
    story->setColor(kStoryColor);
    story->setPosition(centre + kStoryAt);
    for (int slot = 1; slot <= 3; ++slot) {
        if (engine::MenuItem* const button = menu_->addChild(
                engine::MenuItem::create("pve_skill_bt.png", "pve_skill_bt.png", [this, slot] { showSkill(slot); }), 0,
                slot)) {
            button->setPosition(centre + engine::Vec2{kSlotsLeft + kSlotStep * static_cast<float>(slot - 1), kSlotsY});
            slots_[slot] = button;
        }
    }
    // The slots are drawn empty, so the picks held in Room are cleared to match; getSelectedSkill
    // relies on the two agreeing.
    Room::clearSkills();
    showFubenreward(selected_);
    if (engine::Sprite* const labels = addChild(MutiLangUtil::getSpriteByLanguageType("pve_point_cost"), 2)) {
        labels->setPosition(centre + kCostAt);
    }
    if (engine::DigitLabel* const cost =
            addChild(engine::DigitLabel::create(std::to_string(stage_->vim), "num9.png", kSmallDigit), 3)) {
        cost->setPosition(centre + kCostNumberAt);
    }
    if (engine::DigitLabel* const level =
            addChild(engine::DigitLabel::create(std::to_string(stage_->level), "num10.png", kSmallDigit), 3)) {
        level->setPosition(centre + kLevelNumberAt);
    }
    engine::Sprite* const weaponPressed = engine::Sprite::create("pve_point_weapon_bt.png");
    if (weaponPressed) weaponPressed->setColor(kPressedGrey);
    weapon_ = menu_->addChild(engine::MenuItem::create(engine::Sprite::create("pve_point_weapon_bt.png"), weaponPressed,
                                                       nullptr, [this] { showWeaponChoose(); }));
    if (weapon_) {
        weapon_->setPosition(centre + kWeaponAt);
        // The picker's callback also serves to draw the weapon the player has now.
        getWeaponChooseCallBack(user->getWeapon());
    }
    if (engine::MenuItem* const start =
            menu_->addChild(greyPressedButton("pve_point_start_bt", [this] { startPveBattle(); }))) {
        start->setPosition(centre + kStartAt);
    }
    return true;
}

void PvePointLayer::createPointSelectButton() {
    const engine::Vec2 centre = VisibleRect::center();
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        // Each difficulty needs the stars of the one below it: with 0 stars only 1 is open, with 1
        // star 1 and 2 are, with 2 or more all three.
        const bool selectable = stars_ >= difficulty - 1;
        const std::string picture = selectable ? "pve_point_select_bt_1.png" : "pve_point_select_bt_2.png";
        engine::Sprite* const normal = difficultyLook(picture, difficulty, stars_, false);
        if (!normal) continue;
        // Offsets of -1, 0 and +1 widths set the three side by side about the middle.
        const engine::Vec2 at =
            centre + engine::Vec2{normal->width() * static_cast<float>(difficulty - 2), kDifficultyY};
        // A locked difficulty is a plain sprite outside the menu, so it cannot be tapped, and it
        // gets no button in difficulties_.
        if (!selectable) {
            normal->setPosition(at);
            addChild(normal, 2);
            continue;
        }
        engine::MenuItem* const button =
            menu_->addChild(engine::MenuItem::create(normal, difficultyLook(picture, difficulty, stars_, true), nullptr,
                                                     [this, difficulty] { selectPointFun(difficulty); }),
                            0, difficulty);
        button->setPosition(at);
        difficulties_[difficulty] = button;
    }
    selected_ = highestDifficulty(stars_);
    // The entry is null if that button could not be built, hence the test here and in
    // selectPointFun.
    if (engine::MenuItem* const chosen = difficulties_[selected_]) chosen->setSelected(true);
}

void PvePointLayer::selectPointFun(int difficulty) {
    if (difficulty != selected_) {
        selected_ = difficulty;
        showFubenreward(difficulty);
    }
    // Runs even when the difficulty has not changed, so a repeated tap still leaves just the
    // chosen button marked.
    for (const auto& [level, button] : difficulties_) {
        if (button) button->setSelected(level == selected_);
    }
}

void PvePointLayer::showFubenreward(int difficulty) {
    // The frames and icons hang on one node under kRewardsTag, so removing it clears the previous
    // difficulty's rewards in one step; without this they would pile up.
    removeChildByTag(kRewardsTag);
    engine::Node* const panel = addChild(engine::Node::create(), 2, kRewardsTag);
    const std::vector<DBFuBenReward> rewards = WorldData::getWorld_fubenreward(stageId_, difficulty, user->getSex());
    const engine::Vec2 centre = VisibleRect::center();
    for (std::size_t index = 0; index < rewards.size() && index < kMostRewards; ++index) {
        // Index 5 falls in column 1 of row 1, at 83 + 110 = 193 and 126 - 102 = 24 from the
        // centre.
        const engine::Vec2 at =
            centre + engine::Vec2{kRewardX + kRewardStepX * static_cast<float>(index % kRewardsPerRow),
                                  kRewardY - kRewardStepY * static_cast<float>(index / kRewardsPerRow)};
        if (engine::Sprite* const frame = panel->addChild(engine::Sprite::create("pve_reward_bg.png"))) {
            frame->setPosition(at);
        }
        if (engine::Sprite* const icon =
                panel->addChild(engine::Sprite::create(formatText("eqs%d.png", rewards[index].tid)), 1)) {
            icon->setPosition(at);
        }
    }
}

void PvePointLayer::showSkill(int slot) {
    startMusic(Sound::kClick);
    // Noted before the picker opens, because getSelectedSkill learns from it which slot the answer
    // is for.
    fillingSlot_ = slot;
    SkillSelectLayer* const picker = addChild(
        SkillSelectLayer::create(this, [this](SkillSelectLayer& chosen) { getSelectedSkill(chosen.getSkill()); }), 10);
    // The help step is checked only for the first slot, and only while isFreshOver is not set.
    if (!isFreshOver && slot == 1) FreshHelp::checkComplete(this, "pve-selectSkill", picker, "skill-select", false);
}

// Keeps a skill in one slot at most. If slot 1 holds skill 4 and 4 is picked for slot 2, slot 1 is
// emptied and slot 2 takes it. Picking 4 for slot 2 once more empties that slot, so a repeated
// pick works as a switch.
void PvePointLayer::getSelectedSkill(int skill) {
    int* const globals[] = {&Room::SKILL_1, &Room::SKILL_2, &Room::SKILL_3};
    for (int slot = 1; slot <= 3; ++slot) {
        if (*globals[slot - 1] != skill) continue;
        if (engine::MenuItem* const button = slots_[slot]) button->removeChildByTag(kSkillPictureTag);
        *globals[slot - 1] = Room::kNoSkill;
        // Stopping here misses no later slot, since a skill does not sit in two.
        if (slot == fillingSlot_) return;
    }
    engine::MenuItem* const button = slots_[fillingSlot_];
    if (!button) return;
    // The slot may still show a different skill, whose picture has to go or the two would overlap.
    button->removeChildByTag(kSkillPictureTag);
    if (engine::Sprite* const picture = engine::Sprite::create(formatText("room_skill%d.png", skill))) {
        picture->setPosition(button->size().center());
        button->addChild(picture, 1, kSkillPictureTag);
    }
    *globals[fillingSlot_ - 1] = skill;
}

void PvePointLayer::showWeaponChoose() {
    startMusic(Sound::kClick);
    addChild(WeaponChooseLayer::create(
                 this, [this](WeaponChooseLayer& chosen) { getWeaponChooseCallBack(chosen.getChangeWeaponId()); }),
             10);
}

// Only redraws the icon; the weapon id is not stored here.
void PvePointLayer::getWeaponChooseCallBack(int weapon) {
    if (!weapon_) return;
    weapon_->removeChildByTag(kWeaponPictureTag);
    if (engine::Sprite* const icon = engine::Sprite::create(formatText("eqs%d.png", weapon))) {
        icon->setPosition(weapon_->size().center());
        weapon_->addChild(icon, 1, kWeaponPictureTag);
    }
}

void PvePointLayer::startPveBattle() {
    startMusic(Sound::kClick);
    if (!stage_) return;
    // Level is checked before vim, so a player short of both is told about the level. Meeting a
    // figure exactly is enough: a stage of level 10 opens at level 10. Vim is compared here, not
    // spent.
    if (user->getLevel() < stage_->level) {
        DialogUtils::showErrorDialog(parent(), langText("ERROR_NOT_ENOUGH_LEVEL"));
        return;
    }
    if (user->getVim() < stage_->vim) {
        DialogUtils::showErrorDialog(parent(), langText("ERROR_NOT_ENOUGH_VIM"));
        return;
    }
    start_.start(*stage_, selected_, "PvePointLayer::startPveBattle");
}

void CampaignStart::start(const DBFuBen& stage, int difficulty, const char* who) {
    if (RoomTools::isConnected()) RoomTools::stopConnection(who);
    // The battle address is set before the wait begins, so that the connection is made with the
    // area's own address. If areaRegin is not in AreaMap, the address stays as it was.
    if (const Area* const area = lookUp(AreaMap, areaRegin)) setAreaAddresses({.battle = area->addB});
    // These values are copied because the callback can run after this function has returned, when
    // stage and who may no longer be valid.
    const int fid = stage.fid;
    const int mapId = stage.map_id;
    const std::string name = who;
    wait_.start([this, fid, mapId, difficulty, name](bool ok) {
        engine::log(formatText("[%s]isBattleConnect->%d", name, ok ? 1 : 0));
        // A failed connection shows an error on the owner and leaves the Room globals below
        // unwritten.
        if (!ok) return RoomTools::showError(&owner_, status::kConnectionFailed);
        FreshHelp::checkComplete(&owner_, "pve-start", nullptr, "", true);
        // Room carries the choices over to the next scene, so they are all written before
        // replaceByHandOver.
        Room::BATTLE_TYPE = Room::kCampaign;
        Room::WHERE = Room::kIntoBattle;
        Room::MAP_ID = mapId;
        Room::PVE_ID = fid;
        // Zero means that the caller has no difficulty to set, as in PveListLayer, and the earlier
        // value stays.
        if (difficulty > 0) Room::PVE_LEVEL = difficulty;
        RoomTools::replaceByHandOver();
    });
}

// Closing undoes nothing: skills picked so far stay in Room.
void PvePointLayer::close() {
    startMusic(Sound::kClick);
    removeFromParent();
}
