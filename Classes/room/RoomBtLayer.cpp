/*
 * Runs the room's bottom bar and the pickers for skills and weapons that open over it. The bar
 * keeps its choices in Room, not in itself: the skills in SKILL_1 to SKILL_3 and the map in
 * MAP_ID, with the pictures as a mere view of them. The skill picker reaches the bar through its
 * parent and calls chooseSkill, which also closes the picker. The weapon picker asks the server
 * first and changes the user's data only after an ok reply. SkillSelectLayer and WeaponChooseLayer
 * reuse the two pickers but report the choice to their opener through a callback.
 */
#include "room/RoomBtLayer.h"

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomMapLayer.h"
#include "room/RoomTools.h"
#include "room/RoomUser.h"
#include "socket/HttpPostJsonObject.h"

namespace {

constexpr engine::Vec2 kWeaponAt{398, -198};
constexpr engine::Vec2 kExitAt{398, -274};
constexpr float kSlotX[] = {-78, 15, 108};
constexpr float kSlotY = -245;
constexpr float kSlotPictureX[] = {-78, 15, 107};
constexpr float kSlotPictureY = -248;
// Indexed by slot - 1, and not in rising order: slot 2 has 998 and slot 3 has 997. chooseSkill
// finds the old picture by these tags, and 999 next to them is taken by the map picture.
constexpr int kSlotPictureTags[] = {996, 998, 997};
constexpr engine::Vec2 kMapAt{-258, -236};
constexpr float kButtonSize = 12;
constexpr engine::Color kExitColor{65, 214, 255};
constexpr int kPickerZ = 300;
constexpr int kMapPickerZ = 200;
constexpr int kPictureZ = 100;
// Skills are numbered 0 to 4, and kSkillRowY needs one entry for each of them.
constexpr int kSkills = 5;
constexpr int kDoubleShot = 3;
constexpr int kPickerAlpha = 130;

// The skill picker.
constexpr engine::Vec2 kSkillBackAt{10, 0};
constexpr float kSkillRowX = 10;
constexpr float kSkillRowY[] = {160, 74, -12, -98, -184};
constexpr engine::Vec2 kSkillCloseAt{180, 230};
constexpr float kSkillPictureX = -122;
constexpr float kSkillPictureTop = 161;
constexpr float kSkillTextX = 56;
// On the row's middle: a text of two lines would hang out of its row from 11 px lower.
constexpr float kSkillTextTop = 160;
// The entries of kSkillRowY lie the same 86 apart (160, 74, -12 and so on), so a change to one has
// to be made to the other or pictures and texts drift off their rows.
constexpr float kSkillStep = 86;
constexpr engine::Size kSkillTextBox{240, 80};
constexpr float kSkillTextSize = 22;

// The weapon picker.
constexpr engine::Vec2 kWeaponCloseAt{290, 130};
constexpr float kRowLabelX = -212;
constexpr float kRowLabelY[] = {66, -16, -102};
constexpr float kRowLabelSize = 28;
constexpr engine::Color kRowLabelColor{253, 255, 76};
/// Screen heights from the bottom, and the columns.
constexpr float kWeaponRowFromBottom[] = {220, 312, 404};
constexpr float kWeaponColumn[] = {-88, 4, 96, 188};
constexpr engine::Color kGrey{100, 100, 100};
constexpr int kUnownedOpacity = 110;
constexpr int kIconTagBase = 10000;
constexpr int kOwnedBagSlots = 199;
constexpr float kWeaponTimeout = 30;
constexpr float kAnswerDelay = 0.1f;

engine::Vec2 centre() {
    return VisibleRect::center();
}

// Climbs from the parent to the nearest ancestor that holds the bar or the single room layer, or
// else to the topmost node. The result is null only for a null node or one without a parent, so a
// picker has to call this while it is still attached.
engine::Node* roomScene(const engine::Node* node) {
    for (engine::Node* up = node ? node->parent() : nullptr; up; up = up->parent()) {
        if (!up->parent()) return up;
        if (up->childByTag<engine::Node>(Room::TAG_ROOM_BT) || up->childByTag<engine::Node>(Room::TAG_ROOM_SINGLE)) {
            return up;
        }
    }
    return nullptr;
}

/// Row and column of a standard weapon: 1 to 3 on the bottom row, 4 to 6 above, 7 to 10 on top.
engine::Vec2 weaponPlace(int tid) {
    // Tid 8 gives row 2 and column 8 - 7 = 1, so it stands 4 right of the centre and 404 above the
    // bottom edge. Valid for 1 to 10 only: 0 would give column -1 and 11 column 4, both outside
    // kWeaponColumn.
    const int row = tid <= 3 ? 0 : tid <= 6 ? 1 : 2;
    const int column = tid <= 3 ? tid - 1 : tid <= 6 ? tid - 4 : tid - 7;
    const engine::Rect visible = VisibleRect::getVisibleRect();
    return {centre().x + kWeaponColumn[column], visible.origin().y + kWeaponRowFromBottom[row]};
}

}  // namespace

