/*
 * Drives whole battles through BattleScene by hand: server messages go into battleNetter's queue,
 * touches go to the stage, and the tests step frames and check combatants, rounds, statuses and
 * the display. The BattleSceneTest fixture makes the scene, start() builds two combatants and
 * brings the battle to round 1, and roundOf() with untilRound() moves it on. Computer turns are
 * made repeatable by scripting the numbers BattleAi draws, which has to happen before the turn
 * begins. A round message with "to" true starts its round at once, while one with "to" false waits
 * for the running turn to end on this client. Globals such as Round::ROUND_FLAG, Room and
 * battleUserMap are shared by the scene and the tests.
 */
#include <algorithm>
#include <deque>

#include "battle/BattleAi.h"
#include "battle/BattleArtilleryLayer.h"
#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "battle/BattleSkills.h"
#include "battle/BattleUILayer.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/GameOverLayer.h"
#include "battle/Round.h"
#include "battle/WeatherControl.h"
#include "battle/rules/MapPixels.h"
#include "common/Achievements.h"
#include "common/GameMusic.h"
#include "common/ScmlPlayer.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "socket/Connections.h"
#include "tests/common/KitTest.h"

namespace {

constexpr int kOwnUid = 100;
constexpr int kComputer = -1011;

/// A battle scene fed by hand with what the battle server would send.
class BattleSceneTest : public KitTest {
protected:
    // Opens the database before the user and the scene are made and empties the queue, so that no
    // message of an earlier test reaches this battle.
    BattleSceneTest() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(kOwnUid);
        Room::BATTLE_TYPE = Room::kCampaign;
        Room::MAP_ID = 1;
        battleNetter.queue().clear();
        stage_.replaceScene(BattleScene::scene());
        frame();
        battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
    }
    // The battle is replaced and frames run before the database closes. The scripted draw is
    // global and would otherwise decide the computers' moves in the next test.
    ~BattleSceneTest() override {
        stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
        frame();
        frame();
        SQLite3DB::getSQLite3DB()->closeDB();
        BattleAi::setRandomDraw(nullptr);
    }

    // Only hands the message over. The scene acts on it in a later frame, so several messages sent
    // in a row arrive together, which some tests use on purpose.
    void receive(message::Code code, Json::Value root) {
        if (!root.isMember("msg")) root["msg"] = 1;
        battleNetter.queue().protocal_content_received(Frame{code, json::write(root)});
    }

    static Json::Value row(int uid, int flag, int x, int y, bool host, bool faceLeft, int weapon) {
        return json::object({{"uid", uid},
                             {"hp", 1000},
                             {"x", x},
                             {"y", y},
                             {"flag", flag},
                             {"ho", host ? 1 : 0},
                             {"z", faceLeft},
                             {"wi", weapon},
                             {"sex", 1},
                             {"nn", uid > 0 ? "Ada" : "Pumpkin"},
                             {"sk1", 1},
                             {"l", 3}});
    }

    // The defaults leave 340 px between the player at 420 and the computer. `computerShell`
    // replaces "sk1" in the computer's row, and 1000 there makes it a boss. With `host` false the
    // player's client does not play the computer, whose actions then have to come as messages.
    void start(int computerX = 760, int computerShell = 1, bool host = true) {
        Json::Value rows(Json::arrayValue);
        rows.append(row(kOwnUid, 1, 420, 560, host, false, 1));
        rows.append(row(kComputer, 2, computerX, 560, false, true, 2));
        rows[1]["sk1"] = computerShell;
        receive(message::kStartGame, json::object({{"data", json::object({{"mapId", 1}})}, {"rows", rows}}));
        run(0.7);
        shoot("battle_loading");
        // The round message may come before the last combatant is built: it waits for the display.
        receive(message::kRoundStart, json::object({{"data", json::object({{"fo", kOwnUid}, {"r", 1}, {"to", false}})},
                                                    {"rows", Json::Value(Json::arrayValue)}}));
        run(2.0);
        // The load message follows once both combatants have had time to be built. The last 2.5 s
        // let them settle on the ground and let the held round 1 begin, so tests can act right
        // after start().
        receive(message::kLoaded, json::object({{"data", json::object()}}));
        run(2.5);
    }

    /// The computers draw these numbers, in turn, then zeros.
    static void scriptComputer(std::vector<std::uint32_t> values) {
        // The queue is shared because the draw function is stored and called long after this
        // function has returned, and copies of it must take from the same sequence.
        auto queue = std::make_shared<std::deque<std::uint32_t>>(values.begin(), values.end());
        BattleAi::setRandomDraw([queue] {
            if (queue->empty()) return 0U;
            const std::uint32_t value = queue->front();
            queue->pop_front();
            return value;
        });
    }

    // "to" is true, so the round does not wait for the turn before it. The rows name both
    // combatants whoever acts.
    void roundOf(int actor, int round) {
        receive(message::kRoundStart,
                json::object(
                    {{"data", json::object({{"fo", actor}, {"r", round}, {"to", true}})},
                     {"rows", json::parse(R"([{"u":-1011,"cd":0,"pow":300},{"u":100,"cd":4,"pow":200}])").value()}}));
    }

    /// Runs frames until the round has started.
    void untilRound(int round) {
        // Gives up after 120 frames, 2 s, so a round that never starts fails instead of hanging.
        // The exact comparison also catches a battle that went past the round. The ASSERT leaves
        // this helper but not the calling test.
        for (int frames = 0; frames < 120 && battle->getCurrentRound() < round; ++frames) frame();
        ASSERT_EQ(battle->getCurrentRound(), round);
    }

    /// Game time until the combatant's launcher starts a volley, or -1 within the limit.
    double secondsUntilFire(BattleUserSprite& who, double limit) {
        // Looks before it steps, so a launcher that is already busy gives 0. Since 0 is a valid
        // answer, callers test for a negative value to learn that no shot came.
        for (double waited = 0; waited < limit; waited += 1.0 / 60) {
            if (who.launcher().isBusy()) return waited;
            frame();
        }
        return -1;
    }

    BattleScene* battle = nullptr;
};

