/*
 * Plays whole battles through the messages that game clients exchange with the server. A battle
 * goes from the start request through every client's loaded message to round one, then through
 * fire, hit, move and round-over messages until game over. Tests send as a client, move the clock
 * with pass and read the replies; account state is set and read inside world.transact. Reading a
 * message code with last or take also uses up what was waiting, so a later check for that code
 * sees only newer messages.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "protocol/ItemIds.h"
#include "protocol/MessageCodes.h"
#include "server/areas/Battle.h"
#include "tests/support/ServerWorld.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

using server_test::Client;

class BattleServer : public server_test::ServerWorld {
protected:
    // All players share one sex, which decides the stage prizes they can be offered.
    Client join(const std::string& nickname) { return connect(nickname, {.sex = 1}); }

    /// Starts and loads a campaign battle of stage 1 for one player.
    Json::Value startCampaign(Client& client) {
        // With a single player, one loaded message is enough to begin round one. The start reply
        // is returned to the caller, while the loaded and round-start messages stay unread for the
        // test to check.
        send(client, message::kStartGame, json::object({{"uid", client.uid}, {"fid", 1}, {"fLevel", 1}}));
        const Json::Value start = client.last(message::kStartGame);
        send(client, message::kLoaded, json::object({{"uid", client.uid}}));
        return start;
    }

    // Clients report positions as text, so 512.25 becomes "512.250000". snprintf cuts a longer
    // number off at the buffer's end instead of writing past it.
    static std::string text(float value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%6f", value);
        return buffer;
    }
};

// Computers have negative uids and players positive ones. The first computer's uid is returned, or
// 0, which neither uses, if there is none.
int computerOf(const Json::Value& start) {
    for (const Json::Value& row : start["rows"]) {
        if (row["uid"].asInt() < 0) return row["uid"].asInt();
    }
    return 0;
}

TEST_F(BattleServer, CampaignStartsWithOneHostAndTheStageFoesThenRoundOneAfterLoading) {
    Client player = join("Ada");
    const Json::Value start = startCampaign(player);
    ASSERT_EQ(start["msg"], 1) << json::write(start);
    EXPECT_EQ(start["data"]["mapId"], tables.stages.at(1).map_id);
    ASSERT_GE(start["rows"].size(), 2U);
    int hosts = 0;
    for (const Json::Value& row : start["rows"]) {
        // ho is 1 for the host and 0 for the others, so the sum counts the hosts.
        hosts += row["ho"].asInt();
        EXPECT_GT(row["hp"].asInt(), 0);
        EXPECT_EQ(row["z"].asBool(), row["uid"].asInt() < 0) << "the foes face left";
        EXPECT_GT(row["sk1"].asInt(), 0);
        EXPECT_GT(row["y"].asInt(), 0);
    }
    EXPECT_EQ(hosts, 1);
    EXPECT_EQ(player.take(message::kLoaded).size(), 1U);
    const Json::Value round = player.last(message::kRoundStart);
    EXPECT_EQ(round["data"]["r"], 1);
    EXPECT_NE(round["data"]["fo"], 0);
    // The round lists every fighter again, not only the one whose turn it is.
    EXPECT_EQ(round["rows"].size(), start["rows"].size());
    EXPECT_EQ(round["rows"][0]["cd"], 0);
}

TEST_F(BattleServer, TurnsAdvanceOncePerRoundAndSayWhenToStartAtOnce) {
    Client player = join("Ada");
    const Json::Value start = startCampaign(player);
    const int computer = computerOf(start);
    int actor = player.last(message::kRoundStart)["data"]["fo"].asInt();
    // startCampaign has already led to round 1, so the first turn that ends opens round 2.
    int expectedRound = 2;
    // actor is captured by reference, so each call ends the turn of whoever acts at that moment.
    // An aid of 1 means the sending client's own fighter, while a computer is named by its uid.
    auto endTurn = [&](int pid, int isTimeOver) {
        const int aid = actor == player.uid ? 1 : actor;
        send(player, message::kRoundOver,
             json::object({{"aid", aid}, {"uid", actor}, {"pid", pid}, {"resTime", 5}, {"isTimeOver", isTimeOver}}));
    };
    // A pass and a time-out start the next round at once; a volley waits for the replay.
    for (const auto& [pid, startAtOnce] : {std::pair{-2, true}, {1, false}, {-1, true}, {1, false}}) {
        endTurn(pid, pid < 0 ? 1 : 0);
        const Json::Value round = player.last(message::kRoundStart);
        ASSERT_EQ(round["data"]["r"], expectedRound++) << pid;
        EXPECT_EQ(round["data"]["to"].asBool(), startAtOnce) << pid;
        // The same turn ending again, as a fall after the volley does, is not a second turn.
        endTurn(pid, 0);
        EXPECT_TRUE(player.take(message::kRoundStart).empty());
        // The actor may change only after the repeated message above: that one has to name the
        // fighter whose turn is already over, or it would be a valid end of the new turn.
        actor = round["data"]["fo"].asInt();
    }
    // Nobody but the host speaks for a computer, and only the actor ends a turn.
    const int notActing = actor == player.uid ? computer : player.uid;
    send(player, message::kRoundOver, json::object({{"aid", notActing == player.uid ? 1 : notActing}, {"pid", -2}}));
    EXPECT_TRUE(player.take(message::kRoundStart).empty());
}

TEST_F(BattleServer, AHitReportedInTextNumbersHurtsWhoIsInTheBlastAndTheRowsStandAtTheRoot) {
    Client player = join("Ada");
    const Json::Value start = startCampaign(player);
    const int computer = computerOf(start);
    Json::Value foe;
    for (const Json::Value& row : start["rows"]) {
        if (row["uid"] == computer) foe = row;
    }
    const float x = foe["x"].asFloat();
    const float y = foe["y"].asFloat();
    send(player, message::kHit, json::object({{"a", 1}, {"p", 1}, {"x", "nan"}, {"y", text(y)}, {"w", 0}, {"f", 0}}));
    EXPECT_TRUE(player.take(message::kHit).empty()) << "a position that is not a number hurts nobody";

    send(player, message::kHit, json::object({{"a", 1}, {"p", 1}, {"x", text(x)}, {"y", text(y)}, {"w", 0}, {"f", 0}}));
    const Json::Value hurt = player.last(message::kHit);
    // Only the foe stands where the shell lands, so the shooter must not get a row.
    ASSERT_EQ(hurt["rows"].size(), 1U) << json::write(hurt);
    const Json::Value& row = hurt["rows"][0];
    EXPECT_EQ(row["uid"], computer);
    EXPECT_GT(row["hurt"].asInt(), 0);
    // The row's hp is what is left after the hit, so the client need not subtract the hurt itself.
    EXPECT_EQ(row["hp"].asInt(), foe["hp"].asInt() - row["hurt"].asInt());
    EXPECT_EQ(row["p"], 1);
    EXPECT_EQ(row["r"], 1);

    // Far away, nobody is hit; a computer's hit from the host counts for that computer.
    send(player, message::kHit, json::object({{"a", 1}, {"p", 1}, {"x", text(x + 900)}, {"y", text(y)}}));
    EXPECT_TRUE(player.take(message::kHit).empty());
}

TEST_F(BattleServer, FirePassesOnWithNumbersClampsThePowerAndRefusesWhatIsNotFinite) {
    Client player = join("Ada");
    const Json::Value start = startCampaign(player);
    int actor = player.last(message::kRoundStart)["data"]["fo"].asInt();
    const int aid = actor == player.uid ? 1 : actor;
    // Only the power changes between shots. The coordinates go out as text and are expected back
    // as numbers. A null result means that the server passed nothing on.
    const auto fire = [&](const Json::Value& power) {
        send(player, message::kFire,
             json::object({{"aid", aid},
                           {"p", 1},
                           {"x", "512.250000"},
                           {"y", "300.000000"},
                           {"t", 1},
                           {"d", 1},
                           {"a", "45.000000"},
                           {"v", power}}));
        return player.last(message::kFire);
    };
    EXPECT_TRUE(fire("inf").isNull());
    EXPECT_TRUE(fire("nan").isNull());
    EXPECT_TRUE(fire("fast").isNull());
    // 1e9 is a finite number, so it is cut down to the limit, while inf, nan and words are refused
    // outright.
    const Json::Value shot = fire("1e9");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot["data"]["u"], actor);
    EXPECT_FLOAT_EQ(shot["data"]["x"].asFloat(), 512.25F);
    EXPECT_FLOAT_EQ(shot["data"]["v"].asFloat(), 40.0F) << "computers shoot at 40 at most";
    // A negative power is finite too and is raised to 0. The shot is still passed on although the
    // same turn has already had one.
    EXPECT_FLOAT_EQ(fire("-3.000000")["data"]["v"].asFloat(), 0.0F);
    // The special shot used up the energy: the next round shows it.
    send(player, message::kRoundOver, json::object({{"aid", aid}, {"pid", 1}}));
    for (const Json::Value& row : player.last(message::kRoundStart)["rows"]) {
        // Round rows name the fighter by u, while start rows use uid.
        if (row["u"] == actor) {
            EXPECT_EQ(row["pow"], 0);
        }
    }
}

TEST_F(BattleServer, OnlySkillsAndEmotesOfTheGameArePassedOn) {
    Client player = join("Ada");
    startCampaign(player);
    // The text as a whole must be a known one: "f07" holds the same number as "f7" and is still
    // refused, so reading the number alone would let too much through.
    for (const auto& [sent, passed] : {std::pair{"f7", true},
                                       {"4", true},
                                       {"0", true},
                                       {"f13", false},
                                       {"f0", false},
                                       {"fx", false},
                                       {"5", false},
                                       {"../x", false},
                                       {"f07", false}}) {
        send(player, message::kSkillOrFace, json::object({{"a", 1}, {"b", sent}}));
        EXPECT_EQ(player.take(message::kSkillOrFace).size(), passed ? 1U : 0U) << sent;
    }
}

TEST_F(BattleServer, TwoPlayersGatherIntoOneEncounterAndALeaverHandsOnTheHostAndTheTurn) {
    Client ada = join("Ada");
    Client bo = join("Bo");
    // A fid of 0 asks for an encounter with other players instead of a stage.
    send(ada, message::kStartGame, json::object({{"fid", 0}}));
    send(bo, message::kStartGame, json::object({{"fid", 0}}));
    EXPECT_TRUE(ada.take(message::kStartGame).empty()) << "the encounter waits for others a moment";
    // Four seconds are enough to end the wait for further players.
    pass(seconds(4));
    const Json::Value start = ada.last(message::kStartGame);
    // Both clients must get the same rows, as each builds its own picture of the battle from them.
    ASSERT_EQ(bo.last(message::kStartGame)["rows"], start["rows"]);
    int humans = 0;
    for (const Json::Value& row : start["rows"]) humans += row["uid"].asInt() > 0 ? 1 : 0;
    EXPECT_EQ(humans, 2);

    send(ada, message::kLoaded, json::object());
    EXPECT_TRUE(ada.take(message::kLoaded).empty()) << "no start before every client has loaded";
    send(bo, message::kLoaded, json::object());
    EXPECT_EQ(ada.take(message::kLoaded).size(), 1U);
    const int actor = ada.last(message::kRoundStart)["data"]["fo"].asInt();
    // Clears round one for Bo, so that the round start read further down can only come from Ada's
    // leaving.
    bo.take(message::kRoundStart);

    // The host leaves in the middle of its own turn.
    ASSERT_EQ(actor, ada.uid) << "the first seat acts first";
    send(ada, message::kLeaveBattle, json::object({{"pp", 0}}));
    const Json::Value let = ada.last(message::kGameOver)["data"];
    // b is 0 for a player who leaves a running battle and 1 once the battle is decided.
    EXPECT_EQ(let["b"], 0) << "the leaver is let go at once";
    // The game takes its vitality and score from this message, as from any game over.
    world.transact([&] {
        EXPECT_EQ(let["vim"], world.player(ada.uid).vitality);
        EXPECT_EQ(let["so"], world.player(ada.uid).militaryScore);
    });
    const Json::Value left = bo.last(message::kLeaveBattle);
    EXPECT_EQ(left["data"]["u"], ada.uid);
    // Bo becomes the host, because some client has to go on speaking for the computers.
    EXPECT_EQ(left["data"]["ho"], bo.uid);
    const Json::Value next = bo.last(message::kRoundStart);
    EXPECT_TRUE(next["data"]["to"].asBool());
    // The turn was Ada's, so without a new round the battle would wait for a fighter who is gone.
    EXPECT_NE(next["data"]["fo"], ada.uid);
}

TEST_F(BattleServer, ALonePlayerMeetsOneStandInOfAboutItsOwnLevel) {
    // The table's stages hold foes of levels 1 to 25, a few levels apart within a stage.
    for (const auto& [level, lowest, highest] : {std::tuple{1, 1, 3}, std::tuple{20, 10, 25}}) {
        // Each pass needs a player of its own, so the level goes into the nickname.
        Client player = join("Lone" + std::to_string(level));
        world.transact([&] { world.player(player.uid).level = level; });
        send(player, message::kStartGame, json::object({{"fid", 0}}));
        pass(seconds(4));
        const Json::Value start = player.last(message::kStartGame);
        std::vector<int> foes;
        for (const Json::Value& row : start["rows"]) {
            if (row["uid"].asInt() < 0) foes.push_back(row["l"].asInt());
        }
        ASSERT_EQ(foes.size(), 1U) << "one against one, at level " << level << ": " << json::write(start);
        // The bounds are wide because the foe comes from the stages' own levels, which need not
        // include the player's: a player of level 20 may meet anything from 10 to 25.
        EXPECT_GE(foes[0], lowest);
        EXPECT_LE(foes[0], highest);
        send(player, message::kLeaveBattle, json::object({{"pp", 0}}));
    }
}

TEST_F(BattleServer, AClientThatNeverLoadsOrActsHoldsNobodyUp) {
    Client ada = join("Ada");
    Client bo = join("Bo");
    // The uids are grouped by side, here one against one. The clients still have to send the start
    // message and then report that they have loaded.
    server::arrangeBattle(world, server::BattleKind::kFreeRoom, {{ada.uid}, {bo.uid}});
    send(ada, message::kStartGame, json::object());
    send(bo, message::kStartGame, json::object());
    send(ada, message::kLoaded, json::object());
    // Bo has started but never reports loading. After 31 seconds the server takes Bo out as if Bo
    // had left, so Ada is not kept waiting.
    pass(seconds(31));
    EXPECT_EQ(ada.last(message::kLeaveBattle)["data"]["u"], bo.uid);
    // Bo's side is empty, so Ada has won.
    const Json::Value over = ada.last(message::kGameOver);
    EXPECT_EQ(over["data"]["b"], 1);
    EXPECT_EQ(over["data"]["win"], 1);
    EXPECT_EQ(over["data"]["r1"], ItemId::kCoins);

    // In a battle of two, a silent turn is forced on.
    Client cy = join("Cy");
    Client di = join("Di");
    Client ed = join("Ed");
    // Two against one, so Di is alone on the second side.
    server::arrangeBattle(world, server::BattleKind::kFreeRoom, {{cy.uid, ed.uid}, {di.uid}});
    for (Client* client : {&cy, &di, &ed}) send(*client, message::kStartGame, json::object());
    for (Client* client : {&cy, &di, &ed}) send(*client, message::kLoaded, json::object());
    ASSERT_EQ(di.last(message::kRoundStart)["data"]["r"], 1);
    // 26 seconds are longer than a turn may last. Nobody reported the end of the turn, so the
    // server opens round 2 itself and lets it start at once, as after a time-out.
    pass(seconds(26));
    const Json::Value forced = di.last(message::kRoundStart);
    EXPECT_EQ(forced["data"]["r"], 2);
    EXPECT_TRUE(forced["data"]["to"].asBool());
    // A lost connection is a leave.
    world.battle.closed(*di.peer);
    // Di was the whole second side, so the first side has won.
    EXPECT_EQ(cy.last(message::kGameOver)["data"]["win"], 1);
}

TEST_F(BattleServer, FallingOutEndsTheBattleAndBooksExperiencePrizesAndScore) {
    Client ada = join("Ada");
    Client bo = join("Bo");
    server::arrangeBattle(world, server::BattleKind::kEncounter, {{ada.uid}, {bo.uid}});
    for (Client* client : {&ada, &bo}) send(*client, message::kStartGame, json::object());
    for (Client* client : {&ada, &bo}) send(*client, message::kLoaded, json::object());
    ada.take(message::kRoundStart);
    // Bo walks off the map in Ada's turn.
    send(bo, message::kMove, json::object({{"aid", 1}, {"x", 300}, {"y", 0}, {"a", 0}, {"m", 0}}));
    EXPECT_EQ(ada.last(message::kMove)["data"]["uid"], bo.uid);
    const Json::Value won = ada.last(message::kGameOver);
    const Json::Value lost = bo.last(message::kGameOver);
    ASSERT_EQ(won["data"]["b"], 1);
    EXPECT_EQ(won["data"]["win"], 1);
    // win holds the number of the winning side, not whether the receiver won, so the loser reads 1
    // here as well.
    EXPECT_EQ(lost["data"]["win"], 1);
    EXPECT_GT(won["data"]["n1"].asInt(), lost["data"]["n1"].asInt());
    ASSERT_EQ(won["rows"].size(), 2U);
    for (const Json::Value& row : won["rows"]) {
        // s2 is the score gained: 10 for the winner of an encounter and 0 for the loser, while
        // both get some experience.
        EXPECT_EQ(row["s2"].asInt(), row["uid"] == ada.uid ? 10 : 0);
        EXPECT_GT(row["exp"].asInt(), 0);
    }
    world.transact([&] {
        EXPECT_EQ(world.player(ada.uid).militaryScore, 10);
        // The balance equals the prize because Ada started without coins.
        EXPECT_EQ(world.player(ada.uid).coins, won["data"]["n1"].asInt());
    });
    // The battle is gone: what either sends now is ignored.
    send(ada, message::kRoundOver, json::object({{"aid", 1}, {"pid", -2}}));
    EXPECT_TRUE(ada.take(message::kRoundStart).empty());
}

TEST_F(BattleServer, AWonStageKeepsTheBestDifficultyAsItsStarsAndOpensTheNextStage) {
    Client ada = join("Ada");
    // Plays stage 1 at the given difficulty and wins it. An ASSERT inside a lambda needs a void
    // return and leaves only the lambda, so the test itself would go on after a failure here.
    const auto win = [&](int difficulty) {
        send(ada, message::kStartGame, json::object({{"uid", ada.uid}, {"fid", 1}, {"fLevel", difficulty}}));
        const int computer = computerOf(ada.last(message::kStartGame));
        send(ada, message::kLoaded, json::object({{"uid", ada.uid}}));
        // The host's client reports its computer walking off the map.
        send(ada, message::kMove, json::object({{"aid", computer}, {"x", 300}, {"y", 0}, {"a", 0}, {"m", 0}}));
        const Json::Value over = ada.last(message::kGameOver);
        ASSERT_EQ(over["data"]["b"], 1);
        EXPECT_EQ(over["data"]["win"], 1);
    };
    win(2);
    world.transact([&] {
        EXPECT_EQ(world.player(ada.uid).stars.at(1), 2) << "the difficulty, not a rating";
        // at throws if the stage has no entry, so a 0 says that the stage is open but not yet won.
        EXPECT_EQ(world.player(ada.uid).stars.at(2), 0) << "the next stage is open";
    });
    win(1);
    world.transact([&] { EXPECT_EQ(world.player(ada.uid).stars.at(1), 2) << "never lowered"; });
}

TEST_F(BattleServer, AWonStageGivesOnlyThePrizesOfItsDifficultyAndSexAndSendsItsItemsToTheBag) {
    // Enough vitality for twenty battles in a row.
    Client ada = connect("Ada", {.vitality = 1000, .sex = 1});
    std::set<std::pair<int, int>> offered;
    for (const DBFuBenReward& reward : tables.stageRewards) {
        // A reward row with sex 2 is for everyone, and 1 matches this player. scores is the
        // difficulty at which the stage was won.
        if (reward.fid == 1 && reward.scores == 1 && (reward.sex == 2 || reward.sex == 1)) {
            offered.insert({reward.tid, reward.num});
        }
    }
    int items = 0;
    for (int battle = 0; battle < 20; ++battle) {
        const Json::Value start = startCampaign(ada);
        // Drops everything sent up to here, so the order of codes below covers only what the win
        // brings.
        ada.peer->received.clear();
        send(ada, message::kMove, json::object({{"aid", computerOf(start)}, {"x", 300}, {"y", 0}, {"a", 0}, {"m", 0}}));
        // The codes are copied before last is called, because reading a message also removes it.
        const std::vector<int> codes = ada.codes();
        const auto record = std::ranges::find(codes, message::kUserRecord);
        const Json::Value bag = ada.last(message::kUserRecord)["data"]["userBag"];
        const Json::Value over = ada.last(message::kGameOver)["data"];
        ASSERT_EQ(over["win"], 1);
        EXPECT_EQ(over["r1"], ItemId::kCoins) << "the winner's coins come first";
        for (const char* const prize : {"r2", "r3"}) {
            const int tid = over[prize].asInt();
            // The second character of the key is the slot number, so "r2" goes with "n2" and "r3"
            // with "n3".
            const int count = over[std::string("n") + prize[1]].asInt();
            // A tid of 0 marks a slot without a prize.
            if (tid == 0) continue;
            EXPECT_TRUE(offered.contains({tid, count}))
                << "stage 1 at difficulty 1 offers no " << count << " x " << tid;
            // Coins and diamonds are balances and take no slot in the bag.
            if (tid == ItemId::kCoins || tid == ItemId::kDiamonds) continue;
            ++items;
            // If no record was sent, record is the end of codes and this fails as well.
            EXPECT_LT(record, std::ranges::find(codes, message::kGameOver)) << "the bag first, then the result";
            EXPECT_TRUE(std::ranges::any_of(bag, [&](const Json::Value& slot) { return slot["tid"] == tid; }))
                << tid << " is not in " << json::write(bag);
        }
    }
    // Prizes differ from win to win, so without this the item checks could pass without ever
    // having run.
    EXPECT_GT(items, 0) << "twenty wins give some item";
}

TEST_F(BattleServer, ALevelReachedInBattleIsToldThereOnly) {
    Client ada = join("Ada");
    const Json::Value start = startCampaign(ada);
    send(ada, message::kMove, json::object({{"aid", computerOf(start)}, {"x", 300}, {"y", 0}, {"a", 0}, {"m", 0}}));
    // A single win carries a new player from level 1 to level 2.
    ASSERT_EQ(ada.last(message::kLevelUp)["data"]["level"], 2);
    world.transact([&] { EXPECT_FALSE(world.player(ada.uid).news.levelUp) << "the next login would show it again"; });
}

}  // namespace

namespace {

TEST_F(BattleServer, TheBattleAdvancesTasksAndAchievementsAndTellsTheClientAtOnce) {
    Client ada = join("Ada");
    Client bo = join("Bo");
    constexpr int kFirstDuel = 64;  // a 1v1 battle
    constexpr int kHatTrick = 78;   // three wins
    constexpr int kPiggyBank = 9;   // 2000 coins
    world.transact([&] {
        server::Player& player = world.player(ada.uid);
        // An empty entry is an open mission without progress, which is what a battle can advance.
        player.missions[kFirstDuel] = {};
        player.missions[kHatTrick] = {};
        // One coin short, so even the smallest coin prize reaches the 2000.
        player.coins = 1999;
    });
    server::arrangeBattle(world, server::BattleKind::kEncounter, {{ada.uid}, {bo.uid}});
    for (Client* client : {&ada, &bo}) send(*client, message::kStartGame, json::object());
    for (Client* client : {&ada, &bo}) send(*client, message::kLoaded, json::object());
    send(bo, message::kMove, json::object({{"aid", 1}, {"x", 300}, {"y", 0}, {"a", 0}, {"m", 0}}));
    ASSERT_EQ(ada.last(message::kGameOver)["data"]["b"], 1);

    const std::vector<Json::Value> done = ada.take(message::kMissionComplete);
    // One win completes the duel mission but is only the first of three for the other, so a single
    // message is due.
    ASSERT_EQ(done.size(), 1U);
    EXPECT_EQ(done[0]["data"]["missionId"], kFirstDuel);
    // The prize's coins reached the achievement after the battle's own news went: the record that follows the
    // result tells it, once.
    const std::vector<Json::Value> records = ada.take(message::kUserRecord);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(json::write(records[0]["data"]["am"]["a"]), "[" + std::to_string(kPiggyBank) + "]");
    EXPECT_TRUE(ada.take(message::kAchievementComplete).empty());
    world.transact([&] {
        const server::Player& player = world.player(ada.uid);
        EXPECT_EQ(player.missions.at(kFirstDuel).state, server::Mission::State::kComplete);
        EXPECT_EQ(player.missions.at(kHatTrick).state, server::Mission::State::kOpen);
        EXPECT_EQ(player.missions.at(kHatTrick).progress, 1);
        EXPECT_TRUE(player.achievements.contains(kPiggyBank));
        EXPECT_TRUE(player.news.achievements.empty()) << "told in the battle";
        EXPECT_EQ(player.winsInARow, 1);
        // The loser's run of losses is counted in the same battle, and the run of wins stays at 0.
        EXPECT_EQ(world.player(bo.uid).lossesInARow, 1);
        EXPECT_EQ(world.player(bo.uid).winsInARow, 0);
    });
}

}  // namespace