bool RoomBtLayer::init() {
    // Clean slots: the choices of a closed bar or pop-up do not go into battle unseen.
    Room::clearSkills();
    menu_ = addChild(engine::Menu::create());
    menu_->setPosition({0, 0});
    weapon_ = menu_->addChild(MutiLangUtil::getControlButton(
        langText("T_WEAPON"), FONT_A, kButtonSize, engine::kWhite, engine::kBlack, "room_bt_weapon2.png",
        "room_bt_weapon1.png", "room_bt_weapon1.png", [this] { showWeapon(); }));
    if (weapon_) weapon_->setPosition(centre() + kWeaponAt);
    exit_ = menu_->addChild(MutiLangUtil::getControlButton(langText("T_EXIT"), FONT_A, kButtonSize, kExitColor,
                                                           engine::kBlack, "button_1_154_72.png", "button_2_154_72.png",
                                                           [this] { deleteRoom(); }));
    if (exit_) exit_->setPosition(centre() + kExitAt);
    // Slots count from 1 here and in chooseSkill, the position arrays from 0. The number is
    // captured by value, so each button keeps its own.
    for (int slot = 1; slot <= 3; ++slot) {
        if (engine::MenuItem* const button = menu_->addChild(
                engine::MenuItem::create("room_skill_bg2.png", "room_skill_bg2.png", [this, slot] { showSkill(slot); }),
                0, slot)) {
            button->setPosition(centre() + engine::Vec2{kSlotX[slot - 1], kSlotY});
        }
    }
    // Only the free room has a map button. createMaps then draws the map that Room already holds
    // and writes the same id back.
    if (Room::BATTLE_TYPE == Room::kFreeRoom) {
        if (engine::MenuItem* const maps =
                menu_->addChild(engine::MenuItem::create("room_map0.png", "room_map0.png", [this] { showMaps(); }))) {
            maps->setPosition(centre() + kMapAt);
        }
        createMaps(Room::MAP_ID);
    }
    return true;
}

void RoomBtLayer::setButtonsEnabled(bool enabled) {
    // Covers the weapon and exit buttons only; the skill slots and the map button keep working
    // while these two are off.
    for (engine::MenuItem* button : {weapon_, exit_}) {
        if (button) button->setEnabled(enabled);
    }
}

void RoomBtLayer::disableBts() {
    setButtonsEnabled(false);
}

void RoomBtLayer::enableBts() {
    setButtonsEnabled(true);
}

void RoomBtLayer::showWeapon() {
    startMusic(Sound::kClick);
    addChild(RoomWeaponLayer::create(), kPickerZ);
}

void RoomBtLayer::deleteRoom() {
    startMusic(Sound::kClick);
    if (RoomTools::isConnected()) RoomTools::stopConnection("RoomBtLayer::deleteRoom");
    startBackGroudMusic(Music::kLobby);
    // The skills live in Room and would otherwise outlast this bar. Changing to the lobby comes
    // last, once the connection, the music and the choices are settled.
    Room::clearSkills();
    RoomTools::replaceByLobby();
}

void RoomBtLayer::showSkill(int slot) {
    startMusic(Sound::kClick);
    RoomSkillLayer* const picker = addChild(RoomSkillLayer::create(), kPickerZ);
    // Held weakly because the picker can also close itself with its own button; chooseSkill then
    // finds null and has nothing to remove.
    skillLayer = engine::Weak<RoomSkillLayer>(picker);
    // create() draws only the frame and the rows. This call tells the picker its slot and adds the
    // skill pictures and texts.
    picker->initWithLoc(slot);
    if (engine::Node* const scene = roomScene(this)) {
        FreshHelp::checkComplete(scene, "singleRoom-carryOnBag1", picker, "roomBtLayer-chooseDoubleShot", false);
    }
}