TEST_F(BattleSceneTest, ABattleIsBuiltFromTheStartAndThePlayerAimsAndFiresByTouch) {
    ASSERT_NE(battle, nullptr);
    start();
    ASSERT_EQ(battleUserMap.size(), 2U);
    ASSERT_NE(battle->display(), nullptr);
    EXPECT_EQ(battle->getCurrentRound(), 1) << "the held round message started the battle";
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked) << "the player's turn";
    shoot("battle_your_turn");

    BattleUserSprite* me = battleUserMap.at(kOwnUid);
    ASSERT_GT(battle->display()->pao_id(), 0) << "the first weapon is chosen";
    EXPECT_FALSE(me->isFalling()) << "the combatants settled on the ground";
    // Taken before the shot, to be compared once the shell has landed.
    const std::string before = BattleScene::terrainHash();
    // Pull from the gun back and down, away from the foe: the shell flies towards it.
    const engine::Vec2 gun = battle->terrain()->toWorld({me->getFirePosition().x, me->getFirePosition().y});
    // A value that no started sound leaves behind, so a positive id afterwards shows that this
    // touch played the sound.
    MUSIC_ID_MAP[11] = -1;
    stage_.touchBegan(1, {gun.x - 40, gun.y - 30});
    EXPECT_GT(MUSIC_ID_MAP[11], 0) << "the aim's sound";
    frame();
    // The eighth step ends 40 + 8 x 15 = 160 left of the gun and 30 + 8 x 12 = 126 below it, which
    // is exactly where the finger is lifted.
    for (int step = 1; step <= 8; ++step) {
        stage_.touchMoved(1, {gun.x - 40 - step * 15.0F, gun.y - 30 - step * 12.0F});
        frame();
    }
    shoot("battle_aiming");
    stage_.touchEnded(1, {gun.x - 160, gun.y - 126});
    frame();
    EXPECT_EQ(Round::ROUND_FLAG, Round::kLocked) << "firing ends the player's controls";
    run(0.8);
    shoot("battle_own_shot");
    // The limit of 600 frames, 10 s, ends the loop if the shot never finishes, and the check after
    // it then fails.
    for (int frames = 0; frames < 600 && me->isShooting(); ++frames) frame();
    EXPECT_FALSE(me->isShooting());
    run(0.3);
    shoot("battle_blast");
    EXPECT_NE(BattleScene::terrainHash(), before) << "the shell dug a crater";

    // The server's damage and the computer's turn, which the host's client plays.
    receive(message::kHit, json::object({{"rows", json::parse(R"([{"uid":-1011,"hp":640,"hurt":360,"cp":1,"p":1,"r":1},
                                                                  {"uid":555,"hp":1,"hurt":9,"p":1,"r":1}])")
                                                      .value()}}));
    // "to" is false, so round 2 starts because the player's shot is over on this client, not
    // because the message came.
    receive(
        message::kRoundStart,
        json::object({{"data", json::object({{"fo", kComputer}, {"r", 2}, {"to", false}})},
                      {"rows", json::parse(R"([{"u":-1011,"cd":0,"pow":300},{"u":100,"cd":4,"pow":200}])").value()}}));
    run(1.0);
    EXPECT_EQ(battleUserMap.at(kComputer)->getUserCurrentLife(), 640);
    EXPECT_FALSE(battleUserMap.contains(555)) << "a row about a stranger adds nobody";
    EXPECT_EQ(battle->getCurrentRound(), 2);
    run(2.5);
    shoot("battle_computer_shot");
    for (int frames = 0; frames < 900 && battleUserMap.at(kComputer)->isShooting(); ++frames) frame();

    // The end: the win tip, then the result board, which books the coins and diamonds and hands over after 6 s.
    Room::BATTLE_TYPE = Room::kFreeRoom;
    int handOvers = 0;
    // Captures a local variable by reference, so the hook has to be cleared before the test ends.
    BattleExits::toHandOver = [&handOvers] { ++handOvers; };
    // Seen from a client that does not host: the computer's emote shows above it, a name that is no emote nothing.
    battleUserMap.at(kOwnUid)->setHost(false);
    const auto bubbles = [&] { return battleUserMap.at(kComputer)->childByTag<engine::Sprite>(77) != nullptr; };
    receive(message::kSkillOrFace, json::object({{"data", json::object({{"uid", kComputer}, {"b", "f../../x"}})}}));
    run(0.2);
    EXPECT_FALSE(bubbles());
    receive(message::kSkillOrFace, json::object({{"data", json::object({{"uid", kComputer}, {"b", "f7"}})}}));
    run(0.2);
    EXPECT_TRUE(bubbles());
    battleUserMap.at(kOwnUid)->setHost(true);
    // Leaving asks first.
    tap({1101, 470});
    EXPECT_NE(battle->display()->childByTag<engine::Node>(1888), nullptr);
    // A level-up before the result: its experience is the record's, and the board adds no more.
    user->setLevel(3);
    // The values replace the user's own: level 4, 77 experience and 1000 coins. The 300 coins of
    // the result come on top, which gives the 1300 below. The 52 experience points in the result's
    // row must not be added, or the total would be 129.
    receive(message::kLevelUp,
            json::object({{"data", json::object({{"level", 4}, {"exp", 77}, {"hp", 1500}, {"money1", 1000}})}}));
    receive(
        message::kGameOver,
        json::object({{"data", json::object({{"win", 1}, {"b", 1}, {"r1", 152}, {"n1", 300}, {"r2", 153}, {"n2", 5}})},
                      {"rows", json::parse(R"([{"uid":100,"ap":360,"cp":100,"exp":52,"k":1,"s1":120,"s2":10},
                                                   {"uid":-1011,"ap":41,"cp":50,"exp":0,"k":0,"s1":0,"s2":0}])")
                                   .value()}}));
    run(2.0);
    shoot("battle_won");
    EXPECT_EQ(failflag, 1);
    EXPECT_TRUE(isShowGameOver);
    run(3.0);
    GameOverLayer* const board = battle->display()->childByTag<GameOverLayer>(998);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(user->getMoney1(), 1300);
    EXPECT_EQ(user->getLevel(), 4);
    EXPECT_EQ(user->getExp(), 77);
    EXPECT_EQ(user->getMoney2(), 5);
    // The sum of "s1" 120 and "s2" 10 in the player's row.
    EXPECT_EQ(user->getScores(), 130);
    // The result names two prizes, r1 and r2, and that sets the number of cards to turn.
    EXPECT_EQ(board->allowedPicks(), 2);
    EXPECT_NE(battle->display()->childByTag<engine::Node>(433), nullptr) << "the level-up banner comes with the board";
    EXPECT_EQ(battle->display()->childByTag<engine::Node>(1888), nullptr) << "the question about leaving has gone";
    EXPECT_EQ(is_levelUp, 0);
    run(0.5);
    shoot("battle_level_up");
    run(3.0);
    EXPECT_EQ(board->picksMade(), 2) << "the board turns the cards left at 3 s";
    EXPECT_EQ(battle->display()->childByTag<engine::Node>(433), nullptr) << "the level-up banner goes after 3 s";
    shoot("battle_result");
    run(3.0);
    EXPECT_EQ(handOvers, 1);
    // The local counter goes out of scope here, and the hook must not outlive it.
    BattleExits::toHandOver = nullptr;
}

