#include <map>
#include <optional>
#include <vector>

#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "fresh/FreshBattle.h"
#include "fresh/FreshRules.h"
#include "fresh/FreshUi.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;

constexpr int kPlayer = 42;
constexpr double kText = 3.8;

/// Stands in for the tutorial scene and records what the script does to the battle.
class Battle : public FreshBattle {
public:
    std::vector<FreshFighter> fighters() const override {
        return {{kPlayer, 1, 12, 1, "Rookie"}, {fresh::kOpponentUid, 1, 2, -1, "Garrowen"}};
    }
    void giveTurn(int uid) override { turns.push_back(uid); }
    void startComputerTurn(int uid) override { computerTurns.push_back(uid); }
    void setEnergy(int uid, int value) override { energy[uid] = value; }
    bool isEnergyFull(int uid) const override {
        const auto found = energy.find(uid);
        return found != energy.end() && found->second >= fresh::kFullEnergy;
    }
    void setMoving(int, bool value) override { moving = value; }
    void setStep(int, int value) override { steps.push_back(value); }
    void face(int, bool left) override { facesLeft = left; }
    void showAimPicture(int, int pid) override { aimPicture = pid; }
    void showEmote(int uid, const std::string& picture) override { emotes.emplace_back(uid, picture); }
    std::optional<FreshStance> stance(int) const override { return FreshStance{{432, 486}, 0}; }
    void chooseShot(int value, bool special) override {
        pid = value;
        nirvana = special;
    }
    bool isNirvana() const override { return nirvana; }
    bool getIsMoveMapEnd() const override { return dragged; }
    void leave() override { ++leaves; }

    std::vector<int> turns;
    std::vector<int> computerTurns;
    std::map<int, int> energy;
    bool moving = false;
    std::vector<int> steps;
    std::optional<bool> facesLeft;
    int aimPicture = 0;
    int pid = 0;
    bool nirvana = false;
    bool dragged = false;
    int leaves = 0;
    std::vector<std::pair<int, std::string>> emotes;
};

class Tutorial : public KitTest {
protected:
    Tutorial() {
        user = std::make_unique<User>(kPlayer);
        SQLite3DB::getSQLite3DB()->openDB();
        terrain = root->addChild(engine::Layer::create());
        ui = root->addChild(FreshUi::create(fresh::kPlayerWeapon, terrain, &battle));
        frame();
    }
    ~Tutorial() override { SQLite3DB::getSQLite3DB()->closeDB(); }

    static Vec2 onBar(Vec2 offset) { return VisibleRect::bottom() + offset; }
    static int pidOf(int slot) { return SQLite3DB::getSQLite3DB()->getItemPao(fresh::kPlayerWeapon, slot)->pid; }

    /// The text the guide holds, or empty when it has none.
    std::string guideText() const {
        const engine::Node* const box = findPicture(ui, "fresh_box.png");
        if (!box) return {};
        for (const auto& child : box->children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) return label->text();
        }
        return {};
    }
    static const engine::Node* findPicture(const engine::Node* node, const std::string& picture) {
        if (node->shownPicture() == picture) return node;
        for (const auto& child : node->children()) {
            if (const engine::Node* found = findPicture(child.get(), picture)) return found;
        }
        return nullptr;
    }
    static const engine::Node* findText(const engine::Node* node, const std::string& text) {
        if (!text.empty() && node->shownText() == text) return node;
        for (const auto& child : node->children()) {
            if (const engine::Node* found = findText(child.get(), text)) return found;
        }
        return nullptr;
    }
    const engine::Node* arrow() const { return findPicture(ui, "fresh_arrow.png"); }
    /// Lets the script reach the given step, the way a finished shot ends one.
    void finishShot() {
        ui->scheduleOnce(&FreshUi::completeOneTask, 0.1F);
        run(0.3);
    }
    /// Welcome, drag hint and the drag of the map: on to step 1.
    void playToMoves() {
        ui->showWelcome();
        run(2 * kText + 0.1);
        battle.dragged = true;
        run(2.6);
    }

    Battle battle;
    engine::Layer* terrain = nullptr;
    FreshUi* ui = nullptr;
};

