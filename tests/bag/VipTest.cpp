/*
 * Checks the VIP screen's arithmetic, first through static functions with plain numbers, then
 * through the player's record with the clock fixed at noon, and draws the screen once.
 */
#include <gmock/gmock.h>

#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "hall/shop/VipSence.h"
#include "tests/bag/PlayerAtNoon.h"

namespace {

TEST(Vip, TheBarAndTheTimeLeftFollowTheRecord) {
    // The bar is experience / needed * 100, as in 250 / 500 = 50, but a full bar stays at 99.99,
    // and level 5 shows that even with 0 experience.
    const struct {
        int level, experience, needed;
        float percentage;
    } cases[] = {{0, 50, 100, 50}, {1, 250, 500, 50}, {4, 3000, 3000, 99.99f}, {5, 0, 3000, 99.99f}};
    for (const auto& one : cases) {
        EXPECT_EQ(VipSence::experienceNeeded(one.level), one.needed) << one.level;
        EXPECT_FLOAT_EQ(VipSence::barPercentage(one.level, one.experience), one.percentage) << one.level;
    }
}

class VipScreen : public PlayerAtNoon {};

TEST_F(VipScreen, ShowsItsPicturesAndCountsTheTimeLeft) {
    user->setVipLevel(2);
    user->setVipExp(400);
    // 30 hours from noon, 1 March.
    user->setVipDate(2014030218);
    // The date reads as year, month, day, hour: 18:00 on 2 March, so 30 = 1 * 24 + 6.
    const auto [days, hours] = VipSence::timeLeft();
    EXPECT_EQ(days, 1);
    EXPECT_EQ(hours, 6);
    VipSence* const screen = root->addChild(VipSence::create());
    run(1.2);
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
    shoot("vip_screen");
    screen->removeFromParent();

    // A date already past gives zeros, not negative numbers.
    user->setVipDate(2014010100);
    EXPECT_EQ(VipSence::timeLeft(), (std::pair{0, 0}));
}

}  // namespace