void RoomBtLayer::showMaps() {
    // For anyone but the host the touch does nothing; their picture changes through
    // showChangeMaps.
    if (!Room::isHost) return;
    startMusic(Sound::kClick);
    addChild(RoomMapLayer::create(), kMapPickerZ, kMapPickerTag);
}

void RoomBtLayer::chooseSkill(int slot, int skill) {
    // Any slot other than 2 or 3 counts as the first.
    const int index = slot == 2 ? 1 : slot == 3 ? 2 : 0;
    // The tutorial moves on only when the double shot goes into the first slot.
    if (index == 0 && skill == kDoubleShot) {
        FreshHelp::checkComplete(this, "roomBtLayer-chooseDoubleShot", roomScene(this), "singleRoom-start", false);
    }
    // The old picture goes before a new one takes the same tag. For -1 nothing is added
    // afterwards, which leaves the slot empty, and the -1 is still stored in Room.
    removeChildByTag(kSlotPictureTags[index]);
    (index == 0 ? Room::SKILL_1 : index == 1 ? Room::SKILL_2 : Room::SKILL_3) = skill;
    if (skill >= 0) {
        if (engine::Sprite* const picture = addChild(engine::Sprite::create(formatText("room_skill%d.png", skill)),
                                                     kPictureZ, kSlotPictureTags[index])) {
            picture->setPosition(centre() + engine::Vec2{kSlotPictureX[index], kSlotPictureY});
        }
    }
    // When the choice came from the picker itself, this removes it while its onChosen is still
    // running, so onChosen must not touch its own members after calling chooseSkill.
    if (RoomSkillLayer* const picker = skillLayer.get()) picker->removeFromParent();
}

void RoomBtLayer::showChangeMaps(const Json::Value& data) {
    createMaps(json::getInt(data, "m"));
}

void RoomBtLayer::createMaps(int mapId) {
    // Removed in any case, so a map without a picture leaves the button bare instead of showing
    // the previous map.
    removeChildByTag(kMapPictureTag);
    // A map newer than this device has no picture until it is fetched.
    const std::string name = formatText("room_map%d.png", mapId);
    if (engine::Sprite* const picture =
            engine::files::exists(name) ? addChild(engine::Sprite::create(name), kPictureZ, kMapPictureTag) : nullptr) {
        picture->setPosition(centre() + kMapAt);
    }
    // Stored even when no picture was found: the choice of map does not depend on what could be
    // drawn.
    Room::MAP_ID = mapId;
}

RoomSkillLayer::RoomSkillLayer() : ModalLayer({.priority = RoomTools::kPickerPriority}) {}

bool RoomSkillLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kPickerAlpha), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_skill_bg.png"))) {
        back->setPosition(centre() + kSkillBackAt);
    }
    engine::Menu* const menu = addChild(engine::Menu::create(), 1);
    menu->setPosition({0, 0});
    for (int skill = 0; skill < kSkills; ++skill) {
        if (engine::MenuItem* const row =
                menu->addChild(engine::MenuItem::create("room_skill_list.png", "room_skill_list2.png",
                                                        [this, skill] { chooseSk(skill); }),
                               0, skill)) {
            row->setPosition(centre() + engine::Vec2{kSkillRowX, kSkillRowY[skill]});
        }
    }
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("room_map_x.png", "room_map_x.png", [this] { close(); }))) {
        closer->setPosition(centre() + kSkillCloseAt);
    }
    driveByHand(menu);
    return true;
}

// Picture names count from 0 and text keys from 1, so skill 2 shows room_skill2.png beside
// ROOM_SKILL3. Its step is 86 * 2 = 172, which puts the picture at 161 - 172 = -11, next to its
// row at -12. Call it once per picker, since it adds its children anew each time.
void RoomSkillLayer::initWithLoc(int slot) {
    slot_ = slot;
    for (int skill = 0; skill < kSkills; ++skill) {
        const float step = kSkillStep * static_cast<float>(skill);
        if (engine::Sprite* const picture =
                addChild(engine::Sprite::create(formatText("room_skill%d.png", skill)), 2)) {
            picture->setPosition(centre() + engine::Vec2{kSkillPictureX, kSkillPictureTop - step});
        }
        engine::Label* const text =
            addChild(engine::Label::create(langText(formatText("ROOM_SKILL%d", skill + 1)), kSkillTextSize,
                                           kSkillTextBox, engine::HAlign::Left, engine::VAlign::Center),
                     2);
        text->setColor(engine::kBlack);
        text->setPosition(centre() + engine::Vec2{kSkillTextX, kSkillTextTop - step});
    }
}