TEST_F(Tutorial, TheScriptRunsFromTheWelcomeToTheLobby) {
    ui->showWelcome();
    frame();
    EXPECT_EQ(guideText(), langText("FRESHER_CONTEXT1"));
    run(kText);
    EXPECT_EQ(guideText(), langText("FRESHER_CONTEXT2"));
    EXPECT_TRUE(findPicture(ui, "fresh_hand.png")->isVisible());
    run(kText + 0.1);
    EXPECT_EQ(ui->step(), 0);
    // Step 0 waits for a drag of the map, polled every 2.5 s.
    run(5.1);
    EXPECT_EQ(ui->step(), 0);
    battle.dragged = true;
    run(2.6);
    ASSERT_EQ(ui->step(), 1);
    EXPECT_FALSE(findPicture(ui, "fresh_hand.png")->isVisible());
    EXPECT_EQ(guideText(), langText("FRESHER_CONTEXT3"));
    ASSERT_TRUE(arrow()->isVisible());

    // Step 1: a touch on a move button ends it 3 s later, lifted at once and touched again or not.
    tap(onBar({-424, 42}));
    EXPECT_EQ(battle.facesLeft, true);
    run(1);
    tap(onBar({-315, 42}));
    EXPECT_EQ(battle.facesLeft, false);
    run(1.9);
    EXPECT_EQ(ui->step(), 1);
    run(0.3);
    ASSERT_EQ(ui->step(), 2);
    EXPECT_EQ(battle.pid, -1);
    run(0.4);
    shoot("fresh_step_weapon");

    // Step 2: only the first weapon.
    tap(onBar({-89, 51}));
    EXPECT_EQ(battle.pid, -1);
    tap(onBar({-198, 51}));
    EXPECT_EQ(battle.pid, pidOf(1));
    EXPECT_EQ(battle.aimPicture, pidOf(1));
    EXPECT_FALSE(arrow()->isVisible());
    EXPECT_TRUE(findPicture(terrain, "fresh_fire_right.scml")->isVisible());
    ui->stopHand();
    EXPECT_FALSE(findPicture(terrain, "fresh_fire_right.scml")->isVisible());
    finishShot();
    ASSERT_EQ(ui->step(), 3);
    EXPECT_EQ(battle.pid, -1);

    // Step 3: the second weapon; its shot hands the turn to the opponent, who fires its special.
    tap(onBar({-198, 51}));
    EXPECT_EQ(battle.pid, -1);
    tap(onBar({-89, 51}));
    EXPECT_EQ(battle.pid, pidOf(2));
    EXPECT_TRUE(battle.computerTurns.empty());
    finishShot();
    ASSERT_EQ(ui->step(), 4);
    EXPECT_EQ(battle.computerTurns, std::vector<int>{fresh::kOpponentUid});
    EXPECT_EQ(battle.turns.back(), fresh::kOpponentUid);
    EXPECT_EQ(battle.energy[fresh::kOpponentUid], fresh::kFullEnergy);
    EXPECT_EQ(guideText(), langText("FRESHER_CONTEXT6"));

    // Step 4 opens nothing; the opponent's shot gives the turn back with full energy.
    tap(onBar({-89, 51}));
    tap(onBar({53, 60}));
    EXPECT_EQ(battle.pid, -1);
    finishShot();
    ASSERT_EQ(ui->step(), 5);
    EXPECT_EQ(battle.turns.back(), kPlayer);
    EXPECT_EQ(battle.energy[kPlayer], fresh::kFullEnergy);
    EXPECT_TRUE(ui->childByTag(888)->isVisible());
    // Its arrow points down past the guide's box to the ring: the box, with its text, is drawn over the arrow.
    run(0.5);
    const engine::Node* const box = findPicture(ui, "fresh_box.png");
    ASSERT_TRUE(box && arrow()->isVisible());
    EXPECT_TRUE(box->worldBounds().intersects(arrow()->worldBounds()));
    ASSERT_EQ(box->parent(), arrow()->parent());
    EXPECT_GT(box->z(), arrow()->z());

    // Step 5: the first touch on the ring arms the special shot and locks the fly.
    tap(onBar({53, 60}));
    EXPECT_EQ(battle.pid, SQLite3DB::getSQLite3DB()->getItemPao(fresh::kPlayerWeapon, fresh::kSpecialSlot)->pid);
    EXPECT_TRUE(battle.nirvana);
    finishShot();
    ASSERT_EQ(ui->step(), 6);
    EXPECT_EQ(battle.energy[kPlayer], 0);
    EXPECT_EQ(guideText(), langText("FRESHER_CONTEXT8"));

    // The end is stored for the lobby to report, then the scene leaves.
    EXPECT_EQ(battle.leaves, 0);
    run(kText + 0.1);
    EXPECT_EQ(battle.leaves, 1);
    EXPECT_TRUE(engine::settings::getBool(fresh::completeKey(kPlayer)));
    EXPECT_FALSE(engine::settings::getBool(fresh::sendKey(kPlayer), true));
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
}

TEST_F(Tutorial, OnlyATouchThatStartsAMoveIsTaken) {
    playToMoves();
    ASSERT_EQ(ui->step(), 1);
    // A held move button steps the player 5 px a tick until the finger lifts.
    stage_.touchBegan(1, onBar({-315, 42}));
    run(0.35);
    EXPECT_TRUE(battle.moving);
    EXPECT_EQ(battle.steps.back(), 5);
    stage_.touchEnded(1, onBar({-315, 42}));
    frame();
    EXPECT_FALSE(battle.moving);
    EXPECT_EQ(battle.steps.back(), 0);
    const std::size_t ticks = battle.steps.size();
    run(0.5);
    EXPECT_EQ(battle.steps.size(), ticks);

    // Locked move buttons take nothing, so the touch goes on to whatever lies below.
    ui->lockLeftMove();
    engine::Node* const below = root->addChild(engine::Node::create(), -1);
    int reached = 0;
    struct Catcher : engine::Node {
        int* reached;
        explicit Catcher(int* count) : reached(count) { setSize({2000, 2000}); }
        bool onTouchBegan(const engine::Touch&) override { return ++*reached, true; }
    };
    Catcher* const catcher = below->addChild(engine::make<Catcher>(&reached));
    catcher->claimTouches(-10);
    frame();
    tap(onBar({-424, 42}));
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(battle.moving);
}