TEST_F(BattleSceneTest, AShotLetGoRightAfterTheMoveThatTurnedTheVehicleIsTheOnePreviewed) {
    start();
    BattleUserSprite* me = battleUserMap.at(kOwnUid);
    ASSERT_FALSE(me->isFaceLeft());
    // Pulled back to the right, 120 across and 160 down from the gun: the vehicle turns to shoot left.
    const MapPoint gun = me->getFirePosition();
    // 120 across and 160 down make a pull of 200. The shell flies the opposite way, 120 left and
    // 160 up, which is 126.870 degrees from the positive x axis.
    const MapPoint pull{gun.x + 120, gun.y - 160};
    const engine::Vec2 finger = battle->terrain()->toWorld({pull.x, pull.y});
    stage_.touchBegan(1, battle->terrain()->toWorld(me->position()));
    // No frame runs between this move and the release. The shot has to use the power and angle set
    // by the move itself, and the expected angle is measured from the gun as it was before the
    // vehicle turned.
    stage_.touchMoved(1, finger);
    ASSERT_TRUE(me->isFaceLeft());
    stage_.touchEnded(1, finger);
    EXPECT_FLOAT_EQ(me->shotPower(), 20);
    EXPECT_NEAR(me->shotAngle(), 126.870F, 0.001F);
}

TEST_F(BattleSceneTest, OnThePlayersTurnADragAwayFromItsVehiclePansTheMapInsteadOfAiming) {
    start();
    ASSERT_EQ(Round::ROUND_FLAG, Round::kUnlocked);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    const engine::Vec2 vehicle = battle->terrain()->toWorld({me->position().x, me->position().y});
    // Far enough from the vehicle that the touch does not count as taking hold of it, which is
    // what separates panning from aiming.
    const engine::Vec2 away{vehicle.x + 150, vehicle.y + 90};
    const engine::Vec2 before = battle->terrain()->position();
    stage_.touchBegan(1, away);
    frame();
    for (int step = 1; step <= 5; ++step) {
        stage_.touchMoved(1, {away.x - step * 20.0F, away.y - step * 12.0F});
        frame();
    }
    stage_.touchEnded(1, {away.x - 100, away.y - 60});
    frame();
    EXPECT_NE(battle->terrain()->position(), before) << "the map followed the finger";
    // Aiming would have changed the scale, so an unchanged one shows that the drag was not taken
    // for an aim at any point.
    EXPECT_EQ(battle->terrain()->scale().x, 1.0F) << "no aim zoomed the view";
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked) << "nothing was fired";
    EXPECT_FALSE(me->isShooting());
}

TEST_F(BattleSceneTest, APeersMovesAnimateItsCombatantAndAnEnemyInStealthShowsNoEmote) {
    start();
    // Seen from a client that does not host, the computer's actions come from the server.
    battleUserMap.at(kOwnUid)->setHost(false);
    BattleUserSprite* const computer = battleUserMap.at(kComputer);
    // The animation now playing, compared with the one read while the computer stands. The test
    // needs no animation numbers this way.
    const auto pose = [computer] { return computer->childByTag<ScmlPlayer>(108)->currentEntity()->currentAnimation; };
    const int standing = pose();
    const auto move = [&](int walking, int x) {
        receive(message::kMove,
                json::object({{"data", json::object({{"uid", kComputer}, {"m", walking}, {"x", x}, {"y", 560}})}}));
        run(0.15);
    };
    move(1, 750);
    EXPECT_NE(pose(), standing) << "walking";
    EXPECT_EQ(computer->position().x, 750);
    move(0, 740);
    EXPECT_EQ(pose(), standing) << "standing again at the stop";
    move(1, 730);
    receive(message::kFlip, json::object({{"data", json::object({{"uid", kComputer}, {"c", true}})}}));
    run(0.15);
    EXPECT_EQ(pose(), standing) << "a turn redraws the standing pose";

    const auto emote = [&] {
        // Removes the bubble of the call before, so one found afterwards belongs to this message.
        computer->removeChildByTag(77);
        receive(message::kSkillOrFace, json::object({{"data", json::object({{"uid", kComputer}, {"b", "f3"}})}}));
        run(0.15);
        return computer->childByTag<engine::Sprite>(77) != nullptr;
    };
    EXPECT_TRUE(emote());
    BattleSkills::of(*computer).addSpecialEffect(Status::kStealth);
    EXPECT_FALSE(emote()) << "an enemy in stealth";

    // The weather: a column for each id above 0.
    receive(message::kWeather,
            json::object({{"data", json::object({{"w1", 2}, {"x1", 300}, {"w2", 0}, {"x2", 900}})}}));
    run(0.15);
    ASSERT_NE(weatherControl, nullptr);
    EXPECT_EQ(weatherControl->columns(), (std::vector<std::pair<float, int>>{{300, 2}}));
    // An id of 0 does not take an earlier column away: the one at 300 stays and the new one at 900
    // joins it, which makes 2.
    receive(message::kWeather, json::object({{"data", json::object({{"w1", 0}, {"w2", 1}, {"x2", 900}})}}));
    run(0.15);
    EXPECT_EQ(weatherControl->columns().size(), 2U);
}

