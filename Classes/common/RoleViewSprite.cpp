/*
 * Builds a dressed figure, or just its head, from one picture per piece laid over a body. Creation
 * stores the ids, then places the pieces by offsets from the centre that differ between boy and
 * girl. Each piece is tagged with its kind, and the change methods rely on that tag to find a
 * piece later and swap or remove it. Id 0 means the default picture for hair, face, coat and
 * shoes, and no piece at all for the three others.
 */
#include "common/RoleViewSprite.h"

#include "common/ScmlPlayer.h"
#include "data/ServerClock.h"
#include "protocol/Format.h"

namespace {

constexpr char kBoyBody[] = "eqb_boy.png";
constexpr char kGirlBody[] = "eqb_girl.png";
constexpr char kPiecePicture[] = "eqb%d.png";
constexpr char kPieceAnimation[] = "eqb%d.scml";
constexpr char kDefaultPicture[] = "eqb_%d_%s.png";
constexpr char kShoeSlot[] = "shoe";
constexpr char kFaceSlot[] = "face";
constexpr char kHairSlot[] = "hair";
constexpr char kCoatSlot[] = "coat";

/// The head's square in the body picture, and a girl's hair in her hair picture, from their top-left corners.
constexpr engine::Rect kHeadPart{15, 0, 87, 87};
constexpr engine::Rect kGirlHairPart{43, 0, 87, 98};

/// Where each piece's centre lies from the body's centre.
struct Offsets {
    float shoe;
    float head;
    float coat;
};
constexpr Offsets kBoy{-72, 117, 62};
constexpr Offsets kGirl{-64, 85, 56};
constexpr float kOther2Lift = 35;
constexpr engine::Vec2 kOther3Offset{-75, -100};

// Within the head portrait.
constexpr float kBoyHeadDrop = -4.75f;
constexpr float kGirlFaceDrop = -37.5f;
constexpr float kGirlHairLift = 6;
constexpr float kGirlOther1Drop = -40;

std::string piecePicture(int id) {
    return formatText(kPiecePicture, id);
}

/// 0 for a piece whose time has run out.
int unlessExpired(int id) {
    // Id 0 is no piece and is not looked up. An expired hair, face, coat or shoe turns into 0 and
    // so shows as the default, while an expired extra disappears.
    return id != 0 && EqComparison(id) == 0 ? 0 : id;
}

}  // namespace

// Shared first step of the full figure and the head: it sets the body picture and stores the ids
// but adds no pieces. Null when the body picture cannot be set, which both callers check before
// going on.
RoleViewSprite* RoleViewSprite::made(int sex, int weapon, int hair, int face, int coat, int shoe, int other1,
                                     int other2, int other3) {
    RoleViewSprite* const figure = engine::make<RoleViewSprite>();
    if (!figure->setPicture(sex != 0 ? kBoyBody : kGirlBody)) return nullptr;
    figure->sex_ = sex;
    figure->weapon_ = weapon;
    figure->hair_ = hair;
    figure->face_ = face;
    figure->coat_ = coat;
    figure->shoe_ = shoe;
    figure->other1_ = other1;
    figure->other2_ = other2;
    figure->other3_ = other3;
    return figure;
}

RoleViewSprite* RoleViewSprite::initRoleSprite(int sex, int weapon, int hair, int face, int coat, int shoe, int other1,
                                               int other2, int other3) {
    RoleViewSprite* const figure = made(sex, weapon, hair, face, coat, shoe, other1, other2, other3);
    if (figure) figure->buildPieces();
    return figure;
}

RoleViewSprite* RoleViewSprite::initUserRoleSprite(int sex, int weapon, int hair, int face, int coat, int shoe,
                                                   int other1, int other2, int other3) {
    return initRoleSprite(sex, weapon, unlessExpired(hair), unlessExpired(face), unlessExpired(coat),
                          unlessExpired(shoe), unlessExpired(other1), unlessExpired(other2), unlessExpired(other3));
}

RoleViewSprite* RoleViewSprite::initRoleHeadSprite(int sex, int hair, int face, int other1) {
    RoleViewSprite* const head = made(sex, 0, hair, face, 0, 0, other1, 0, 0);
    if (!head) return nullptr;
    // The body picture is cut down to the head before the pieces go on, since initHead's offsets
    // are meant for that 87 by 87 square and not for the whole body.
    head->setPart(kHeadPart);
    head->initHead();
    return head;
}

// The sex goes into the name as a number: sex 1 and "hair" give eqb_1_hair.png.
std::string RoleViewSprite::defaultPicture(const char* slot) const {
    return formatText(kDefaultPicture, sex_, slot);
}

// Returns null and adds nothing when the picture cannot be loaded, so one missing picture costs
// that piece and the rest of the figure is still built.
engine::Sprite* RoleViewSprite::addPiece(const std::string& picture, Piece piece, engine::Vec2 at) {
    engine::Sprite* const sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    return addChild(sprite, piece, piece);
}

