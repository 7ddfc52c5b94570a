/*
 * Builds layered figures with the factories for a stranger, for the player and for a head alone,
 * then reads each layer back by its tag to compare picture, place and drawing order. The fixture
 * installs a global user with a set day, because the player's own figure leaves out pieces whose
 * time limit has passed. Single pieces are then swapped on a finished figure to show which ones
 * fall back to a default and which disappear.
 */
#include "common/RoleViewSprite.h"
#include "common/ScmlPlayer.h"
#include "data/User.h"
#include "tests/common/KitTest.h"

namespace {

using Piece = RoleViewSprite::Piece;

constexpr int kHelmet = 51;
constexpr int kArmour = 11;
constexpr int kWings = 81;
constexpr int kPet = 311;
constexpr int kLongAgo = 2000010100;
constexpr int kFarAhead = 2099123100;

class Figures : public KitTest {
protected:
    Figures() {
        user = std::make_unique<User>(7);
        user->today = "20261229120000";
        user->setLoginTime();
    }
    // The user is a global that outlives the test, so a blank one replaces it and no upgradeMap
    // entry reaches the next test.
    ~Figures() override { user = std::make_unique<User>(); }

    static std::string pictureOf(const RoleViewSprite* figure, Piece piece) {
        const engine::Node* child = figure->childByTag(piece);
        // A missing layer reads as an empty string, so a comparison with a picture name fails
        // instead of dereferencing null.
        return child ? child->shownPicture() : "";
    }
};

TEST_F(Figures, EmptySlotsShowTheDefaultsOfTheSexAsStored) {
    RoleViewSprite* const girl = RoleViewSprite::initRoleSprite(0, 1, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->shownPicture(), "eqb_girl.png");
    EXPECT_EQ(pictureOf(girl, Piece::kBase), "eqb_girl.png");
    EXPECT_EQ(pictureOf(girl, Piece::kShoe), "eqb_0_shoe.png");
    EXPECT_EQ(pictureOf(girl, Piece::kFace), "eqb_0_face.png");
    EXPECT_EQ(pictureOf(girl, Piece::kHair), "eqb_0_hair.png");
    EXPECT_EQ(pictureOf(girl, Piece::kCoat), "eqb_0_coat.png");
    for (const Piece absent : {Piece::kOther1, Piece::kOther2, Piece::kOther3}) {
        EXPECT_EQ(girl->childByTag(absent), nullptr);
    }
    // Base, shoe, face, hair and coat make five; the three other pieces have no default picture
    // and get no child at all.
    EXPECT_EQ(girl->children().size(), 5u);
    EXPECT_EQ(girl->childByTag(Piece::kFace)->position(), girl->size().center() + engine::Vec2(0, 85));
    // A piece's tag is also its z, so renumbering the pieces would change which one covers which.
    EXPECT_EQ(girl->childByTag(Piece::kFace)->z(), Piece::kFace);
}

TEST_F(Figures, ThePlayersExpiredPiecesAreLeftEmpty) {
    user->upgradeMap[kHelmet] = {.tid = kHelmet, .timeLimit = kLongAgo};
    user->upgradeMap[kArmour] = {.tid = kArmour, .timeLimit = kLongAgo};
    user->upgradeMap[kPet] = {.tid = kPet, .timeLimit = kFarAhead};
    RoleViewSprite* const boy = RoleViewSprite::initUserRoleSprite(1, 1, 0, 0, kArmour, 0, kHelmet, 0, kPet);
    // The expired helmet leaves no child, while the expired armour below falls back to the default
    // coat of sex 1.
    EXPECT_EQ(boy->childByTag(Piece::kOther1), nullptr);
    EXPECT_EQ(pictureOf(boy, Piece::kCoat), "eqb_1_coat.png");
    EXPECT_EQ(pictureOf(boy, Piece::kOther3), "eqb311.png");

    // Anyone else's figure shows them.
    RoleViewSprite* const other = RoleViewSprite::initRoleSprite(1, 1, 0, 0, kArmour, 0, kHelmet, 0, 0);
    EXPECT_EQ(pictureOf(other, Piece::kCoat), "eqb11.png");
    EXPECT_EQ(pictureOf(other, Piece::kOther1), "eqb51.png");
    EXPECT_EQ(other->childByTag(Piece::kOther1)->position(), other->size().center() + engine::Vec2(0, 117));
}

TEST_F(Figures, PiecesChangeOneAtATime) {
    RoleViewSprite* const boy = RoleViewSprite::initRoleSprite(1, 1, 0, 0, 0, 0, 0, 0, 0);
    boy->changeOther1ByTid(0);
    EXPECT_EQ(boy->children().size(), 5u);
    boy->changeOther1ByTid(kHelmet);
    EXPECT_EQ(pictureOf(boy, Piece::kOther1), "eqb51.png");
    boy->changeOther1ByTid(0);
    EXPECT_EQ(boy->childByTag(Piece::kOther1), nullptr);

    boy->changeOther2ByTid(kWings);
    // Putting on the same wings twice must replace the animation, not stack a second one, so the
    // loop counts the ScmlPlayer children.
    boy->changeOther2ByTid(kWings);
    int animations = 0;
    for (const auto& child : boy->children()) animations += dynamic_cast<ScmlPlayer*>(child.get()) != nullptr;
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(pictureOf(boy, Piece::kOther2), "eqb81.scml");

    boy->changeCoatByTid(kArmour);
    EXPECT_EQ(pictureOf(boy, Piece::kCoat), "eqb11.png");
    boy->changeCoatByTid(0);
    EXPECT_EQ(pictureOf(boy, Piece::kCoat), "eqb_1_coat.png");
    // A missing picture changes nothing.
    boy->changeHairByTid(99999);
    EXPECT_EQ(pictureOf(boy, Piece::kHair), "eqb_1_hair.png");
}

TEST_F(Figures, TheHeadIsCutFromTheBody) {
    RoleViewSprite* const head = RoleViewSprite::initRoleHeadSprite(0, 32, 0, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->size(), engine::Size(87, 87));
    const auto* hair = head->childByTag<engine::Sprite>(Piece::kHair);
    EXPECT_EQ(hair->size(), engine::Size(87, 98));
    // Half of 87 is 43.5, so the hair's position is 6 above the head's middle and the face's is
    // 37.5 below it, at y = 6.
    EXPECT_EQ(hair->position(), engine::Vec2(43.5f, 49.5f));
    EXPECT_EQ(head->childByTag(Piece::kFace)->position(), engine::Vec2(43.5f, 43.5f - 37.5f));
}

}  // namespace