TEST_F(BattleSceneTest, ASecondFingerOrTheTurnsEndCancelsAnAimAndItsPreview) {
    start();
    BattleUserSprite* me = battleUserMap.at(kOwnUid);
    const engine::Vec2 gun = battle->terrain()->toWorld({me->getFirePosition().x, me->getFirePosition().y});
    // Counts the preview dots in use. A dot at x 4000 or beyond is taken as not shown, so the
    // count can fall to 0 while the sprites are still children of the terrain.
    const auto previewDots = [&] {
        return std::ranges::count_if(battle->terrain()->children(), [](const auto& child) {
            return child->shownPicture().starts_with("locus_point") && child->position().x < 4000;
        });
    };
    // Leaves the finger down on purpose: both cases below cancel an aim in progress. The ASSERT
    // makes sure that there was a preview to lose.
    const auto aim = [&] {
        stage_.touchBegan(1, {gun.x - 40, gun.y - 30});
        for (int step = 1; step <= 4; ++step) {
            stage_.touchMoved(1, {gun.x - 40 - step * 15.0F, gun.y - 30 - step * 12.0F});
            frame();
        }
        ASSERT_GT(previewDots(), 0) << "aiming shows the shell's path";
    };

    aim();
    stage_.touchBegan(2, {gun.x + 200, gun.y});
    EXPECT_TRUE(battle->terrain()->isGliding()) << "the camera goes back to the player's vehicle";
    frame();
    EXPECT_EQ(previewDots(), 0) << "a second finger cancels the aim";
    // The finger that was aiming is lifted only after the cancel. Its release must not fire any
    // more.
    stage_.touchEnded(1, {gun.x - 100, gun.y - 80});
    stage_.touchEnded(2, {gun.x + 200, gun.y});
    frame();
    EXPECT_FALSE(me->isShooting());
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked) << "the turn goes on";

    aim();
    // Ends the player's turn while the finger still holds the aim, as a turn that runs out would.
    battle->finishAction(kOwnUid, -1, 1);
    frame();
    EXPECT_EQ(previewDots(), 0) << "a turn that ends under the finger takes its preview along";
    stage_.touchEnded(1, {gun.x - 100, gun.y - 80});
    frame();
    EXPECT_FALSE(me->isShooting());
}

TEST_F(BattleSceneTest, TheLoadingScreensPicturesAreLetGoOnceTheBattleShows) {
    // The loading screen shows the whole terrain picture small in its frame. Kept by the picture cache alone, both
    // would stay in memory for the whole battle.
    const std::weak_ptr<engine::Texture> shown[] = {engine::Texture::load("bg1jj.png"),
                                                    engine::Texture::load("load_kuang.png")};
    // The weak pointers own nothing, so a picture that is still there is held by somebody else.
    // Without this check the pictures could have expired before the battle began, and the end of
    // the test would prove nothing.
    ASSERT_FALSE(shown[0].expired());
    start();
    ASSERT_NE(battle->display(), nullptr);
    // A weak pointer expires when the last owner lets go, so this covers the picture cache as well
    // as the loading screen.
    for (const std::weak_ptr<engine::Texture>& picture : shown) EXPECT_TRUE(picture.expired());
}

TEST_F(BattleSceneTest, TasksAndAchievementsReachedInBattleAreBookedAndAnnounced) {
    start();
    receive(message::kNewMission, json::object({{"data", json::object({{"m", 75}})}}));
    receive(message::kNewMission, json::object({{"data", json::object({{"m", 1}})}}));
    run(0.2);
    ASSERT_TRUE(user->missionMap.contains(75));
    EXPECT_EQ(user->missionMap.at(75).state, UserMission::kNew);
    EXPECT_EQ(user->missionMap.at(75).daily, 1) << "a task of type 3 is a daily one";
    EXPECT_EQ(user->missionMap.at(1).daily, 0);
    receive(message::kMissionComplete, json::object({{"data", json::object({{"missionId", 75}})}}));
    run(0.2);
    EXPECT_EQ(user->missionMap.at(75).state, UserMission::kComplete);

    // Compared with the count before, since the user may already hold achievements.
    const std::size_t held = user->achievementMap.size();
    receive(message::kAchievementComplete, json::object({{"data", json::object({{"achieveId", 1}})}}));
    run(0.2);
    EXPECT_EQ(user->achievementMap.size(), held + 1);
    EXPECT_NE(battle->childByTag<AchieFinishTips>(AchieFinishTips::kTag), nullptr) << "the banner shows in battle";
}

TEST_F(BattleSceneTest, ALostConnectionShowsItsDialogOnce) {
    start();
    battleNetterExceptionProcessor.set_disconnected(true);
    // Marks the lost connection as not yet dealt with. The 0.5 s span many frames, and a scene
    // that did not note having shown the dialog would add one in each of them.
    battleNetterExceptionProcessor.set_processed(false);
    run(0.5);
    int dialogs = 0;
    for (const auto& child : battle->children()) dialogs += child->tag() == 1300 ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    // The processor is global, and a later battle would start out disconnected.
    battleNetterExceptionProcessor.set_disconnected(false);
}

