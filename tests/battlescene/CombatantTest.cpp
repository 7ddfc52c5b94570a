#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/BattleDressing.h"
#include "battle/BattleSkills.h"
#include "battle/BattleStage.h"
#include "battle/BattleUserSprite.h"
#include "battle/DestroyMap.h"
#include "common/ScmlPlayer.h"
#include "engine/Files.h"
#include "tests/common/KitTest.h"

namespace {

/// A scene that counts what a combatant asks of it.
class CountingStage : public BattleStage {
public:
    void finishAction(int uid, int pid, int) override { finished.emplace_back(uid, pid); }
    void startNextRound() override { ++nextRounds; }
    void startNextRound2() override {}
    int getCurrentRound() const override { return 2; }
    bool reportsFor(int uid) const override { return uid == 7; }
    std::vector<CombatantState> combatantStates() const override { return {}; }
    std::optional<DBItemPao> itemPao(int) const override { return std::nullopt; }
    void playHurtRole(int, int) override {}
    void checkRoleDroping(int, bool, int) override {}
    void placeCombatant(int, MapPoint) override {}
    void addNirvanaEffect(int, int, int) override {}
    void reportBullteEffect(int, int, float, float, int, int) override {}
    bool isAlly(int flag) const override { return flag == 1; }
    void loseHeart(bool ally) override { ++(ally ? allyHearts : enemyHearts); }
    void vitalityChanged(int, int vitality) override { lastVitality = vitality; }

    std::vector<std::pair<int, int>> finished;
    int nextRounds = 0;
    int allyHearts = 0;
    int enemyHearts = 0;
    int lastVitality = -1;
};

BattleUserEntity dressed(int uid, int flag, int coat = 0, int wing = 0, int pet = 0) {
    BattleUserEntity record(uid, 1, 0, 0, coat, 0, 3, 0, 0);
    record.flag = flag;
    record.wing = wing;
    record.pet = pet;
    record.currentLife = record.lifeLimit = 1000;
    record.vitality = 200;
    record.nickName = "Tam";
    return record;
}

TEST(DressingTest, WornPartsCopyTheirOwnPicturesAndEveryCopyButTheLightsDropsTheCache) {
    const std::vector<DressingCopy> winged = dressingCopies(dressed(7, 1, 14, 81));
    ASSERT_EQ(winged.size(), 2U * (6 + 2 + 10) + 7);
    const auto find = [](const std::vector<DressingCopy>& copies, const std::string& target) {
        return *std::ranges::find(copies, target, &DressingCopy::target);
    };
    EXPECT_EQ(find(winged, "left_b_weapon_coat.png").source, "dz_14_left.png");
    EXPECT_EQ(find(winged, "right_b_weapon_shoe.png").source, "dz_1_00_right.png");
    EXPECT_EQ(find(winged, "left_b_weapon_face1.png").source, "dz_1_0000_b_left.png");
    EXPECT_EQ(find(winged, "right_b_weapon_hair0.png").source, "dz_1_000_a_right.png");
    EXPECT_EQ(find(winged, "right_b_weapon_wing_b_4.png").source, "dz_81_b5_right.png");
    EXPECT_EQ(find(winged, "left_b_weapon_mask0.png").source, "left_b_weapon_mask0.png");

    // Without wings the right wing copies are the blanks, and they too must drop the cached winged texture.
    for (const DressingCopy& copy : dressingCopies(dressed(8, 1))) {
        const bool light =
            copy.target.find("light") != std::string::npos || copy.target.find("freeze") != std::string::npos;
        EXPECT_EQ(copy.dropCached, !light) << copy.target;
        if (copy.target.find("wing") != std::string::npos) {
            EXPECT_EQ(copy.source, copy.target);
        }
    }
}

class CombatantTest : public KitTest {
protected:
    CombatantTest() {
        map = root->addChild(DestroyMap::create());
        EXPECT_TRUE(map->initDestroyMap(1, &stage));
    }

    int groundAt(int x) const {
        for (int y = map->getMapHeight(); y >= 1; --y) {
            if (map->getMapData()[pixelIndex(x, y, map->getMapWidth(), map->getMapHeight()) + 3] == 255) return y;
        }
        return 0;
    }

    BattleUserSprite* place(BattleUserEntity record, float x, bool faceLeft = false) {
        BattleUserSprite* sprite = map->addChild(
            BattleUserSprite::initBattleUserSpriteWithFile(std::move(record), 60, 80, faceLeft, *map, stage, 0));
        sprite->setPosition({x, groundAt(static_cast<int>(x)) + 31.0F});
        sprite->setRotation(0);
        return sprite;
    }

