/*
 * Checks the combat rules directly on hand-built shells and fighters, with no server or client
 * between. The two helpers fix one set of stats, so expected figures can be worked out by hand,
 * and a test then changes single fields. resolveImpact both returns the hurt rows and changes the
 * fighters it is given, so later checks in a test build on the state that earlier impacts left,
 * and their order matters.
 */
#include <gmock/gmock.h>

#include "protocol/TableRows.h"
#include "server/areas/BattleRules.h"
#include "server/core/Random.h"

namespace {

using server::Fighter;
using server::HurtRow;
using server::Impact;

DBItemPao shell(int pid, int hurt, int width, int height, int effect = 0) {
    DBItemPao row;
    row.pid = pid;
    row.hurt = hurt;
    row.keng_w = width;
    row.keng_h = height;
    row.effect = effect;
    row.cd = 8;
    return row;
}

// hp starts at lifeLimit, so a test that wants to see a heal has to lower hp first.
Fighter fighter(int uid, int team, float x, float y) {
    Fighter made{.uid = uid, .team = team};
    made.ap = 200;
    made.dp = 50;
    made.hp = made.lifeLimit = 1000;
    made.x = x;
    made.y = y;
    return made;
}

TEST(BattleRules, TheBlastBoxReachesBoxesThatItTouches) {
    const DBItemPao blast = shell(1, 100, 60, 40);
    // The body counts as 80 by 60 around the fighter's position: 60 / 2 + 80 / 2 = 70 and 40 / 2 +
    // 60 / 2 = 50. A distance of exactly 70 or 50 still touches.
    const Fighter standing = fighter(1, 1, 500, 300);
    // Half the blast plus half the body: 70 across, 50 up and down.
    for (const auto& [x, y, inside] : {std::tuple{500.0F, 300.0F, true},
                                       {570.0F, 300.0F, true},
                                       {570.5F, 300.0F, false},
                                       {430.0F, 350.0F, true},
                                       {500.0F, 250.5F, true},
                                       {500.0F, 249.0F, false}}) {
        EXPECT_EQ(server::isInBlast(blast, Impact{x, y}, standing), inside) << x << "," << y;
    }
}

TEST(BattleRules, DamageFallsOffFromTheCentreAndBonusesAndStatusesApply) {
    const DBItemPao blast = shell(1, 100, 60, 40);
    const Fighter shooter = fighter(1, 1, 0, 0);
    const Fighter victim = fighter(2, 2, 500, 300);
    // The exact result is 133.33, and the fraction is dropped.
    const int centre = server::shellDamage(blast, {500, 300}, shooter, victim, false);
    // 200 x 100 % x 100 / (100 + 50).
    EXPECT_EQ(centre, 133);
    EXPECT_LT(server::shellDamage(blast, {560, 300}, shooter, victim, false), centre);
    EXPECT_GT(server::shellDamage(blast, {500, 300}, shooter, victim, true), centre);
    EXPECT_GT(server::shellDamage(blast, {500, 300, 1, false}, shooter, victim, false), centre);
    EXPECT_GT(server::shellDamage(blast, {500, 300, 0, true}, shooter, victim, false), centre);
    EXPECT_EQ(server::shellDamage(shell(5, 0, 0, 0), {500, 300}, shooter, victim, false), 0);

    std::vector<Fighter> fighters{shooter, victim};
    fighters[1].brittle = server::kBrittleCharges;
    server::Random dice(1);
    // The shooter stands 500 away from the blast, so the victim's row is the only one. The round
    // number 4 is just carried into the row.
    const std::vector<HurtRow> rows = server::resolveImpact(fighters, 1, blast, {500, 300}, 4, dice);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_GT(rows[0].hurt, centre) << "brittle takes more";
    EXPECT_EQ(fighters[1].brittle, 1) << "one of its two charges spent";
    EXPECT_EQ(rows[0].hp, 1000 - rows[0].hurt);
    EXPECT_EQ(rows[0].round, 4);
    EXPECT_EQ(fighters[0].damageDealt, rows[0].hurt);
    EXPECT_GT(fighters[0].energy, fighters[1].energy);
}

TEST(BattleRules, HealingFreezingAndTheLifeSwapAreSentAsRows) {
    server::Random dice(3);
    std::vector<Fighter> fighters{fighter(1, 1, 440, 300), fighter(2, 1, 520, 300), fighter(-3, 2, 540, 300)};
    fighters[1].hp = 100;
    // The blast reaches 80 / 2 + 40 = 80 to each side, so 440 is just inside and all three
    // fighters get a row.
    const std::vector<HurtRow> healed = server::resolveImpact(fighters, 1, shell(998, 0, 80, 80), {520, 300}, 2, dice);
    ASSERT_EQ(healed.size(), 3U);
    EXPECT_EQ(healed[1].uid, 2);
    EXPECT_EQ(healed[1].hurt, -250) << "a heal shows as negative hurt";
    EXPECT_EQ(healed[1].hp, 350);
    EXPECT_EQ(healed[0].hurt, 0) << "full life heals nothing";

    fighters[2].shielded = true;
    fighters[2].brittle = server::kBrittleCharges;
    // The ally at 520 is inside this blast too, so it is the team and not the distance that keeps
    // it out of the rows.
    const std::vector<HurtRow> frozen = server::resolveImpact(fighters, 1, shell(997, 0, 80, 80), {540, 300}, 2, dice);
    ASSERT_EQ(frozen.size(), 1U) << "the freeze spares the shooter's side";
    EXPECT_EQ(frozen[0].uid, -3);
    EXPECT_TRUE(fighters[2].frozen);
    EXPECT_TRUE(fighters[2].shielded && fighters[2].brittle == 2) << "the freeze's row spends no status";

    fighters[0].hp = 200;
    // The foe drops from 1000 to exactly the shooter's 200, whatever the shell's hurt of 190 would
    // give. The ally at 520 is within reach (15 + 40 = 55) but gets no row; the second row is the
    // shooter's gain.
    const std::vector<HurtRow> swapped =
        server::resolveImpact(fighters, 1, shell(18, 190, 30, 30, server::ShellEffect::kLifeSwap), {540, 300}, 2, dice);
    ASSERT_EQ(swapped.size(), 2U);
    EXPECT_EQ(fighters[2].hp, 200);
    EXPECT_EQ(fighters[0].hp, 1000);
    EXPECT_EQ(swapped[1].hurt, -800);
    EXPECT_FALSE(fighters[2].frozen) << "any hit but the freeze thaws";
    EXPECT_FALSE(fighters[2].shielded);
    EXPECT_EQ(fighters[2].brittle, 1);
}

TEST(BattleRules, TheLeastDelayedLivingFighterActsAndATeamAloneWins) {
    std::vector<Fighter> fighters{fighter(1, 1, 0, 0), fighter(2, 2, 0, 0), fighter(-1, 2, 0, 0)};
    fighters[0].delay = 9;
    fighters[1].delay = 3;
    fighters[2].delay = 3;
    EXPECT_EQ(server::nextActor(fighters), 2) << "ties go to the earlier seat";
    fighters[1].hp = 0;
    EXPECT_EQ(server::nextActor(fighters), -1);
    // 0 means that more than one team still lives, and -1 further down that none does.
    EXPECT_EQ(server::survivingTeam(fighters), 0);
    fighters[0].hp = 0;
    EXPECT_EQ(server::survivingTeam(fighters), 2);
    fighters[2].hp = 0;
    EXPECT_EQ(server::survivingTeam(fighters), -1);
    EXPECT_EQ(server::nextActor(fighters), std::nullopt);
    const DBItemPao slow = shell(3, 170, 90, 90);
    // With a shell the delay is its cd, 8 from the helper. Without one the negative pid decides.
    EXPECT_EQ(server::turnDelay(&slow, 3), 8);
    EXPECT_LT(server::turnDelay(nullptr, -2), server::turnDelay(nullptr, -1)) << "a pass costs less than a time-out";
}

}  // namespace