TEST_F(BattleSceneTest, FallsDeathsAndARevivePlacedByTouch) {
    start();
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    BattleUserSprite* const foe = battleUserMap.at(kComputer);
    ASSERT_TRUE(me->hasAnglePic()) << "the chosen shell beside the gun on the player's turn";
    ASSERT_NE(battle->childByTag<BattleArtilleryLayer>(103), nullptr);
    EXPECT_EQ(battle->childByTag<BattleArtilleryLayer>(103)->terrain(), battle->terrain());

    // Holding the right arrow walks the player and tires him; letting go stops him.
    const float startX = me->position().x;
    const engine::Vec2 right = battle->display()->arrow(2)->worldBounds().center();
    stage_.touchBegan(1, right);
    run(0.8);
    EXPECT_TRUE(me->isWalking());
    stage_.touchEnded(1, right);
    run(0.3);
    EXPECT_FALSE(me->isWalking());
    EXPECT_GT(me->position().x, startX + 15);
    EXPECT_LT(battle->display()->vitalityBar()->percentage(), 100);
    const float stopped = me->position().x;
    run(0.5);
    EXPECT_EQ(me->position().x, stopped);

    // The ground under the computer gives way: it falls, faster and faster, and lands on what is left.
    DestroyMap* const terrain = battle->terrain();
    const int x = static_cast<int>(foe->position().x);
    // A combatant's position lies 30 px above the ground it stands on.
    const int foot = static_cast<int>(foe->position().y) - 30;
    // Clears a shaft of 61 columns, from x - 30 to x + 30, and 123 rows, from 120 below the foot
    // to 2 above it. Each pixel takes four bytes, and all four become 0, so that it no longer
    // carries anybody.
    for (int column = x - 30; column <= x + 30; ++column) {
        for (int y = foot - 120; y <= foot + 2; ++y) {
            std::fill_n(terrain->getMapData() + pixelIndex(column, y, terrain->getMapWidth(), terrain->getMapHeight()),
                        4, 0);
        }
    }
    // The pixels were written directly, so the map has to be told which part changed before
    // refreshMap() can act on it. The rectangle has the shaft's 61 x 123 and takes its y from the
    // map height, because it counts from the top while the loop counted from the bottom.
    terrain->markChanged({x - 30, terrain->getMapHeight() - foot - 2, 61, 123});
    terrain->refreshMap();
    // Changing the ground makes nobody fall by itself here: the fall begins with this check.
    foe->checkRoleDroping(false, 1);
    run(0.22);
    EXPECT_TRUE(foe->isFalling());
    shoot("battle_fall");
    run(1.0);
    EXPECT_FALSE(foe->isFalling());
    EXPECT_NEAR(foe->position().y - 30, foot - 120, 3) << "it landed on the shaft's floor";

    // The server's lethal row for the player: the number rises, and when it has gone the player dies.
    receive(message::kHit, json::object({{"rows", json::parse(R"([{"uid":100,"hp":0,"hurt":1000,"cp":1,"p":1,"r":1},
                                                                  {"uid":-1011,"hp":820,"hurt":-120,"p":998,"r":1}])")
                                                      .value()}}));
    run(0.5);
    shoot("battle_hurt_numbers");
    EXPECT_EQ(me->hurtNumbers(), 1U);
    // Read while the damage number is still up. The player has not died yet at this point, so the
    // heart is lost within the next 1.6 s.
    const std::size_t hearts = battle->display()->hearts(true);
    run(1.6);
    EXPECT_EQ(battle->display()->hearts(true), hearts - 1) << "one heart for the death";
    EXPECT_TRUE(me->isDead());
    run(0.3);
    EXPECT_TRUE(me->isOutOfSight());
    shoot("battle_death");

    // The offer to come back: one overlay however often it is offered; none for somebody else.
    const auto overlays = [&] {
        int count = 0;
        for (const auto& child : battle->children()) count += child->tag() == 99 ? 1 : 0;
        return count;
    };
    receive(message::kReviveOffer, json::object({{"data", json::object({{"uid", kComputer}})}}));
    run(0.2);
    EXPECT_EQ(overlays(), 0);
    receive(message::kReviveOffer, json::object({{"data", json::object({{"uid", kOwnUid}})}}));
    receive(message::kReviveOffer, json::object({{"data", json::object({{"uid", kOwnUid}})}}));
    run(0.3);
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(terrain->isPlacingRevive());
    EXPECT_NE(battle->display()->childByTag<engine::Node>(9990), nullptr) << "the sign that asks for a spot";
    shoot("battle_revive_overlay");

    // The first touch, on the left arrow, only lifts the overlay: it walks nobody and places nothing.
    const engine::Vec2 arrow = battle->display()->arrow(1)->worldBounds().center();
    // Unlocks the round and the moves so that the arrow would walk the player if the touch got
    // through to it. Otherwise the 0 below would prove nothing about the overlay.
    Round::ROUND_FLAG = Round::kUnlocked;
    battle->display()->unlockMoves();
    stage_.touchBegan(1, arrow);
    frame();
    EXPECT_EQ(battle->display()->moveDirection(), 0);
    stage_.touchEnded(1, arrow);
    frame();
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(terrain->isPlacingRevive());
    // Puts the lock back that was lifted only for the arrow.
    Round::ROUND_FLAG = Round::kLocked;

    // The next one, on the terrain, is the spot.
    const engine::Vec2 spot{560, 420};
    tap(spot);
    run(0.1);
    EXPECT_FALSE(terrain->isPlacingRevive());
    EXPECT_EQ(battle->display()->childByTag<engine::Node>(9990), nullptr);
    // The spot in terrain coordinates, which the server's answer below uses too.
    const float chosen = terrain->toLocal(spot).x;

    // The server agrees: the player drops from the top of the map over the spot, with full life.
    receive(message::kRevivePosition,
            json::object({{"data", json::object({{"uid", kOwnUid}, {"ok", 1}, {"x", chosen}, {"y", 300}})}}));
    run(0.4);
    EXPECT_FALSE(me->isDead());
    EXPECT_EQ(me->getUserCurrentLife(), me->getUserLifeLimit());
    EXPECT_FALSE(me->isOutOfSight());
    EXPECT_FALSE(me->hasDeathAnimation());
    EXPECT_NEAR(me->position().x, chosen, 1);
    run(2.5);
    EXPECT_FALSE(me->isFalling());
    EXPECT_LT(me->position().y, terrain->getMapHeight() - 100.0F) << "it came down to the ground";
    shoot("battle_revived");
}

TEST_F(BattleSceneTest, AComputerWalksHalfWayToItsTargetThenGoesIntoStealthAndFires) {
    // Draws: the target (the only enemy), 0 of 10 (a walk), then 68 of 100 (a skill), index 0 (stealth), the shell
    // and the aim.
    scriptComputer({0, 0, 67, 0, 0, 0});
    start();
    BattleUserSprite* const computer = battleUserMap.at(kComputer);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    const float from = computer->position().x;
    // Negative, because the player stands to the left: from 760 to 420 it is -340. Half of it,
    // -170, takes the walk to 590.
    const int dx = static_cast<int>(me->position().x - from);
    roundOf(kComputer, 2);
    untilRound(2);
    EXPECT_TRUE(computer->isFaceLeft());
    ASSERT_TRUE(BattleAi::of(*computer).walkTarget().has_value());
    EXPECT_EQ(*BattleAi::of(*computer).walkTarget(), std::trunc(from + static_cast<float>(dx / 2)));
    run(3.3);
    shoot("battle_computer_walks");
    run(1.2);
    EXPECT_LT(computer->position().x, from - 40) << "it walked towards the player";
    // 19 steps of 5 px are 95, and the limit leaves one more pixel for rounding.
    EXPECT_GE(computer->position().x, from - 96) << "19 steps of 5 px at most";
    // Measured from 4.5 s after the round began, by which time the walk is over.
    const double fired = secondsUntilFire(*computer, 2.5);
    EXPECT_GE(fired, 0) << "it fires a second after the walk";
    EXPECT_TRUE(BattleSkills::of(*computer).isUserStealth());
    EXPECT_EQ(BattleAi::of(*computer).skillUses().at(0), 1);
    EXPECT_TRUE(computer->isOutOfSight()) << "the player is its enemy";
    EXPECT_FALSE(computer->hasTurnMarker());
    shoot("battle_computer_stealth");
    for (int frames = 0; frames < 900 && computer->launcher().isBusy(); ++frames) frame();
    EXPECT_FALSE(computer->launcher().isBusy());
}

