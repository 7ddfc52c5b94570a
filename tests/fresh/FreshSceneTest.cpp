#include <algorithm>

#include "battle/BattleScene.h"
#include "battle/BattleUserSprite.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "fresh/FreshRules.h"
#include "fresh/FreshScene.h"
#include "fresh/FreshUi.h"
#include "socket/Channel.h"
#include "tests/common/KitTest.h"

namespace {

constexpr int kPlayer = 42;

/// The tutorial scene on map 99, with the packaged tables, for a new player of the given sex and channel.
class FreshField : public KitTest {
protected:
    FreshField() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(kPlayer);
        user->userProperty.nickName = "Rookie";
        user->userProperty.level = 1;
    }
    ~FreshField() override {
        stage_.clear();
        channel_id = 103;
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    void open(int sex, int channel) {
        user->userProperty.sex = sex;
        channel_id = channel;
        scene = FreshScene::create();
        stage_.replaceScene(engine::Scene::create(scene));
        frame();
    }
    static BattleUserSprite* combatant(int uid) {
        const auto found = battleUserMap.find(uid);
        return found == battleUserMap.end() ? nullptr : found->second.get();
    }
    float loading() const {
        const engine::Node* const layer = scene->childByTag(1000);
        if (!layer) return -1;
        for (const auto& child : layer->children()) {
            if (const auto* const bar = dynamic_cast<const engine::ProgressBar*>(child.get())) return bar->percentage();
        }
        return -1;
    }
    /// Runs until the shot in flight has landed and its step is over.
    void land(BattleUserSprite& shooter) {
        for (int frames = 0; frames < 60 * 20 && shooter.isShooting(); ++frames) frame();
        ASSERT_FALSE(shooter.isShooting());
        run(0.3);
    }

    FreshScene* scene = nullptr;
};

TEST_F(FreshField, TheCombatantsArePutDownOneByOneUnderTheLoadingScreen) {
    // An earlier battle's combatants do not survive into the tutorial.
    user->uid = 7;
    open(0, 22);
    run(1.3);
    ASSERT_TRUE(battleUserMap.contains(7));
    user->uid = kPlayer;
    open(0, 22);
    EXPECT_FALSE(battleUserMap.contains(7));
    run(0.2);
    EXPECT_FLOAT_EQ(loading(), 0.5F);
    run(0.55);
    EXPECT_EQ(scene->placedCount(), 1);
    EXPECT_FLOAT_EQ(loading(), 49);
    run(0.5);
    EXPECT_EQ(scene->placedCount(), 2);
    EXPECT_EQ(scene->childByTag(1000), nullptr);

    const BattleUserSprite* const me = combatant(kPlayer);
    const BattleUserSprite* const opponent = combatant(fresh::kOpponentUid);
    ASSERT_TRUE(me && opponent);
    EXPECT_EQ(me->record().coat, 169);
    EXPECT_EQ(me->record().shoe, 177);
    EXPECT_EQ(me->record().weapon, fresh::kPlayerWeapon);
    EXPECT_EQ(me->getUserLifeLimit(), 1000);
    EXPECT_FALSE(me->isFaceLeft());
    EXPECT_EQ(opponent->record().nickName, "Tavo");
    EXPECT_EQ(opponent->getUserLifeLimit(), 5000);
    EXPECT_TRUE(opponent->isFaceLeft());
    EXPECT_TRUE(scene->isAlly(me->getFlag()));
    EXPECT_FALSE(scene->isAlly(opponent->getFlag()));
    // Both settle on the ground where they were put down.
    run(2);
    EXPECT_FLOAT_EQ(me->position().x, fresh::kPlayerStand.x);
    EXPECT_FLOAT_EQ(opponent->position().x, fresh::kOpponentStand.x);
    EXPECT_GT(me->position().y, 0);
    EXPECT_GT(opponent->position().y, 0);
    shoot("fresh_field");
}

/// The labels below `node` whose parent shows `picture`.
void labelsOn(const engine::Node& node, const std::string& picture, std::vector<const engine::Label*>& found) {
    for (const auto& child : node.children()) {
        const auto* label = dynamic_cast<const engine::Label*>(child.get());
        if (label && node.shownPicture() == picture) found.push_back(label);
        labelsOn(*child, picture, found);
    }
}

TEST_F(FreshField, ALongNameIsCutToItsLifePanelLikeABattles) {
    user->userProperty.nickName = "Bartholomew the Long-Named";
    open(1, 2);
    run(3);
    std::vector<const engine::Label*> names;
    labelsOn(*scene, "b_ui_open.png", names);
    ASSERT_EQ(names.size(), 2U);
    const auto own =
        std::ranges::find_if(names, [](const engine::Label* label) { return label->text().starts_with("Barth"); });
    ASSERT_NE(own, names.end());
    EXPECT_TRUE((*own)->text().ends_with("...")) << (*own)->text();
    EXPECT_LE(engine::textWidth((*own)->text(), 20), 100);
    // Left-aligned past the level, it ends inside its panel.
    const engine::Rect panel = (*own)->parent()->worldBounds();
    const engine::Rect box = (*own)->worldBounds();
    EXPECT_LE(box.x + engine::textWidth((*own)->text(), 20), panel.x + panel.width);
}

// No battle scene, no connection: what the terrain and its shells ask of their scene must hold without them.
TEST_F(FreshField, NothingIsSentAndHurtIsTakenHere) {
    open(1, 103);
    run(1.3);
    EXPECT_EQ(combatant(kPlayer)->record().coat, 165);
    EXPECT_EQ(combatant(fresh::kOpponentUid)->record().nickName, "Garrowen");
    BattleStage& battle = *scene;
    EXPECT_FALSE(battle.reportsFor(kPlayer));
    EXPECT_FALSE(battle.reportsFor(fresh::kOpponentUid));
    battle.finishAction(kPlayer, 28, 0);
    battle.reportBullteEffect(kPlayer, 28, 500, 400, 0, 0);
    battle.addNirvanaEffect(kPlayer, 9, fresh::kOpponentUid);
    EXPECT_EQ(battle.getCurrentRound(), 1);
    EXPECT_TRUE(battle.itemPao(28));

    // The hurt animation takes nothing: the blast says what its hit takes, and the scene takes it.
    battle.playHurtRole(fresh::kOpponentUid, 1);
    EXPECT_EQ(combatant(fresh::kOpponentUid)->getUserCurrentLife(), 5000);
    battle.hurtLocally(fresh::kOpponentUid, 250, 4750, 28, 1);
    EXPECT_EQ(combatant(fresh::kOpponentUid)->getUserCurrentLife(), 4750);
    // Never from the shooter itself.
    battle.hurtLocally(kPlayer, 250, 750, 28, 1);
    EXPECT_EQ(combatant(kPlayer)->getUserCurrentLife(), 1000);
}

/// The first picture of that name below `node`.
const engine::Node* pictureBelow(const engine::Node& node, const std::string& picture) {
    for (const auto& child : node.children()) {
        if (child->shownPicture() == picture) return child.get();
        if (const engine::Node* found = pictureBelow(*child, picture)) return found;
    }
    return nullptr;
}

/// A pull from the player's vehicle that lands his first two weapons on the opponent.
constexpr MapPoint kOnTarget{-98, -48};

TEST_F(FreshField, TheScriptsShotsCostWhatTheTutorialSays) {
    open(1, 2);
    run(3);
    FreshUi& ui = *scene->ui();
    for (int step = 0; step < 2; ++step) ui.completeOneTask();
    run(0.3);
    BattleUserSprite& me = *combatant(kPlayer);
    BattleUserSprite& opponent = *combatant(fresh::kOpponentUid);
    const auto fire = [&](MapPoint pull) {
        const MapPoint at{me.position().x, me.position().y};
        const MapPoint to{at.x + pull.x, at.y + pull.y};
        ASSERT_TRUE(scene->aimTouch(BattleStage::AimPhase::kBegan, at));
        scene->aimTouch(BattleStage::AimPhase::kMoved, to);
        scene->aimTouch(BattleStage::AimPhase::kEnded, to);
        land(me);
    };
    EXPECT_EQ(opponent.getUserCurrentLife(), 5000);
    EXPECT_EQ(me.getUserCurrentLife(), 1000);
    ui.useBullte1();
    fire(kOnTarget);
    EXPECT_EQ(opponent.getUserCurrentLife(), 4750);
    // The second weapon's shell hurts; the stardust that it scatters does not.
    ui.useBullte2();
    fire(kOnTarget);
    EXPECT_EQ(opponent.getUserCurrentLife(), 4500);
    ASSERT_EQ(ui.step(), 4);

    // The opponent turns to the player and its special shot lands on him: 900 of his full 1000.
    const float before = me.position().x;
    EXPECT_TRUE(opponent.isShooting());
    land(opponent);
    EXPECT_TRUE(opponent.isFaceLeft());
    EXPECT_EQ(me.getUserCurrentLife(), 100);
    EXPECT_FLOAT_EQ(me.position().x, before);
    const engine::Node* const panelBar = pictureBelow(ui, "b_ui_redblood.png");
    ASSERT_TRUE(panelBar);
    EXPECT_FLOAT_EQ(panelBar->width(), 9);
    run(1);
    const auto* const vehicleBar = dynamic_cast<const engine::ProgressBar*>(pictureBelow(me, "blood_1.png"));
    ASSERT_TRUE(vehicleBar);
    EXPECT_NEAR(vehicleBar->percentage(), 10, 0.01);
    EXPECT_EQ(ui.step(), 5);
    EXPECT_TRUE(scene->isEnergyFull(kPlayer)) << "the special shot is ready";
}

TEST_F(FreshField, AShotAimedFromTheVehicleEndsItsStep) {
    open(1, 2);
    run(3);
    FreshUi& ui = *scene->ui();
    // Straight to the first weapon's step.
    for (int step = 0; step < 2; ++step) ui.completeOneTask();
    run(0.3);
    ASSERT_EQ(ui.step(), 2);
    BattleUserSprite& me = *combatant(kPlayer);
    const MapPoint at{me.position().x, me.position().y};
    // Without a chosen shell the vehicle takes no aim.
    EXPECT_FALSE(scene->aimTouch(BattleStage::AimPhase::kBegan, at));
    ui.useBullte1();
    ASSERT_TRUE(scene->aimTouch(BattleStage::AimPhase::kBegan, at));
    // Let go right after the move that turned it, the vehicle fires what that move showed.
    const MapPoint gun = me.getFirePosition();
    const MapPoint pull{gun.x + 120, gun.y - 160};
    EXPECT_TRUE(scene->aimTouch(BattleStage::AimPhase::kMoved, pull));
    EXPECT_TRUE(me.isFaceLeft());
    EXPECT_TRUE(scene->aimTouch(BattleStage::AimPhase::kEnded, pull));
    EXPECT_TRUE(me.isShooting());
    EXPECT_FLOAT_EQ(me.shotPower(), 20);
    EXPECT_NEAR(me.shotAngle(), 126.870F, 0.001F);
    // One shot a step: a second aim before the next step is refused.
    EXPECT_FALSE(scene->aimTouch(BattleStage::AimPhase::kBegan, at));
    land(me);
    EXPECT_EQ(ui.step(), 3);
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
}

}  // namespace