void RoomSkillLayer::chooseSk(int skill) {
    onChosen(skill);
}

void RoomSkillLayer::onChosen(int skill) {
    // Works only as a direct child of the bar. Under another parent the touch is ignored and the
    // picker stays open, which is why SkillSelectLayer overrides this method.
    auto* const bar = dynamic_cast<RoomBtLayer*>(parent());
    if (!bar) return;
    // A skill stands in one slot at most: choosing it again empties its slot.
    if (skill == Room::SKILL_1) {
        // With skill 3 in slot 1, choosing 3 from slot 2's picker empties slot 1 and leaves slot 2
        // as it was; moving the skill takes a second choice.
        bar->chooseSkill(1, Room::kNoSkill);
    } else if (skill == Room::SKILL_2) {
        bar->chooseSkill(2, Room::kNoSkill);
    } else if (skill == Room::SKILL_3) {
        bar->chooseSkill(3, Room::kNoSkill);
    } else {
        bar->chooseSkill(slot_, skill);
    }
}

void RoomSkillLayer::close() {
    removeFromParent();
}

RoomWeaponLayer::RoomWeaponLayer() : ModalLayer({.priority = RoomTools::kPickerPriority}) {}

bool RoomWeaponLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kPickerAlpha), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_weapon_bg.png")))
        back->setPosition(centre());
    menu_ = addChild(engine::Menu::create(), 1);
    engine::Menu* const menu = menu_;
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("room_map_x.png", "room_map_x.png", [this] { close(); }))) {
        closer->setPosition(centre() + kWeaponCloseAt);
    }
    for (int row = 0; row < 3; ++row) {
        engine::Label* const label =
            addChild(engine::Label::create(langText(formatText("ROOM_WEAPON%d", row + 1)), kRowLabelSize), 2);
        label->setColor(kRowLabelColor);
        label->setOutline(1, engine::kBlack);
        // kRowLabelY runs from the top down while weaponPlace counts its rows from the bottom, so
        // ROOM_WEAPON1 stands beside weapons 7 to 10.
        label->setPosition(centre() + engine::Vec2{kRowLabelX, kRowLabelY[row]});
    }
    for (int tid = kFirstWeapon; tid <= kLastWeapon; ++tid) {
        // The tid is also the button's tag, and the icon's tag is 10000 above it; chooseWeapon
        // finds both again that way.
        engine::MenuItem* const button = menu->addChild(
            engine::MenuItem::create("room_skill_bg4.png", "room_skill_bg4.png", [this, tid] { chooseWeapon(tid); }), 0,
            tid);
        if (!button) continue;
        button->setPosition(weaponPlace(tid));
        engine::Sprite* const icon =
            button->addChild(engine::Sprite::create(formatText("eqs%d.png", tid)), 1, kIconTagBase + tid);
        if (!icon) continue;
        icon->setPosition(button->size().center());
        // The worn weapon counts as owned without a look at the bag. Any other needs a bag slot
        // numbered up to 199, an entry in upgradeMap and a nonzero EqComparison.
        bool owned = tid == user->getWeapon();
        for (const auto& [bagId, slot] : user->bagMap) {
            if (slot.tid == tid && bagId <= kOwnedBagSlots && user->upgradeMap.contains(tid) &&
                EqComparison(tid) != 0) {
                owned = true;
            }
        }
        // The colour is more than looks: chooseWeapon takes a white icon to mean an owned weapon,
        // so another tint here would make the weapon impossible to choose.
        icon->setColor(owned ? engine::kWhite : kGrey);
        if (!owned) icon->setOpacity(kUnownedOpacity);
    }
    driveByHand(menu);
    return true;
}

void RoomWeaponLayer::chooseWeapon(int tid) {
    const engine::MenuItem* const button = menu_ ? menu_->childByTag<engine::MenuItem>(tid) : nullptr;
    const engine::Node* const icon = button ? button->childByTag<engine::Node>(kIconTagBase + tid) : nullptr;
    if (!icon || icon->color() != engine::kWhite) return;
    // Wearing the worn weapon again changes nothing: no request, and no copy of it in a slot that does not exist.
    if (tid == user->getWeapon()) return close();
    changeEuipment(tid);
}