TEST_F(BattleSceneTest, AComputerNextToItsTargetWalksToItsOwnXAndFiresSoonerThanOneThatStands) {
    scriptComputer({0, 0});
    // Places the computer 45 px from the player at 420 instead of the usual 340.
    start(465);
    BattleUserSprite* const computer = battleUserMap.at(kComputer);
    const float from = computer->position().x;
    roundOf(kComputer, 2);
    untilRound(2);
    run(2.7);
    EXPECT_EQ(BattleAi::of(*computer).walkTarget(), std::nullopt) << "the walk ended at its first tick";
    EXPECT_EQ(computer->position().x, from);
    const double fired = secondsUntilFire(*computer, 3.0);
    // Of those 3.5 s and a tick, 2.7 s have already run, so about 0.8 s should be left. The bounds
    // leave room for the frames spent in untilRound().
    EXPECT_GE(fired, 0.4) << "2.5 s, a tick and 1 s after the round began";
    EXPECT_LT(fired, 1.0) << "a standing computer would wait 5 s";
}

TEST_F(BattleSceneTest, ABossWhoseTurnTheServerEndedDoesNotAttackLater) {
    Room::PVE_ID = 5;
    // The draws pick the player as target and then no walk, so the boss stands and waits before it
    // attacks.
    scriptComputer({0, 5});
    start(760, 1000);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    roundOf(kComputer, 2);
    untilRound(2);
    run(2.0);
    // The watchdog gave the turn to the player before the boss attacked.
    roundOf(kOwnUid, 3);
    untilRound(3);
    // With the 2 s before, this is well past the 5 s after which a standing computer attacks, so
    // an attack still pending would have shown.
    run(6.0);
    EXPECT_EQ(me->childByTag<engine::Node>(409), nullptr) << "no attack out of its turn";
    EXPECT_EQ(battle->getCurrentRound(), 3);
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked) << "the player's turn goes on";
}

TEST_F(BattleSceneTest, TurnsThatEndAtOnceBackToBackEachStartTheirNextRound) {
    start();
    // The player passed, and the computer's turn ended at once too (frozen, say): both round messages say "start at
    // once" and come before the client has started the first of them.
    roundOf(kComputer, 2);
    // No frame runs between the two messages, so both are waiting when the scene next looks. A
    // scene that kept only one pending start would stay in round 2.
    roundOf(kOwnUid, 3);
    untilRound(3);
    EXPECT_EQ(actBattleUserId, kOwnUid);
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked) << "the player's turn, without waiting for the server's watchdog";
}

TEST_F(BattleSceneTest, ASecondCallForTheNextRoundNeitherStormsTwiceNorCutsTheStormShort) {
    // An encounter storms before each round from 13 on.
    Room::BATTLE_TYPE = Room::kEncounter;
    // The fixture's scene was made as a campaign, so a new one is made after the type has changed.
    // `battle` has to be read again, because the old scene takes its main layer with it.
    stage_.replaceScene(BattleScene::scene());
    frame();
    battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
    start();
    // Allows 600 frames, more than untilRound() does, since a storm has to pass before the round
    // begins. Returns the round reached, so callers can compare it.
    const auto untilStarted = [&](int round) {
        for (int frames = 0; frames < 600 && battle->getCurrentRound() < round; ++frames) frame();
        return battle->getCurrentRound();
    };
    // The storms begin at round 13, so the battle is first played through the twelve rounds before
    // it.
    for (int round = 2; round <= 12; ++round) {
        roundOf(kOwnUid, round);
        ASSERT_EQ(untilStarted(round), round);
    }
    roundOf(kOwnUid, 13);
    run(0.5);
    ASSERT_TRUE(battle->terrain()->isStorming());
    // As the end of a volley and a fall of its shooter both would.
    battle->startNextRound();
    for (int frames = 0; frames < 600 && battle->terrain()->isStorming(); ++frames) {
        frame();
        // Checked in each frame, so even a round that started one frame too early would be caught.
        ASSERT_EQ(battle->getCurrentRound(), 12) << "the round waits for the storm";
    }
    EXPECT_EQ(untilStarted(13), 13);
}

TEST_F(BattleSceneTest, AShotThatComesBeforeItsRoundStartedHereWaitsForIt) {
    // Another client hosts the computer and is quicker: its shot arrives before this client has started its round.
    start(760, 1, false);
    BattleUserSprite* const computer = battleUserMap.at(kComputer);
    roundOf(kComputer, 2);
    receive(
        message::kFire,
        json::object(
            {{"data",
              json::object(
                  {{"u", kComputer}, {"p", 1}, {"x", 720}, {"y", 580}, {"t", 1}, {"d", 0}, {"a", 60}, {"v", 10}})}}));
    // "to" is false, so round 3 waits until the shot replayed in round 2 has ended here. A shot
    // that was dropped would leave the battle in round 2.
    receive(message::kRoundStart, json::object({{"data", json::object({{"fo", kOwnUid}, {"r", 3}, {"to", false}})},
                                                {"rows", Json::Value(Json::arrayValue)}}));
    int firedInRound = 0;
    for (int frames = 0; frames < 600 && battle->getCurrentRound() < 3; ++frames) {
        frame();
        // Notes the round of the first frame with a busy launcher. 0 means that no shot has been
        // seen, and later busy frames do not change the value.
        if (!firedInRound && computer->launcher().isBusy()) firedInRound = battle->getCurrentRound();
    }
    EXPECT_EQ(firedInRound, 2) << "replayed within its own round";
    EXPECT_EQ(battle->getCurrentRound(), 3) << "its landing started the next round";
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked);
}

