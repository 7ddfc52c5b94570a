/*
 * Builds single room pieces on the real tables and checks the state they reset and the pictures
 * they show. One test fills the static skill slots and expects a new bar or pop-up to empty them;
 * the other compares the pictures and colours of player figures found by findPicture. Skills and
 * battle type are static, so the fixture's destructor clears them between tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "pve/PvePointLayer.h"
#include "room/RoomBtLayer.h"
#include "room/RoomUser.h"
#include "tests/common/KitTest.h"

namespace {

/// Room and stage pieces on the real tables, without servers.
class RoomParts : public KitTest {
protected:
    RoomParts() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
    }
    ~RoomParts() override {
        Room::clearSkills();
        Room::BATTLE_TYPE = 0;
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
        user = std::make_unique<User>();
    }
};

/// A new bar or pop-up shows empty slots, so nothing chosen in one closed before may go into battle unseen.
TEST_F(RoomParts, ANewRoomBarOrStagePopUpStartsWithoutTheSkillsOfAClosedPicker) {
    // Functions are stored instead of finished nodes, because each piece must be created after the
    // skill slots have been filled.
    const std::pair<const char*, std::function<engine::Node*()>> builders[] = {
        {"free room bar", [] { return RoomBtLayer::create(); }},
        {"stage pop-up", [] { return PvePointLayer::create(1); }},
    };
    for (const auto& [name, build] : builders) {
        Room::BATTLE_TYPE = Room::kFreeRoom;
        // Three different leftovers go in, so at most one could equal kNoSkill by chance and the
        // checks cannot pass unless the slots are rewritten.
        Room::SKILL_1 = 0;
        Room::SKILL_2 = 1;
        Room::SKILL_3 = 3;
        engine::Node* const opened = root->addChild(build());
        frame();
        EXPECT_EQ(Room::SKILL_1, Room::kNoSkill) << name;
        EXPECT_EQ(Room::SKILL_2, Room::kNoSkill) << name;
        EXPECT_EQ(Room::SKILL_3, Room::kNoSkill) << name;
        opened->removeFromParent();
    }
}

// Depth-first search that tries the node itself first and returns the first node showing exactly
// this picture, or null. The result points into the tree and lasts no longer than the tree does.
const engine::Node* findPicture(const engine::Node& node, const std::string& picture) {
    if (node.shownPicture() == picture) return &node;
    for (const auto& child : node.children()) {
        if (const engine::Node* found = findPicture(*child, picture)) return found;
    }
    return nullptr;
}

TEST_F(RoomParts, AnExpiredVipGreysOnlyTheOwnBadgeAndAFigureWithoutLooksTakesNoWeapon) {
    // Level 2 with a date of 0 gives an expired membership that still has a badge to show. The
    // other figure has level 3, so the two badges differ in picture name.
    user->setVipLevel(2);
    user->setVipDate(0);
    RoomUser* const own = root->addChild(RoomUser::create());
    own->createRole(user->uid);
    RoomUser* const other = root->addChild(RoomUser::create());
    other->updateRole(1, 1, 0, 0, 0, 0, 3, 0, "Rook", 4, 0, 1);
    const engine::Node* const ownBadge = findPicture(*own, "vip2.png");
    const engine::Node* const otherBadge = findPicture(*other, "vip3.png");
    ASSERT_TRUE(ownBadge && otherBadge);
    EXPECT_NE(ownBadge->color(), engine::kWhite) << "the player's own time has run out";
    EXPECT_EQ(otherBadge->color(), engine::kWhite) << "another player's badge is theirs";

    // Before its looks arrive a figure has no portrait, and a weapon change for it is skipped.
    RoomUser* const stranger = root->addChild(RoomUser::create());
    stranger->createTempRole(99);
    stranger->updateWeapon(5);
    EXPECT_NE(findPicture(*stranger, "role_temp.png"), nullptr);
    // eqs5.png is the picture that a change to weapon 5 would have brought in, so its absence
    // shows that the change was skipped.
    EXPECT_EQ(findPicture(*stranger, "eqs5.png"), nullptr);
}

}  // namespace