void RoleViewSprite::buildPieces() {
    const Offsets& offsets = isBoy() ? kBoy : kGirl;
    const engine::Vec2 centre = middle();
    if (other2_ != 0) changeOther2ByTid(other2_);
    // The figure's own picture is this body already; the child copy gives the body a place among
    // the tagged pieces.
    addPiece(isBoy() ? kBoyBody : kGirlBody, kBase, centre);
    addPiece(shoe_ ? piecePicture(shoe_) : defaultPicture(kShoeSlot), kShoe, centre + engine::Vec2(0, offsets.shoe));
    addPiece(face_ ? piecePicture(face_) : defaultPicture(kFaceSlot), kFace, centre + engine::Vec2(0, offsets.head));
    addPiece(hair_ ? piecePicture(hair_) : defaultPicture(kHairSlot), kHair, centre + engine::Vec2(0, offsets.head));
    addPiece(coat_ ? piecePicture(coat_) : defaultPicture(kCoatSlot), kCoat, centre + engine::Vec2(0, offsets.coat));
    if (other1_ != 0) addPiece(piecePicture(other1_), kOther1, centre + engine::Vec2(0, offsets.head));
    if (other3_ != 0) addPiece(piecePicture(other3_), kOther3, centre + kOther3Offset);
}

// The head uses its own offsets, because those in kBoy and kGirl are measured from the centre of
// the whole body. A boy's pieces share one point; a girl's face, hair and first extra each have
// their own height.
void RoleViewSprite::initHead() {
    const engine::Vec2 centre = middle();
    const std::string face = face_ ? piecePicture(face_) : defaultPicture(kFaceSlot);
    const std::string hair = hair_ ? piecePicture(hair_) : defaultPicture(kHairSlot);
    if (isBoy()) {
        const engine::Vec2 at = centre + engine::Vec2(0, kBoyHeadDrop);
        addPiece(face, kFace, at);
        addPiece(hair, kHair, at);
        if (other1_ != 0) addPiece(piecePicture(other1_), kOther1, at);
        return;
    }
    addPiece(face, kFace, centre + engine::Vec2(0, kGirlFaceDrop));
    // The cut is 87 wide, like the head square, so the hair does not stick out at the sides. It is
    // 98 high and centred 6 up, so it reaches from 43 below the centre to 55 above, while the
    // square ends at 43.5.
    if (engine::Sprite* const cut = engine::Sprite::create(hair, kGirlHairPart)) {
        cut->setPosition(centre + engine::Vec2(0, kGirlHairLift));
        addChild(cut, kHair, kHair);
    }
    if (other1_ != 0) addPiece(piecePicture(other1_), kOther1, centre + engine::Vec2(0, kGirlOther1Drop));
}

// Swaps the picture on the existing sprite, so its position and tag stay. If the piece was never
// added, for instance because its picture was missing, nothing happens.
void RoleViewSprite::changePiece(Piece piece, int id, const char* slot) {
    engine::Sprite* const sprite = childByTag<engine::Sprite>(piece);
    if (sprite) sprite->setPicture(id ? piecePicture(id) : defaultPicture(slot));
}

void RoleViewSprite::changeHairByTid(int id) {
    changePiece(kHair, id, kHairSlot);
}

void RoleViewSprite::changeFaceByTid(int id) {
    changePiece(kFace, id, kFaceSlot);
}

void RoleViewSprite::changeCoatByTid(int id) {
    changePiece(kCoat, id, kCoatSlot);
}

void RoleViewSprite::changeShoeByTid(int id) {
    changePiece(kShoe, id, kShoeSlot);
}

// Three cases: id 0 takes the piece off, a piece already there gets the new picture and keeps its
// place, and otherwise a new one is added. The position matters in the last case alone.
void RoleViewSprite::changeOptionalPiece(Piece piece, int id, engine::Vec2 at) {
    if (id == 0) return removeChildByTag(piece);
    if (engine::Sprite* const sprite = childByTag<engine::Sprite>(piece)) {
        sprite->setPicture(piecePicture(id));
        return;
    }
    addPiece(piecePicture(id), piece, at);
}

void RoleViewSprite::changeOther1ByTid(int id) {
    changeOptionalPiece(kOther1, id, middle() + engine::Vec2(0, (isBoy() ? kBoy : kGirl).head));
}

// This piece is an animation and not a plain sprite, so the old one is removed and a new one
// created on each change. buildPieces calls this too, when there is nothing to remove yet. If the
// animation cannot be created, the figure is left without one.
void RoleViewSprite::changeOther2ByTid(int id) {
    removeChildByTag(kOther2);
    if (id == 0) return;
    if (ScmlPlayer* const animation = ScmlPlayer::create(formatText(kPieceAnimation, id))) {
        animation->setPosition(middle() + engine::Vec2(0, kOther2Lift));
        addChild(animation, kOther2, kOther2);
    }
}

void RoleViewSprite::changeOther3ByTid(int id) {
    changeOptionalPiece(kOther3, id, middle() + kOther3Offset);
}