TEST_F(BattleSceneTest, ASwapOnTheComputersTurnKeepsItsMarkerAndTheStealthyPlayerStaysHalfSeen) {
    // Chosen before start(), as the display builds its skill buttons from these slots. Skill 0 is
    // the stealth used below.
    Room::SKILL_1 = 0;
    Room::SKILL_2 = 4;
    scriptComputer({0, 5});  // no walk
    start();
    BattleUserSprite* const computer = battleUserMap.at(kComputer);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    // The player goes into stealth by its button: its own side sees it half through.
    tap({843, 66});
    run(0.25);
    shoot("battle_skill_stealth_puff");
    run(0.05);
    EXPECT_TRUE(BattleSkills::of(*me).isUserStealth());
    EXPECT_TRUE(me->isHidden());
    // Hidden and out of sight are two different things: the status is on, but the player's own
    // client still draws him.
    EXPECT_FALSE(me->isOutOfSight());
    EXPECT_FALSE(battle->display()->skillButton(0)->isEnabled()) << "stealth is used once a battle";
    shoot("battle_skill_stealth");

    // The player's swapping shell reached the computer: they trade places at the next round start.
    const float mine = me->position().x;
    const float theirs = computer->position().x;
    // The arguments are the combatant hit, the status and the one who shot. The swap is only noted
    // here, and the positions change when round 2 starts, so both were read before.
    battle->addNirvanaEffect(kComputer, Status::kSpaceSwap, kOwnUid);
    EXPECT_TRUE(BattleSkills::of(*computer).isSpaceTransferPending());
    roundOf(kComputer, 2);
    untilRound(2);
    EXPECT_EQ(computer->position().x, mine);
    EXPECT_EQ(me->position().x, theirs);
    EXPECT_TRUE(computer->isOutOfSight()) << "hidden while it moves";
    EXPECT_TRUE(computer->hasTurnMarker()) << "the swap is no stealth: its turn stays marked";
    shoot("battle_swap");
    run(0.5);
    EXPECT_FALSE(computer->isOutOfSight());
    EXPECT_FALSE(BattleSkills::of(*computer).isEffectExsit(Status::kSpaceSwap));
    EXPECT_TRUE(me->isHidden() && !me->isOutOfSight()) << "the player's stealth look came back after its swap";
    // The swap hides and moves the computer at the very start of its turn. Its attack must not get
    // lost on the way.
    EXPECT_GE(secondsUntilFire(*computer, 5.0), 0) << "the swapped computer still plays its turn";
}

TEST_F(BattleSceneTest, StatusesShowCountAndLockAndAFrozenComputerSkipsItsTurn) {
    Room::SKILL_1 = 4;
    scriptComputer({0, 5});
    start();
    BattleUserSprite* const computer = battleUserMap.at(kComputer);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    BattleSkills& foe = BattleSkills::of(*computer);
    BattleSkills& own = BattleSkills::of(*me);
    // Round 1 is still running, so statuses counted in round starts see round 2 as their first.
    battle->addNirvanaEffect(kComputer, Status::kFrozen, kOwnUid);
    battle->addNirvanaEffect(kComputer, Status::kBurning, kOwnUid);
    battle->addNirvanaEffect(kComputer, Status::kBrittle, kOwnUid);
    // A shield from the computer's shell lands on the computer itself.
    battle->addNirvanaEffect(kOwnUid, Status::kShield, kComputer);
    EXPECT_TRUE(foe.isEffectExsit(Status::kShield));
    EXPECT_FALSE(own.isEffectExsit(Status::kShield));
    EXPECT_TRUE(computer->isFrozen());
    EXPECT_NE(battle->display()->statusIcon(kComputer, Status::kBrittle), nullptr);
    run(0.6);
    shoot("battle_statuses");

    // Frozen, the computer passes: no shot in the whole turn. Its shell silences the player meanwhile.
    roundOf(kComputer, 2);
    untilRound(2);
    EXPECT_TRUE(foe.isEffectExsit(Status::kBurning)) << "burning lasts two round starts, whoever acts";
    // Waits longer than the 5 s a standing computer takes before it fires. The negative result
    // means that no shot came in all that time.
    EXPECT_LT(secondsUntilFire(*computer, 6.0), 0);
    battle->addNirvanaEffect(kOwnUid, Status::kSilence, kComputer);
    battle->addNirvanaEffect(kOwnUid, Status::kTwine, kComputer);
    EXPECT_NE(battle->display()->statusIcon(kOwnUid, Status::kSilence), nullptr);
    battle->addNirvanaEffect(kComputer, Status::kLifeSwap, kOwnUid);
    run(0.5);
    shoot("battle_life_swap");

    // The player's turn, silenced: it may move or pass, but the weapons, fly and skills stay locked.
    roundOf(kOwnUid, 3);
    untilRound(3);
    // Set in round 1, the burning has now gone through the starts of rounds 2 and 3.
    EXPECT_FALSE(foe.isEffectExsit(Status::kBurning));
    run(0.1);
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked);
    EXPECT_FALSE(battle->display()->weaponButton(1)->isEnabled());
    EXPECT_FALSE(battle->display()->flyButton()->isEnabled());
    EXPECT_FALSE(battle->display()->skillButton(4)->isEnabled());
    EXPECT_NE(me->childByTag<engine::Node>(309), nullptr) << "the silence shows over the player in its turn";
    EXPECT_FALSE(me->hasAnglePic()) << "and no shell beside the gun";
    // Entangled, it cannot walk either; and no touch on the terrain aims.
    stage_.touchBegan(1, {568 - 424, 41});
    frame();
    EXPECT_EQ(battle->display()->moveDirection(), 0);
    stage_.touchEnded(1, {568 - 424, 41});
    frame();
    EXPECT_FALSE(me->launcher().isBusy()) << "a silenced player cannot fire";
    run(2.6);
    shoot("battle_silenced");

    // Hurt rows: the freeze's own row keeps the ice; any other thaws, spends the shield and one brittle charge.
    receive(message::kHit,
            json::object({{"rows", json::parse(R"([{"uid":-1011,"hp":1000,"hurt":0,"p":997,"r":3}])").value()}}));
    run(0.3);
    EXPECT_TRUE(computer->isFrozen());
    receive(message::kHit,
            json::object({{"rows", json::parse(R"([{"uid":-1011,"hp":900,"hurt":100,"p":1,"r":3}])").value()}}));
    run(0.3);
    EXPECT_FALSE(computer->isFrozen());
    EXPECT_FALSE(foe.isEffectExsit(Status::kShield));
    EXPECT_TRUE(foe.isEffectExsit(Status::kBrittle)) << "two charges";
    // One, although two rows have come: the freeze's own row, with "p" 997 and no damage, does not
    // count as a hit.
    EXPECT_EQ(BattleAi::of(*computer).hitsTaken(), 1);
    // Spends the second brittle charge. The status and its icon go together.
    receive(message::kHit,
            json::object({{"rows", json::parse(R"([{"uid":-1011,"hp":850,"hurt":50,"p":1,"r":3}])").value()}}));
    run(0.3);
    EXPECT_FALSE(foe.isEffectExsit(Status::kBrittle));
    EXPECT_EQ(battle->display()->statusIcon(kComputer, Status::kBrittle), nullptr);

    // The silence ends after the player's turn; dizzy from the computer's next shot, the player loses the one after.
    roundOf(kComputer, 4);
    untilRound(4);
    EXPECT_FALSE(own.isEffectExsit(Status::kSilence));
    EXPECT_FALSE(own.isEffectExsit(Status::kTwine));
    EXPECT_EQ(battle->display()->statusIcon(kOwnUid, Status::kSilence), nullptr);
    EXPECT_EQ(me->childByTag<engine::Node>(309), nullptr) << "their looks went with them";
    battle->addNirvanaEffect(kOwnUid, Status::kGiddy, kComputer);
    roundOf(kOwnUid, 5);
    // The dizziness was set in round 4, and the round that starts here is the one the player
    // loses.
    untilRound(5);
    EXPECT_EQ(Round::ROUND_FLAG, Round::kLocked) << "a dizzy player's turn ends at once";
    run(2.6);
    shoot("battle_dizzy");

    // A bounty shows its coins at death; then every status of the dead goes.
    battle->addNirvanaEffect(kComputer, Status::kExtraCash, kOwnUid);
    EXPECT_EQ(computer->childByTag<engine::Node>(309), nullptr) << "the bounty shows only at death";
    // Takes exactly the 850 life left from the row before, so the computer dies.
    receive(message::kHit,
            json::object({{"rows", json::parse(R"([{"uid":-1011,"hp":0,"hurt":850,"p":1,"r":5}])").value()}}));
    run(0.4);
    EXPECT_EQ(computer->childByTag<engine::Node>(309), nullptr) << "it waits for the death, when the number is gone";
    // 2 s after the row was sent, the damage number has gone and the death has begun. The statuses
    // are still there, because they are cleared when the death has finished playing.
    run(1.6);
    EXPECT_NE(computer->childByTag<engine::Node>(309), nullptr);
    shoot("battle_bounty");
    EXPECT_FALSE(foe.effects().empty()) << "the statuses go when the death has played";
    run(2.0);
    EXPECT_TRUE(foe.effects().empty());
    EXPECT_EQ(computer->childByTag<engine::Node>(309), nullptr);
}