    std::string writable(const std::string& name) const {
        std::ifstream file(engine::files::writablePath() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    std::string packaged(const std::string& name) const {
        std::ifstream file(engine::files::packagedFolder() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    CountingStage stage;
    DestroyMap* map = nullptr;
};

TEST_F(CombatantTest, AWinglessCombatantBuiltAfterAWingedOneWearsTheBlanks) {
    BattleUserSprite* const winged = place(dressed(7, 1, 14, 81), 300);
    // Its box is an invisible picture, half seen, the size of the box the battle asked for.
    EXPECT_EQ(winged->shownPicture(), "action_role.png");
    EXPECT_EQ(winged->opacity(), 128);
    EXPECT_EQ(winged->size(), (engine::Size{80, 60}));
    EXPECT_EQ(writable("right_b_weapon_wing_a_0.png"), packaged("dz_81_a1_right.png"));
    place(dressed(8, 2), 700);
    EXPECT_EQ(writable("right_b_weapon_wing_a_0.png"), packaged("right_b_weapon_wing_a_0.png"));
    EXPECT_EQ(writable("left_b_weapon_coat.png"), packaged("dz_1_0_left.png"));
    // A computer standing in for a player rides a vehicle too, in its own clothes, not the last one's.
    place(dressed(7, 1, 14, 81), 300);
    place(dressed(-5, 2), 900);
    EXPECT_EQ(writable("left_b_weapon_coat.png"), packaged("dz_1_0_left.png"));
    EXPECT_EQ(writable("right_b_weapon_wing_a_0.png"), packaged("right_b_weapon_wing_a_0.png"));
}

TEST_F(CombatantTest, OneHeartAndOneDeathPerDeathUntilARevive) {
    BattleUserSprite* me = place(dressed(7, 1), 400);
    BattleUserSprite* enemy = place(dressed(8, 2), 700);
    frame();
    // Hit to death, then out of the map: one heart.
    me->updateUserHurt(1000, 0, 0, 2, 1);
    me->playDropOutOfMap();
    run(2);
    // Out of the map and then the leave's lethal row: one heart. Frozen as it fell, it thaws when its death has
    // played, as every status goes.
    BattleSkills::of(*enemy).addNirvanaEffect(Status::kFrozen, 7);
    enemy->playDropOutOfMap();
    enemy->updateUserHurt(1000, 0, 0, -1, 0);
    enemy->playDropOutOfMap();
    run(2);
    EXPECT_EQ(stage.allyHearts, 1);
    EXPECT_EQ(stage.enemyHearts, 1);
    EXPECT_TRUE(BattleSkills::of(*enemy).effects().empty());
    EXPECT_FALSE(enemy->isFrozen());

    // After a revive a new death costs a new heart.
    me->setUserRevive({400, 0});
    run(3);
    EXPECT_FALSE(me->isDead());
    EXPECT_TRUE(me->isVisible());
    me->updateUserHurt(1000, 0, 0, 3, 1);
    run(2);
    EXPECT_EQ(stage.allyHearts, 2);
}

TEST_F(CombatantTest, OnlyTheTutorialAppliesALifeSwapItself) {
    BattleUserSprite* online = place(dressed(7, 1), 300);
    BattleUserSprite* tutorial = place(dressed(9, 1), 700);
    tutorial->setIsFresh(true);
    for (BattleUserSprite* who : {online, tutorial}) BattleSkills::of(*who).startLifeTransfer(0.25F);
    EXPECT_EQ(online->getUserCurrentLife(), 1000) << "the server sends the new life";
    EXPECT_EQ(tutorial->getUserCurrentLife(), 250);
    EXPECT_EQ(tutorial->hurtNumbers(), 1U);
}

TEST_F(CombatantTest, StealthHidesTheTurnMarkerButTheSwapsHidingDoesNot) {
    BattleUserSprite* enemy = place(dressed(-3, 2), 700, true);
    BattleUserSprite* ally = place(dressed(9, 1), 300);
    frame();

    // A swap hides the enemy computer for half a second; its turn is still marked, so its turn runs.
    enemy->hideForSwap();
    enemy->setRoleActivity(true);
    EXPECT_TRUE(enemy->hasTurnMarker());
    EXPECT_FALSE(enemy->isVisible());
    run(0.6);
    EXPECT_TRUE(enemy->isVisible());
    enemy->setRoleActivity(false);

    // In stealth an enemy's turn goes unmarked, and a swap does not undo the stealth look.
    enemy->setUserHidden(true);
    enemy->hideForSwap();
    run(0.6);
    EXPECT_FALSE(enemy->isVisible()) << "stealth look restored after the swap";
    enemy->setRoleActivity(true);
    EXPECT_FALSE(enemy->hasTurnMarker());

    // An ally in stealth stays seen, and keeps its marker.
    ally->setUserHidden(true);
    ally->hideForSwap();
    run(0.6);
    EXPECT_TRUE(ally->isVisible());
    ally->setRoleActivity(true);
    EXPECT_TRUE(ally->hasTurnMarker());
}

TEST_F(CombatantTest, ArrowsWalkOnTheGroundAndTire) {
    BattleUserSprite* me = place(dressed(7, 1, 14, 81, 311), 200);
    run(1);
    const float startX = me->position().x;
    me->setRoleActivity(true);
    me->setMoveStep(5);
    run(1.05);
    me->setMoveStep(0);
    run(0.3);
    EXPECT_GT(me->position().x, startX + 30);
    EXPECT_LT(stage.lastVitality, 200);
    EXPECT_GE(stage.lastVitality, 150);
    const float foot = me->position().y - 30;
    // Settling climbs half a pixel a row, so after a last step uphill the wheels sit a few pixels into the slope.
    EXPECT_NEAR(foot, groundAt(static_cast<int>(me->position().x)), 6) << "it stands on the ground where it stopped";
    shoot("battle_combatant_walked");

    // Facing the other way, it walks back.
    me->setMoveStep(-5);
    run(0.55);
    me->setMoveStep(0);
    run(0.3);
    EXPECT_TRUE(me->isFaceLeft());
    shoot("battle_combatant_walked_back");
}

TEST_F(CombatantTest, TheLooksOfEnergyStealthTheSpecialShotAndTheFrost) {
    BattleUserSprite* charged = place(dressed(7, 1), 200);
    BattleUserEntity vip = dressed(9, 1);
    vip.vip = 3;
    BattleUserSprite* turn = place(std::move(vip), 420);
    BattleUserSprite* special = place(dressed(-4, 2), 640, true);
    BattleUserSprite* frozen = place(dressed(-6, 2), 860, true);
    for (BattleUserSprite* sprite : {charged, turn, special, frozen}) sprite->initUserBloodAndNickname(1);
    run(0.3);
    const auto body = [](BattleUserSprite* sprite) {
        return sprite->childByTag<ScmlPlayer>(108)->currentEntity()->currentAnimation;
    };

    // Full energy glows; less does not.
    charged->updateUserPow(799);
    EXPECT_FALSE(charged->hasPowGlow());
    charged->updateUserPow(800);
    EXPECT_TRUE(charged->hasPowGlow());
    special->updateUserPow(900);
    charged->updateUserPow(10);
    EXPECT_FALSE(charged->hasPowGlow());
    charged->updateUserPow(800);

    // The turn's aura is the VIP level's.
    turn->setRoleActivity();
    ASSERT_TRUE(turn->hasTurnMarker());
    EXPECT_EQ(turn->childByTag<engine::Node>(2)->shownPicture(), "b_vip3.scml");

    // Frozen, it keeps its frozen pose through the calls for standby.
    frozen->setFrozen(true);
    frozen->getStandbyRole();
    EXPECT_EQ(body(frozen), 5) << "frozen, facing left";

    // The special shot's pose and sparks, until the shell leaves.
    special->setUserFire(120, 20, {.pid = 1, .special = true});
    EXPECT_EQ(body(special), 3);
    EXPECT_NE(special->childByTag<engine::Node>(208), nullptr);
    run(0.1);
    map->setPosition({0, 330.0F - groundAt(420)});
    shoot("battle_combatant_looks");
    run(special->currentAnimationLength());
    EXPECT_EQ(special->childByTag<engine::Node>(208), nullptr);

    // In stealth an enemy's glow is hidden with the rest; an ally's shows half through.
    special->updateUserPow(900);
    special->setUserHidden(true);
    charged->setUserHidden(true);
    EXPECT_TRUE(special->isOutOfSight());
    EXPECT_FALSE(charged->isOutOfSight());
    for (const auto& child : charged->children()) {
        if (child->shownPicture() == "role_pow.scml") {
            EXPECT_EQ(child->opacity(), 128);
        }
    }
    frozen->setFrozen(false);
    EXPECT_EQ(body(frozen), 0);
}

}  // namespace