TEST_F(Tutorial, TheDisplayCallsFollowTheBattlesNumbers) {
    ui->initLifeUI();
    frame();
    // Two panels, the player's on the left; the life bar as the battle shows it (the mended numbers).
    auto* const playerBar =
        dynamic_cast<engine::Sprite*>(const_cast<engine::Node*>(findPicture(ui, "b_ui_redblood.png")));
    ASSERT_NE(playerBar, nullptr);
    EXPECT_NE(findPicture(ui, "b_ui_blueblood.png"), nullptr);
    EXPECT_LT(playerBar->toWorld({}).x, VisibleRect::center().x);
    const float y = playerBar->position().y;
    ui->updateBloodBar(kPlayer, 500, 1000);
    EXPECT_EQ(playerBar->part().width, 46);
    EXPECT_EQ(playerBar->part().height, 10);
    EXPECT_EQ(playerBar->position().x, 103);
    EXPECT_EQ(playerBar->position().y, y);
    ui->updateBloodBar(kPlayer, 1000, 1000);
    EXPECT_EQ(playerBar->part().width, 92);
    ui->updateBloodBar(7, 1, 1000);  // no such combatant

    // Vitality: a VIP date stretches the bar to 230.
    auto* const vitality =
        dynamic_cast<engine::ProgressBar*>(const_cast<engine::Node*>(findPicture(ui, "b_ui_tp.png")));
    ASSERT_NE(vitality, nullptr);
    ui->updateVitBar(100);
    run(0.2);
    EXPECT_FLOAT_EQ(vitality->percentage(), 50);
    user->setVipDate(1);
    ui->updateVitBar(200);
    run(0.2);
    EXPECT_NEAR(vitality->percentage(), 86.96, 0.01);

    // Energy: the glow shows above 799, and the ring never passes 799.
    auto* const ring = dynamic_cast<engine::ProgressBar*>(const_cast<engine::Node*>(findPicture(ui, "b_ui_pow.png")));
    ui->updatePow(800);
    run(0.2);
    EXPECT_TRUE(ui->childByTag(888)->isVisible());
    EXPECT_FLOAT_EQ(ring->percentage(), 799 * 0.125F);
    ui->updatePow(400);
    run(0.2);
    EXPECT_FALSE(ui->childByTag(888)->isVisible());
    EXPECT_FLOAT_EQ(ring->percentage(), 50);
    shoot("fresh_controls");
}

// Reached from no control of the tutorial, but its way out all the same: asked, then recorded as done.
TEST_F(Tutorial, LeavingOnConfirmationRecordsTheTutorialAsDone) {
    ui->ComfirmLeave();
    frame();
    EXPECT_NE(findText(root, langText("ERROR_FORCE_TO_EXIT_TUTORIALS")), nullptr);
    EXPECT_EQ(battle.leaves, 0);
    const Vec2 ok = VisibleRect::center() + Vec2(0, -265 + 84 + 20);
    tap(ok);
    run(0.2);
    EXPECT_EQ(battle.leaves, 1);
    EXPECT_TRUE(engine::settings::getBool(fresh::completeKey(kPlayer)));
}

}  // namespace

TEST_F(Tutorial, TheEmotePickerShowsTheChosenEmoteOverThePlayer) {
    constexpr int kPickerTag = 777;
    constexpr Vec2 kPicker{92.5F, 192};
    ui->showExpressionLayer();
    frame();
    ASSERT_NE(ui->childByTag(kPickerTag), nullptr);
    // The seventh emote: third column of the second row, from the picker's 296x208 background.
    tap(kPicker + Vec2{-148, -104} + Vec2{2 * 70 + 42, 169 - 66});
    ASSERT_EQ(battle.emotes.size(), 1U);
    EXPECT_EQ(battle.emotes[0], std::pair(kPlayer, std::string("expression_f7.png")));
    EXPECT_EQ(ui->childByTag(kPickerTag), nullptr);

    // Opened again, a touch away from the buttons closes it and shows nothing; the button toggles it too.
    ui->showExpressionLayer();
    frame();
    tap({1000, 600});
    EXPECT_EQ(ui->childByTag(kPickerTag), nullptr);
    ui->showExpressionLayer();
    ui->showExpressionLayer();
    EXPECT_EQ(ui->childByTag(kPickerTag), nullptr);
    EXPECT_EQ(battle.emotes.size(), 1U);
}