// Skill 4 is the blink. It remembers the place where its button was pressed, and the flight that
// follows ends back there.
TEST_F(BattleSceneTest, ABlinkTakesTheFlyerBackWhereItArmedIt) {
    Room::SKILL_1 = 4;
    start();
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    // A copy of the position, since the sprite itself is about to move.
    const MapPoint armed{me->position().x, me->position().y};
    tap({843, 66});
    EXPECT_TRUE(BattleSkills::of(*me).getIsUseBlink());
    // Fly: the flight carries the player away, the blink brings it back when the camera has followed it.
    tap({750, 45});
    const engine::Vec2 gun = battle->terrain()->toWorld({me->getFirePosition().x, me->getFirePosition().y});
    stage_.touchBegan(1, {gun.x - 30, gun.y - 40});
    frame();
    stage_.touchMoved(1, {gun.x - 90, gun.y - 120});
    frame();
    stage_.touchEnded(1, {gun.x - 90, gun.y - 120});
    frame();
    // Has to be recorded while the flight runs. By the time the checks come, the blink has taken
    // the player back, and the end position alone could not tell a flight from none.
    bool away = false;
    for (int frames = 0; frames < 900 && me->isShooting(); ++frames) {
        frame();
        away = away || std::abs(me->position().x - armed.x) > 30;
    }
    EXPECT_TRUE(away) << "the flight moved the player";
    // Leaves time for the camera to follow the landing, which comes before the way back.
    run(3.0);
    EXPECT_FALSE(BattleSkills::of(*me).getIsUseBlink());
    EXPECT_NEAR(me->position().x, armed.x, 1);
    shoot("battle_blink_back");
}

TEST_F(BattleSceneTest, ABossAttacksWithoutShellsAndItsHostReportsTheTurnItself) {
    Room::PVE_ID = 5;  // a boss stage: its boss kind 1 always takes its first shell
    scriptComputer({0, 5});
    start(760, 1000);
    BattleUserSprite* const boss = battleUserMap.at(kComputer);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    EXPECT_GT(boss->getBattleUserHeight(), 60);
    roundOf(kComputer, 2);
    untilRound(2);
    // The next round comes without "to": only the end of the boss's turn on this client starts it.
    receive(message::kRoundStart, json::object({{"data", json::object({{"fo", kOwnUid}, {"r", 3}, {"to", false}})},
                                                {"rows", Json::Value(Json::arrayValue)}}));
    // The sound has to be on for the attack to leave an id in the map. The old setting is kept and
    // put back after the run.
    const bool sounding = std::exchange(soundIsOpen, true);
    // Removes an id left by an earlier sound, so a 9 found afterwards comes from the boss.
    MUSIC_ID_MAP.erase(9);
    // Just past the 5 s a standing computer waits. The attack shows by then, but the boss's turn
    // has not ended, so the round is still 2.
    run(5.3);
    soundIsOpen = sounding;
    EXPECT_TRUE(MUSIC_ID_MAP.contains(9)) << "the boss's attack sounds like a shot";
    EXPECT_NE(me->childByTag<engine::Node>(409), nullptr) << "the attack shows on its victim";
    EXPECT_FALSE(boss->launcher().isBusy()) << "a boss attack has no shells";
    shoot("battle_boss_attack");
    EXPECT_EQ(battle->getCurrentRound(), 2);
    // Covers the 1.5 s between the attack and the end of the turn. That end is what releases the
    // waiting round 3.
    run(2.0);
    EXPECT_EQ(battle->getCurrentRound(), 3) << "1.5 s after its attack the boss's turn is over";
}

}  // namespace
