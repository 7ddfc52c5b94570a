/*
 * Tests achievements and tasks from the rules down to what is on screen. Completing an achievement
 * reads its row from WorldData and changes the global user, and the banner and the lists are then
 * checked as nodes under the kit's root. The fixture opens the database before a test's body and
 * closes it afterwards. Time matters for the banner, so its test advances the clock by chosen
 * amounts and watches the node through a weak reference.
 */
#include <gmock/gmock.h>

#include "common/Achievements.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "protocol/Json.h"
#include "task/AchieveList.h"
#include "task/TaskPanel.h"
#include "tests/common/KitTest.h"

namespace {

class AchievementTest : public KitTest {
protected:
    AchievementTest() { SQLite3DB::getSQLite3DB()->openDB(); }
    ~AchievementTest() override {
        // The cached world rows are dropped while the database is still open.
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }
};

TEST_F(AchievementTest, AnAchievementCountsOnceAndATaskIsDoneOnlyWhenHeld) {
    const DBAchievement* row = WorldData::getWorld_achievement(1);
    ASSERT_NE(row, nullptr);
    const int exp = user->getExp();
    Achievements::completeAchievement(1);
    // Experience was read before the first completion, but points and hit points are read after
    // it. The repeated call below is thus measured against a state that already holds the reward.
    const int points = user->userProperty.achievePoint;
    const int hp = user->getHp();
    EXPECT_EQ(points, row->achieve_point);
    // After one achievement getV(19) gives 1; further down getV(20) gives the same number as
    // achievePoint.
    EXPECT_EQ(user->getV(19), 1);
    EXPECT_EQ(user->getExp(), exp + row->achieve_exp);

    Achievements::completeAchievement(1);
    EXPECT_EQ(user->userProperty.achievePoint, points);
    EXPECT_EQ(user->userProperty.achieveNum, 1);
    EXPECT_EQ(user->getV(20), points);
    EXPECT_EQ(user->getHp(), hp);

    // Mission 3 is held and mission 4 is not. The last check also makes sure that asking for a
    // missing id does not insert an entry for it.
    user->missionMap[3] = UserMission{3, UserMission::kNew, 0};
    Missions::completeMission(json::object({{"missionId", 3}}));
    Missions::completeMission(json::object({{"missionId", 4}}));
    EXPECT_EQ(user->missionMap[3].state, UserMission::kComplete);
    EXPECT_FALSE(user->missionMap.contains(4));
}

TEST_F(AchievementTest, TheBannerLetsTouchesThroughAndNeverOutlivesItsTime) {
    int pressed = 0;
    engine::Menu* const menu = root->addChild(engine::Menu::create());
    menu->setPosition({0, 0});
    engine::MenuItem* const button =
        menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [&] { ++pressed; }));
    button->setPosition(VisibleRect::center());
    AchieFinishTips* const banner = AchieFinishTips::create();
    root->addChild(banner, AchieFinishTips::kTag, AchieFinishTips::kTag);
    banner->initTipsValue(1);
    // A weak reference does not keep the banner alive, so it turns false once the node is
    // destroyed.
    const engine::Weak<AchieFinishTips> alive(banner);
    // The touch comes late on purpose. Waiting 0.45 more reaches about 3.35 s, just past the
    // banner's 3.3 s, whereas a fresh 0.8 s counted from the touch would have lasted until 3.7 s.
    run(2.9);
    tap(VisibleRect::center());
    EXPECT_EQ(pressed, 1) << "the touch reached the button below";
    run(0.45);
    EXPECT_FALSE(alive) << "gone 3.3 s after it appeared, not 0.8 s after the touch";

    AchieFinishTips* const early = AchieFinishTips::create();
    root->addChild(early, AchieFinishTips::kTag, AchieFinishTips::kTag);
    early->initTipsValue(1);
    const engine::Weak<AchieFinishTips> shown(early);
    // Here 1 + 0.9 s is well short of 3.3 s, so the touch must be what removed the banner.
    run(1);
    tap(VisibleRect::center());
    run(0.9);
    EXPECT_FALSE(shown) << "a touch sends it away within 0.8 s";
}

TEST_F(AchievementTest, TheTypeListFillsTheAchievementListOfTheChosenType) {
    Achievements::completeAchievement(1);
    engine::Sprite* const back = root->addChild(engine::Sprite::create("max_layer_bg1136.jpg"));
    back->setPosition(VisibleRect::center());
    AchieTypeList* const types = root->addChild(AchieTypeList::create(), 1);
    types->setPosition({40, 150});
    AchieveList* const list = root->addChild(AchieveList::create(), 1, AchieveList::kTag);
    list->setPosition({420, 170});
    frame();
    // Reads the list anew at each call, so the same lambda serves after every reload below.
    const auto ids = [&] {
        std::vector<int> shown;
        for (const DBAchievement* row : list->shown()) shown.push_back(row->achieve_id);
        return shown;
    };
    std::vector<int> expected;
    for (const auto& [id, row] : WorldData::getWorld_achievementMap(1)) expected.push_back(id);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ids(), expected);
    shoot("achievements");

    // The list opened on type 1; select(2) brings up type 3, so the argument is not the type
    // itself.
    types->select(2);
    expected.clear();
    for (const auto& [id, row] : WorldData::getWorld_achievementMap(3)) expected.push_back(id);
    EXPECT_EQ(ids(), expected);
    list->reloadData(99, 1);
    EXPECT_TRUE(list->shown().empty()) << "a type without achievements shows an empty list";
    // The form that takes ids as text appends the known ones in the order given.
    list->reloadData(std::string("3,999,1"), 0);
    // 999 is dropped as unknown, and 3 stays ahead of 1, so the text form does not sort by id.
    EXPECT_EQ(ids(), (std::vector<int>{3, 1}));
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
}

TEST(TaskList, DoneTasksComeFirstAndClaimedOnesAreLeftOut) {
    // This test has no fixture, so it makes the global user that displayList reads.
    user = std::make_unique<User>();
    user->missionMap = {{7, UserMission{7, 2, 0}},
                        {3, UserMission{3, 0, 0}},
                        {9, UserMission{9, 2, 0}},
                        {5, UserMission{5, 3, 0}},
                        {6, UserMission{6, 5, 0}}};
    // Tasks 9 and 7, both in state 2, lead with the higher id first; 3, in state 0, follows. Tasks
    // 5 and 6, in states 3 and 5, are left out.
    EXPECT_THAT(ListViewTestLayer::displayList(), testing::ElementsAre(9, 7, 3));
    user->missionMap.clear();
    EXPECT_TRUE(ListViewTestLayer::displayList().empty());
}

}  // namespace