void RoomWeaponLayer::changeEuipment(int tid) {
    // The icons were coloured when the picker opened, so the upgrade entry is looked up again
    // here. Without one, or with a time limit of 0, nothing is sent and the picker stays open.
    const auto upgrade = user->upgradeMap.find(tid);
    if (upgrade == user->upgradeMap.end() || upgrade->second.timeLimit == 0) return;
    request_.send(HttpServer::Hall, "/hall/changeEuipment.do", {{"tid", tid}},
                  [this, tid](const HttpPostJsonObject& reply) { changeEuipmentBack(tid, reply); },
                  {.timeout = kWeaponTimeout, .busyOn = this});
}

void RoomWeaponLayer::changeEuipmentBack(int tid, const HttpPostJsonObject& reply) {
    const int result = reply.get_msg();
    if (result == status::kTimeout) return closeProgress();
    if (result != status::kOk) {
        // Shown on the parent, because the picker itself is removed right after.
        RoomTools::showError(parent(), result);
        return close();
    }
    // Read before setWeapon overwrites it, because the old weapon has to go into the bag.
    const int old = user->getWeapon();
    const int bagId = user->tidToBagId(tid);
    // The two weapons trade places: wearing 4 and choosing 7 from bag slot 12 leaves 4 in slot 12.
    // A negative bag id means that no slot held the new weapon, and the bag stays unchanged.
    if (bagId >= 0) user->bagMap[bagId] = UserBag{1, bagId, old, 1};
    user->setWeapon(tid);
    after(kAnswerDelay, [this, tid] { changeEuipmentOver(tid); });
}

void RoomWeaponLayer::changeEuipmentOver(int tid) {
    // Must come before close: onChanged looks for the room through the picker's parents, which are
    // gone once it is removed.
    onChanged(tid);
    close();
}

void RoomWeaponLayer::onChanged(int tid) {
    engine::Node* const scene = roomScene(this);
    if (scene) {
        // The comparison relies on the order of the battle types: everything up to kContest uses
        // the single room layer, the team room the double one, and the rest the multi one.
        const int layerTag = Room::BATTLE_TYPE <= Room::kContest    ? Room::TAG_ROOM_SINGLE
                             : Room::BATTLE_TYPE == Room::kTeamRoom ? Room::TAG_ROOM_DOUBLE
                                                                    : Room::TAG_ROOM_MUTI;
        if (engine::Node* const room = scene->childByTag<engine::Node>(layerTag)) {
            if (auto* const own = room->childByTag<RoomUser>(RoomUser::kOwnTag)) own->updateWeapon(tid);
        }
        // Only the team and free rooms are told over the connection, whether or not the own figure
        // was found above.
        if (Room::BATTLE_TYPE == Room::kTeamRoom || Room::BATTLE_TYPE == Room::kFreeRoom) {
            RoomTools::send(message::kChangeWeapon, json::object({{"www", tid}}));
        }
    }
}

void RoomWeaponLayer::closeProgress() {
    close();
}

void RoomWeaponLayer::close() {
    removeFromParent();
}

SkillSelectLayer::SkillSelectLayer(engine::Node* opener, Callback callback)
    : opener_(opener), callback_(std::move(callback)) {}

bool SkillSelectLayer::init() {
    if (!RoomSkillLayer::init()) return false;
    // Draws the pictures and texts at once, so an opener need not call initWithLoc itself. Slot 0
    // has no effect, since this class's onChosen does not use the slot.
    initWithLoc(0);
    return true;
}

void SkillSelectLayer::onChosen(int skill) {
    // With the opener gone or no callback given, the choice is dropped and the picker stays open.
    if (!opener_.get() || !callback_) return;
    // Set before the callback runs, because the callback receives the picker and can read the
    // choice through getSkill.
    skill_ = skill;
    callback_(*this);
    close();
}

// The base class's close button also ends up here, since close is virtual, so the tutorial check
// runs after a choice and after a plain dismissal alike.
void SkillSelectLayer::close() {
    if (!isFreshOver) FreshHelp::checkComplete(opener_.get(), "skill-select", opener_.get(), "pve-start", false);
    removeFromParent();
}

// Starts with the worn weapon, so getChangeWeaponId gives a sensible answer even before a change.
WeaponChooseLayer::WeaponChooseLayer(engine::Node* opener, Callback callback)
    : opener_(opener), callback_(std::move(callback)), weaponId_(user->getWeapon()) {}

// Takes the place of the base version, so no figure is updated and no message goes to a room. It
// runs after the user's data has changed, and changeEuipmentOver closes the picker afterwards.
void WeaponChooseLayer::onChanged(int tid) {
    weaponId_ = tid;
    if (opener_.get() && callback_) callback_(*this);
}
