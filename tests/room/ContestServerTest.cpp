/*
 * Plays contest battles and claims prizes and rank pay against the server's own code. Battle
 * messages go out through send, while claims go through lobby, whose HTTP replies use another form
 * for their codes. The world's clock is set by hand, so a test that needs another hour sets it
 * before it sends the request. Results are read from the replies and from copies of the player,
 * and direct changes to a player run inside world.transact.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "protocol/ErrorCodes.h"
#include "protocol/ItemIds.h"
#include "protocol/MessageCodes.h"
#include "server/Areas.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "tests/support/ServerWorld.h"

namespace {

using server_test::Client;

// The digits are year, month, day and hour: 2026'12'15'13 is 13:00 on 15 December 2026.
calendar::Time at(std::int64_t stamp) {
    return calendar::fromStamp(stamp).value();
}

/// The contest's streaks and prizes, and the military rank's pay, against the real server areas.
class ContestServer : public server_test::ServerWorld {
protected:
    // 13:00 lies in the window from 12 to 14, so matches are open until a test moves the clock.
    ContestServer() { world.setTime(at(2026'12'15'13)); }

    /// The contest costs no vitality: a contender with none still plays.
    Client connect(const std::string& nickname, int tickets) {
        Client client = ServerWorld::connect(nickname, {.vitality = 0});
        if (tickets > 0) {
            world.transact(
                [&] { server::grantItem(world, world.player(client.uid), ItemId::kContestTicket, tickets); });
        }
        return client;
    }

    // The query is appended as it stands, so it must begin with its own ampersand.
    Json::Value lobby(const Client& client, const std::string& path, const std::string& query = "") {
        return http(server::Role::kLobby, path + "?uid=" + std::to_string(client.uid) + "&sk=" + client.key + query);
    }

    /// Both ask for a contest match, fight, and the loser leaves.
    void contest(Client& winner, Client& loser) {
        // The winner's request finds nobody and waits without a reply. The loser's request
        // completes the pair, which is why the loser's reply is the one checked.
        send(winner, message::kMatch, json::object({{"type", 3}}));
        send(loser, message::kMatch, json::object({{"type", 3}}));
        // A failed ASSERT leaves just this helper, and the calling test goes on after it.
        ASSERT_EQ(loser.last(message::kMatch)["msg"], 1) << json::write(loser.last(message::kMatch));
        for (Client* client : {&winner, &loser}) send(*client, message::kStartGame);
        for (Client* client : {&winner, &loser}) send(*client, message::kLoaded);
        // Leaving decides the battle without a shot, and the side that stays gets the game-over
        // message.
        send(loser, message::kLeaveBattle, json::object({{"pp", 0}}));
        ASSERT_EQ(winner.last(message::kGameOver)["data"]["b"], 1);
    }

    // The copy is made inside a transaction and outlives it, so a test can hold the state from
    // before a request and compare it with the state after.
    server::Player snapshot(const Client& client) {
        server::Player copy;
        world.transact([&] { copy = world.player(client.uid); });
        return copy;
    }

    int tickets(const Client& client) {
        const server::Player player = snapshot(client);
        // An id of 0 means that the bag has no such item. It must not reach bag.at, which throws
        // for a missing key.
        const int bagId = server::findInBag(player, ItemId::kContestTicket);
        return bagId ? player.bag.at(bagId).num : 0;
    }

    /// HTTP replies carry their codes as text.
    static int code(const Json::Value& reply) {
        // This is for lobby replies alone, since battle messages carry their codes as numbers. A
        // reply that is not a success must hold a number in errorMsg, because std::stoi throws on
        // other text.
        return reply["msg"].asString() == "1" ? status::kOk : std::stoi(reply["errorMsg"].asString());
    }

    // Gives the item ids in the order of the reply. A list without records gives an empty vector,
    // which the tests use to see that nothing is left to claim.
    static std::vector<int> packs(const Json::Value& list) {
        std::vector<int> found;
        for (const Json::Value& record : list["data"]["userWinRe"]) found.push_back(record["tid"].asInt());
        return found;
    }
};

// A window includes its first hour and excludes its closing one: 12:00 is accepted and 14:00
// refused, 21:00 accepted and 22:00 refused. The last case stands at an open hour without a
// ticket, so that the ticket alone decides.
TEST_F(ContestServer, AMatchNeedsAnOpenWindowAndATicketForANewRun) {
    const struct {
        std::int64_t time;
        int tickets;
        int expected;
    } cases[] = {{2026'12'15'07, 1, status::kNotSignedUp}, {2026'12'15'08, 1, status::kOk},
                 {2026'12'15'10, 1, status::kNotSignedUp}, {2026'12'15'12, 1, status::kOk},
                 {2026'12'15'14, 1, status::kNotSignedUp}, {2026'12'15'21, 1, status::kOk},
                 {2026'12'15'22, 1, status::kNotSignedUp}, {2026'12'15'13, 0, status::kNoTicket}};
    int player = 0;
    for (const auto& [time, held, expected] : cases) {
        world.setTime(at(time));
        // Each case gets a player of its own, Cy1 to Cy8, so no tickets or runs carry over from
        // the case before.
        Client client = connect("Cy" + std::to_string(++player), held);
        send(client, message::kMatch, json::object({{"type", 3}}));
        const Json::Value reply = client.last(message::kMatch);
        // A match that is accepted waits for an opponent: nothing comes back at once.
        EXPECT_EQ(reply.isNull() ? status::kOk : reply["errorMsg"].asInt(), expected) << time << " " << held;
        // An accepted contender is still waiting here. Unless its connection is closed, a later
        // case's player could be paired with it and get a different reply.
        world.battle.closed(*client.peer);
    }
}

TEST_F(ContestServer, AStreakPaysOneTicketAndEarnsEachMilestonesPackOnce) {
    Client ada = connect("Ada", 1);
    Client bo = connect("Bo", 12);
    for (int win = 1; win <= 4; ++win) contest(ada, bo);
    EXPECT_EQ(tickets(ada), 0) << "the first battle took the ticket";
    EXPECT_EQ(snapshot(ada).seasonStreak, 4);
    EXPECT_TRUE(packs(lobby(ada, "/hall/getLianShenRewardList.do")).empty());

    // The fifth win in a row, with no ticket left, earns the first pack.
    contest(ada, bo);
    // Bo started with 12 tickets and lost five battles, so 12 - 5 = 7 remain, while Ada's five
    // wins cost her one ticket in all.
    EXPECT_EQ(tickets(bo), 7) << "each loss ended a run, so each battle was a new one";
    const Json::Value list = lobby(ada, "/hall/getLianShenRewardList.do");
    ASSERT_THAT(packs(list), testing::ElementsAre(ItemId::kFirstStreakPack));
    // A claim names the record by its own id, not by the item id of the pack.
    const std::string id = "&id=" + std::to_string(list["data"]["userWinRe"][0]["id"].asInt());

    const Json::Value claimed = lobby(ada, "/hall/getLianShenReward.do", id);
    ASSERT_EQ(code(claimed), status::kOk) << json::write(claimed);
    ASSERT_EQ(claimed["data"]["userBag"].size(), 1U) << "the pack's bag slot comes back";
    EXPECT_EQ(claimed["data"]["userBag"][0]["tid"], ItemId::kFirstStreakPack);
    EXPECT_NE(server::findInBag(snapshot(ada), ItemId::kFirstStreakPack), 0);
    EXPECT_EQ(code(lobby(ada, "/hall/getLianShenReward.do", id)), status::kAlreadyReceived);
    EXPECT_TRUE(packs(lobby(ada, "/hall/getLianShenRewardList.do")).empty());
    EXPECT_EQ(code(lobby(bo, "/hall/getLianShenReward.do", id)), status::kAlreadyReceived) << "another player's record";
    // An id that is not a number is treated like one that was not sent.
    EXPECT_EQ(code(lobby(ada, "/hall/getLianShenReward.do", "&id=x")), status::kMissingParameter);

    // A loss ends the streak but keeps the best; a new run takes a ticket again.
    contest(bo, ada);
    EXPECT_EQ(code(lobby(ada, "/hall/getLianShenReward.do", "&id=1")), status::kAlreadyReceived);
    // Ada could enter the battle she just lost without a ticket because her run of five still
    // stood.
    const server::Player after = snapshot(ada);
    EXPECT_EQ(after.seasonStreak, 0);
    EXPECT_EQ(after.bestStreak, 5);
    // With the streak back at 0 she needs a ticket and has none, so this time she is refused at
    // once instead of left waiting.
    send(ada, message::kMatch, json::object({{"type", 3}}));
    EXPECT_EQ(ada.last(message::kMatch)["errorMsg"], status::kNoTicket);
}

TEST_F(ContestServer, TheRankPaysOncePerGameDay) {
    Client ada = connect("Ada", 0);
    world.transact([&] { world.player(ada.uid).militaryScore = 250; });
    const DBmilitaryrank& rank = tables.militaryRank(250);
    // The expected pay is read from the tables, not written out here. A row that pays no coins
    // would let the coin checks below pass without any payment, so it stops the test.
    ASSERT_GT(rank.money1, 0);
    const server::Player before = snapshot(ada);

    const Json::Value paid = lobby(ada, "/hall/getJifenGift.do");
    ASSERT_EQ(code(paid), status::kOk) << json::write(paid);
    EXPECT_FALSE(paid["data"].isMember("userProperty")) << "the client adds the pay itself";
    EXPECT_EQ(snapshot(ada).coins, before.coins + rank.money1);
    EXPECT_EQ(snapshot(ada).diamonds, before.diamonds + rank.money2);

    // The game day turns at 03:00. The claim made at 13:00 on the 15th therefore still blocks one
    // at 02:00 on the 16th, and an hour later the next pay is due.
    world.setTime(at(2026'12'16'02));
    EXPECT_EQ(code(lobby(ada, "/hall/getJifenGift.do")), status::kAlreadyReceived) << "02:00 is the same day";
    world.setTime(at(2026'12'16'03));
    EXPECT_EQ(code(lobby(ada, "/hall/getJifenGift.do")), status::kOk);
    // Two of the three claims were paid, and the refused one between them added nothing.
    EXPECT_EQ(snapshot(ada).coins, before.coins + 2 * rank.money1);
}

}  // namespace
