#include <gtest/gtest.h>

#include <deque>

#include "battle/rules/RobotRules.h"

namespace {

/// Hands out the given values in turn; drawing more than were given fails the test.
class Draws {
public:
    Draws(std::initializer_list<std::uint32_t> values) : values_(values) {}
    RandomDraw draw() {
        return [this] {
            if (values_.empty()) {
                ADD_FAILURE() << "one draw more than expected";
                return std::uint32_t{0};
            }
            const std::uint32_t value = values_.front();
            values_.pop_front();
            return value;
        };
    }
    bool used() const { return values_.empty(); }

private:
    std::deque<std::uint32_t> values_;
};

constexpr int kSelf = -1011;
const std::map<int, int> kLimits{{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}};

TEST(RobotTargetTest, RandomEnemyBeforeRoundNineThenTheWeakestFirstInMapOrder) {
    const std::vector<RobotView> everyone{{kSelf, 2, 700, 900},
                                          {-1012, 2, 650, 100},  // an ally of the computer
                                          {100, 1, 400, 500},
                                          {200, 1, 900, 300},
                                          {300, 1, 1000, 0}};  // dead
    // Living enemies in map order: 100 and 200. U(0..1) with the value 5 is 5 % 2 = 1.
    Draws draws{5, 4};
    EXPECT_EQ(chooseRobotTarget(kSelf, everyone, 3, draws.draw()), 200);
    EXPECT_EQ(chooseRobotTarget(kSelf, everyone, 8, draws.draw()), 100);
    EXPECT_TRUE(draws.used());
    Draws none{};
    EXPECT_EQ(chooseRobotTarget(kSelf, everyone, 9, none.draw()), 200) << "300 life is the least";
    std::vector<RobotView> tie = everyone;
    tie[2].life = 300;
    EXPECT_EQ(chooseRobotTarget(kSelf, tie, 12, none.draw()), 100) << "a tie goes to the first in map order";
    EXPECT_EQ(chooseRobotTarget(kSelf, {{kSelf, 2, 700, 900}, {-1012, 2, 650, 100}}, 3, none.draw()), std::nullopt);
}

TEST(RobotWalkTest, HalfWayBeyondFiftyPixelsElseItsOwnX) {
    struct Case {
        float ownX;
        std::optional<float> targetX;
        int dx;
        float walkTo;
    };
    const Case cases[] = {
        {700, 400, -300, 550},        // 700 + (-300 / 2)
        {700, 751, 51, 725},          // 51 / 2 = 25
        {700, 649, -51, 675},         // -51 / 2 = -25, toward 0
        {700, 750, 50, 700},          // near: its own x
        {700, 650, -50, 700},         //
        {700, std::nullopt, 0, 700},  // no target
        {700.6F, 801.9F, 101, 750},   // trunc(700.6 + 50)
    };
    for (const Case& c : cases) {
        const int dx = robotDistance(c.ownX, c.targetX);
        EXPECT_EQ(dx, c.dx) << c.ownX;
        EXPECT_EQ(robotWalkTarget(c.ownX, dx), c.walkTo) << c.ownX << " dx " << dx;
    }
    EXPECT_EQ(robotMoveStep(700, 550), -5);
    EXPECT_EQ(robotMoveStep(700, 703), 3);
    EXPECT_EQ(robotMoveStep(700.9F, 697), -3) << "whole part of -3.9";
    EXPECT_EQ(robotMoveStep(700, 700.5F), 0);
    EXPECT_TRUE(robotWalkEnds(700, 700, 0)) << "walking to its own x ends at once";
    EXPECT_FALSE(robotWalkEnds(700, 550, 18));
    EXPECT_TRUE(robotWalkEnds(700, 550, 19)) << "19 ticks at most";
}

TEST(RobotShotTest, FlightSpecialSkillsAndWeaponShellsByTheDraws) {
    const RobotShooter plain{.weapon = 2, .sk1 = 31, .sk2 = 32, .sk3 = 33};
    std::map<int, int> uses{{0, 0}, {1, 0}, {3, 0}};
    {
        // Hit five times: it flies, and draws nothing for it.
        RobotShooter hit = plain;
        hit.hitsTaken = 5;
        Draws draws{};
        const RobotShot shot = chooseRobotShot(hit, uses, kLimits, 997, draws.draw());
        EXPECT_TRUE(shot.flight);
        EXPECT_EQ(shot.shell, (RobotShell{.pid = 999}));
        // Entangled it cannot fly: r 1 (no skill), r2 1 (the first shell).
        hit.entangled = true;
        Draws chosen{0, 0};
        EXPECT_EQ(chooseRobotShot(hit, uses, kLimits, 997, chosen.draw()).shell, (RobotShell{.weapon = 2, .level = 1}));
    }
    {
        RobotShooter full = plain;
        full.energy = 800;
        Draws draws{};
        RobotShot shot = chooseRobotShot(full, uses, kLimits, 997, draws.draw());
        EXPECT_TRUE(shot.special);
        EXPECT_EQ(shot.shell, (RobotShell{.weapon = 2, .level = 3}));
        full.campaign = true;
        EXPECT_EQ(chooseRobotShot(full, uses, kLimits, 997, draws.draw()).shell, (RobotShell{.pid = 33}));
        full.weapon = 9;
        Draws normal{66, 25};  // r 67: no skill; r2 26: the second shell, sk1 for a campaign computer
        shot = chooseRobotShot(full, uses, kLimits, 997, normal.draw());
        EXPECT_FALSE(shot.special) << "weapon 9 never takes the special shot";
        EXPECT_EQ(shot.shell, (RobotShell{.pid = 31}));
        EXPECT_TRUE(normal.used());
    }
    {
        // r2 25 or less: level 1 (sk2 for a campaign computer), else level 2.
        Draws draws{0, 24, 0, 25};
        EXPECT_EQ(chooseRobotShot(plain, uses, kLimits, 997, draws.draw()).shell,
                  (RobotShell{.weapon = 2, .level = 1}));
        EXPECT_EQ(chooseRobotShot(plain, uses, kLimits, 997, draws.draw()).shell,
                  (RobotShell{.weapon = 2, .level = 2}));
    }
    // r 68 tries a skill. Index 0: stealth once, then its limit is reached and the weapon shell alone follows.
    Draws stealth{67, 0, 0, 67, 0, 0};
    RobotShot shot = chooseRobotShot(plain, uses, kLimits, 997, stealth.draw());
    EXPECT_EQ(shot.skill, 0);
    EXPECT_EQ(shot.shell, (RobotShell{.weapon = 2, .level = 1}));
    EXPECT_EQ(chooseRobotShot(plain, uses, kLimits, 997, stealth.draw()).skill, -1);
    EXPECT_EQ(uses[0], 1);
    // Index 1: the freeze shell, with no weapon draw after it.
    Draws freeze{67, 1};
    shot = chooseRobotShot(plain, uses, kLimits, 997, freeze.draw());
    EXPECT_EQ(shot.skill, 1);
    EXPECT_EQ(shot.shell, (RobotShell{.pid = 997}));
    EXPECT_TRUE(freeze.used());
    // Index 3 cannot be drawn while three entries exist; index 2 adds the fourth and does nothing else.
    Draws third{67, 5, 0};
    EXPECT_EQ(chooseRobotShot(plain, uses, kLimits, 997, third.draw()).skill, -1) << "5 % 3 = 2";
    EXPECT_EQ(uses.size(), 4U);
    Draws twice{67, 3, 0, 67, 7, 0, 67, 3, 0};
    shot = chooseRobotShot(plain, uses, kLimits, 997, twice.draw());
    EXPECT_EQ(shot.skill, 3);
    EXPECT_EQ(shot.launches, 2);
    EXPECT_EQ(chooseRobotShot(plain, uses, kLimits, 997, twice.draw()).launches, 2) << "7 % 4 = 3, its second use";
    EXPECT_EQ(chooseRobotShot(plain, uses, kLimits, 997, twice.draw()).launches, 1) << "the double shot is used up";
}

TEST(RobotAimTest, ScatterFlightAngleAndBossShells) {
    const MapPoint target{500, 300};
    Draws draws{69, 70, 0, 0, 0, 399, 99};
    EXPECT_EQ(robotAimPoint(target, false, false, draws.draw()), target) << "r3 70 aims true";
    EXPECT_EQ(robotAimPoint(target, false, false, draws.draw()), (MapPoint{371, 300})) << "r3 71, x - 129";
    // A flight: r3 1, then x - 249 and y + 200.
    EXPECT_EQ(robotAimPoint(target, true, false, draws.draw()), (MapPoint{251, 500}));
    EXPECT_EQ(robotAimPoint(target, false, true, draws.draw()), target) << "the tutorial never scatters";
    EXPECT_TRUE(draws.used());
    EXPECT_EQ(robotFlightAngle(true), 100);
    EXPECT_EQ(robotFlightAngle(false), 80);

    Draws boss{68, 69};
    EXPECT_EQ(robotBossShell(1, 1000, 1001, boss.draw()), 1000);
    EXPECT_EQ(robotBossShell(2, 1000, 1001, boss.draw()), 1000) << "69 is below 70";
    EXPECT_EQ(robotBossShell(2, 1000, 1001, boss.draw()), 1001);
    EXPECT_EQ(robotBossShell(3, 1000, 1001, boss.draw()), 0);
    EXPECT_EQ(drawBetween([] { return 0xFFFFFFFFU; }, 0, 9), 5) << "4294967295 % 10";
}

}  // namespace
