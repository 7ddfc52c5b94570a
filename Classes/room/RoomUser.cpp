/*
 * Draws one seat of a room and the player standing on it. RoomSit keeps no state besides the
 * visibility of its five pictures: reNewSit turns the seat's row into shown and hidden pictures,
 * and the queries read them back. RoomUser takes one of two paths from createRole: the own player
 * is drawn at once from user, while another player gets a placeholder and a request, and the looks
 * come in later through updateRole. Both paths end in createRealRole, which builds the whole
 * portrait anew under a single node.
 */
#include "room/RoomUser.h"

#include "common/MutiLangUtil.h"
#include "common/RoleViewSprite.h"
#include "data/ServerClock.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomTools.h"

namespace {

constexpr engine::Vec2 kMarkAt{76, 134};
constexpr engine::Vec2 kReadyAt{0, -100};
constexpr engine::Color kGrey{100, 100, 100};
constexpr float kLevelSize = 22;
constexpr float kNameSize = 28;
constexpr float kNameWidth = 160;
constexpr engine::Color kNameColor{30, 60, 25};
// Around the figure's foot.
constexpr engine::Vec2 kVipAt{-58, 100};
constexpr engine::Vec2 kRankAt{-58, 150};
constexpr engine::Vec2 kLevelAt{-62, -10};
constexpr engine::Vec2 kWeaponAt{62, -10};
constexpr engine::Vec2 kNameAt{0, -120};
constexpr float kWeaponScale = 0.6f;

constexpr int kBlueBadge = 2;
constexpr int kRedBadge = 3;

// Hands a null picture back as null, so a missing image leaves its field null, which show and
// shown accept.
engine::Sprite* placed(engine::Node& parent, engine::Sprite* picture, engine::Vec2 at, int z = 0) {
    if (!picture) return nullptr;
    picture->setPosition(at);
    parent.addChild(picture, z);
    return picture;
}

// Colours other than 2 and 3 fall back to green. File numbers start one above the rank id: id 4
// with colour 2 gives militaryrank_blue_b5.png.
std::string rankBadge(int scores, int colour) {
    const char* const family = colour == kBlueBadge ? "blue" : colour == kRedBadge ? "red" : "green";
    return formatText("militaryrank_%s_b%d.png", family, WorldData::getWorld_militaryrankId(scores) + 1);
}

}  // namespace

bool RoomSit::init() {
    lock_ = placed(*this, engine::Sprite::create("room_lock.png"), {});
    empty_ = placed(*this, MutiLangUtil::getSpriteByLanguageType("room_empty"), {});
    host_ = placed(*this, engine::Sprite::create("owner.png"), kMarkAt, 2);
    ready_ = placed(*this, MutiLangUtil::getSpriteByLanguageType("room_ready"), kReadyAt, 2);
    shut_ = placed(*this, engine::Sprite::create("room_getout.png"), kMarkAt, 2);
    // empty_ is left out of the list, so a seat that has had no row yet looks empty.
    for (engine::Node* picture : {lock_, host_, ready_, shut_}) show(picture, false);
    return true;
}

// The host's row overrides r: with h at 1 only the host mark is left, whatever r says. Otherwise r
// lights at most one of lock, empty and ready, and 0 lights none.
void RoomSit::reNewSit(int r, int h) {
    if (h > 0) {
        setHost(true);
        for (engine::Node* picture : {lock_, empty_, ready_, shut_}) show(picture, false);
        return;
    }
    setHost(false);
    setLocked(r == -1);
    setCanReady(r == 2);
    setReady(r == 1);
    // Only a lock clears the put-out mark here; for 0, 1 and 2 it stays as setVer or showShutPic
    // left it.
    if (r == -1) setVer(false);
}

bool RoomSit::hasReady() const {
    return shown(host_) || shown(ready_);
}

void RoomSit::showShutPic() {
    if (!shown(lock_) && !shown(host_)) setVer(true);
}

void RoomUser::createRole(int uid) {
    if (uid == user->uid) {
        createRealRole(user->getSex(), user->getWeapon(), user->getHair(), user->getFace(), user->getCoat(),
                       user->getShoe(), user->getVipLevel(), user->getOther1(), user->getOther2(), user->getOther3(),
                       user->getNickName(), user->getLevel(), user->scores, user->junLevel, true);
    } else {
        createTempRole(uid);
    }
}

void RoomUser::createRealRole(int sex, int weapon, int hair, int face, int coat, int shoe, int vip, int other1,
                              int other2, int other3, const std::string& nickname, int level, int scores,
                              int rankColour, bool own) {
    // Removing the old node takes figure, badges, name and weapon with it, so a second call
    // redraws instead of stacking.
    if (portrait_) portrait_->removeFromParent();
    RoleViewSprite* const body =
        own ? RoleViewSprite::initUserRoleSprite(sex, weapon, hair, face, coat, shoe, other1, other2, other3)
            : RoleViewSprite::initRoleSprite(sex, weapon, hair, face, coat, shoe, other1, other2, other3);
    engine::Node* const portrait = addChild(engine::Node::create(), 1);
    portrait_ = portrait;
    if (body) placed(*portrait, body, {0, 40});
    if (vip > 0) {
        // Only the player's own badge fades when their own VIP time has run out.
        engine::Sprite* const badge =
            placed(*portrait, engine::Sprite::create(formatText("vip%d.png", vip)), kVipAt, 3);
        if (badge && own && VipComparison(1) < 1) badge->setColor(kGrey);
    }
    placed(*portrait, engine::Sprite::create(rankBadge(scores, rankColour)), kRankAt, 3);
    if (engine::Sprite* const bubble = placed(*portrait, engine::Sprite::create("room_oo.png"), kLevelAt, 3)) {
        engine::Label* const label = engine::Label::create(formatText("%d", level), kLevelSize);
        label->setPosition(bubble->size().center());
        bubble->addChild(label);
    }
    // Needs portrait_ set above, as updateWeapon returns at once without it.
    updateWeapon(weapon);
    engine::Label* const name =
        engine::Label::create(StringUtils::getShortestString(nickname, kNameSize, kNameWidth), kNameSize);
    name->setColor(kNameColor);
    name->setPosition(kNameAt);
    portrait->addChild(name, 3);
    if (placeholder_) {
        placeholder_->removeFromParent();
        placeholder_ = nullptr;
    }
}

void RoomUser::createTempRole(int uid) {
    placeholder_ = placed(*this, engine::Sprite::create("role_temp.png"), {0, 40});
    RoomTools::send(message::kPlayerLooks, json::object({{"uid", uid}}));
}

void RoomUser::updateRole(int sex, int weapon, int hair, int face, int coat, int shoe, int vip, int other1,
                          const std::string& nickname, int level, int scores, int rankColour) {
    // This path carries no other2 and other3, so both go in as 0; own as false picks
    // initRoleSprite and keeps the VIP badge from turning grey.
    createRealRole(sex, weapon, hair, face, coat, shoe, vip, other1, 0, 0, nickname, level, scores, rankColour, false);
}

void RoomUser::updateWeapon(int tid) {
    if (!portrait_) return;
    // The tag finds the former icon, which goes even when the new picture can't be created.
    portrait_->removeChildByTag(kWeaponTag);
    if (engine::Sprite* const icon = engine::Sprite::create(formatText("eqs%d.png", tid))) {
        icon->setScale(kWeaponScale);
        icon->setPosition(kWeaponAt);
        portrait_->addChild(icon, 3, kWeaponTag);
    }
}
