/*
 * Opens a room bar and a stage pop-up and checks that each starts with empty skill slots. The
 * choices are static fields of Room, so they outlast the screen they were made in unless the next
 * one clears them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "pve/PvePointLayer.h"
#include "room/RoomBtLayer.h"
#include "tests/common/KitTest.h"

namespace {

/// A room bar or a stage pop-up shows empty slots, so nothing chosen in one closed before may go into battle unseen.
class NewSlots : public KitTest {
protected:
    NewSlots() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
    }
    ~NewSlots() override {
        // Room's static fields would otherwise carry this test's values into the next one.
        Room::clearSkills();
        Room::BATTLE_TYPE = 0;
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
        user = std::make_unique<User>();
    }
};

TEST_F(NewSlots, StartWithoutTheSkillsOfAClosedPicker) {
    const std::pair<const char*, std::function<engine::Node*()>> builders[] = {
        {"free room bar", [] { return RoomBtLayer::create(); }},
        {"stage pop-up", [] { return PvePointLayer::create(1); }},
    };
    for (const auto& [name, build] : builders) {
        Room::BATTLE_TYPE = Room::kFreeRoom;
        // The slots are filled again for each screen. The one before has emptied them, which would
        // hide a screen that clears nothing.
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

}  // namespace
