/*
 * Runs the real server process and talks to it over its own ports, as a game client would. A test
 * registers players through join(), sends lobby and chat requests with their uid and key, and logs
 * in again to see what the server has stored. Many checks therefore come in pairs: what a reply
 * tells the client, and what a fresh login reports. Each test gets its own folder and its own
 * server, so players, coins and tasks start from nothing and exact counts can be expected.
 */
#include <gmock/gmock.h>

#include <set>

#include "protocol/ErrorCodes.h"
#include "tests/support/ServerProcess.h"

namespace {

using server_test::ServerProcess;

// The identity from registration. The server expects both values with each request made on the
// player's behalf, so they travel together.
struct Account {
    int uid = 0;
    std::string key;
};

class SocialServer : public testing::Test {
protected:
    // Registers a new player and returns the identity the server gave out. A failure is reported
    // with EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value; the test then goes on with whatever the reply held.
    Account join(const std::string& nickname, int sex) {
        const Json::Value reply = server.post(server.ports().account, "/passport/reg.do",
                                              {{"nickName", nickname}, {"sex", std::to_string(sex)}, {"cid", "2"}});
        EXPECT_EQ(reply["msg"], "1") << json::write(reply);
        return {reply["data"]["uid"].asInt(), reply["data"]["sk"].asString()};
    }

    // Sends a request to the chat port in the player's name. The parameters are taken by value, so
    // adding uid and key does not touch the caller's list.
    Json::Value chat(const Account& who, const std::string& path,
                     std::vector<std::pair<std::string, std::string>> parameters) {
        parameters.emplace_back("uid", std::to_string(who.uid));
        parameters.emplace_back("sk", who.key);
        return server.post(server.ports().chat, path, parameters);
    }

    // The counterpart of chat() for the lobby port. The extra parameters may be left out for
    // requests that need nothing beyond the player's identity.
    Json::Value lobby(const Account& who, const std::string& path,
                      std::vector<std::pair<std::string, std::string>> parameters = {}) {
        parameters.emplace_back("uid", std::to_string(who.uid));
        parameters.emplace_back("sk", who.key);
        return server.post(server.ports().lobby, path, parameters);
    }

    // The folder is declared before the server because the server is started with its path.
    // Members are destroyed in reverse order, so the server goes first and the folder outlives it.
    server_test::TemporaryFolder home;
    ServerProcess server{home.path()};
};

TEST_F(SocialServer, FilesRankRealPlayersByValueAndTheLoginCarriesTheirPlaces) {
    const Account first = join("Amber", 0);
    const Account second = join("Basil", 1);
    // Amber spends gold on vitality, so Basil, who joined later, leads the wealth list.
    ASSERT_EQ(lobby(first, "/hall/buyVim.do")["msg"], "1");

    // The name of a file is p, the list number and this number, so list 3 is read from
    // /p31001.json.
    const int file = 1000 + 1;
    const Json::Value wealth = server.get(server.ports().configuration, "/p3" + std::to_string(file) + ".json");
    ASSERT_EQ(wealth["msg"], "1") << json::write(wealth);
    // Two players have registered on this new server, and the list must hold just those two.
    ASSERT_EQ(wealth["data"].size(), 2u);
    EXPECT_EQ(wealth["data"][0]["n"], "Basil");
    // A strict comparison: with equal values the order of the two rows would say nothing about
    // sorting.
    EXPECT_GT(wealth["data"][0]["v"].asInt(), wealth["data"][1]["v"].asInt());
    for (int list = 1; list <= 5; ++list) {
        const Json::Value other =
            server.get(server.ports().configuration, "/p" + std::to_string(list) + std::to_string(file) + ".json");
        EXPECT_EQ(other["data"].size(), 2u) << list;
    }

    const Json::Value login = server.post(server.ports().account, "/passport/logink.do",
                                          {{"uid", std::to_string(first.uid)}, {"sk", first.key}});
    bool placed = false;
    // The login lists the player's places as pairs of list and place. Amber spent gold, so in list
    // 3 she must hold place 2. The flag stays false when list 3 is missing, so an absent entry
    // fails the test as well.
    for (const Json::Value& place : login["data"]["userRank"]) {
        if (place["r"].asInt() == 3) placed = place["o"].asInt() == 2;
    }
    EXPECT_TRUE(placed) << json::write(login["data"]["userRank"]);
}

TEST_F(SocialServer, ACardShowsAnyPlayerWithARowPerWornItem) {
    const Account asker = join("Cedar", 1);
    const Account other = join("Dahlia", 0);
    // The player asking and the player shown are different, so the card cannot simply be the
    // asker's own data.
    const Json::Value card = lobby(asker, "/hall/getUserInfo.do", {{"buid", std::to_string(other.uid)}});
    ASSERT_EQ(card["msg"], "1") << json::write(card);
    const Json::Value& data = card["data"];
    EXPECT_EQ(data["nickName"], "Dahlia");
    EXPECT_EQ(data["userEquipment"]["uid"].asInt(), other.uid);
    const int weapon = data["userEquipment"]["eWeapon"].asInt();
    ASSERT_GT(weapon, 0);
    // A newcomer wears a weapon and nothing else that has an upgrade row, so exactly one row is
    // expected and it must belong to that weapon.
    ASSERT_EQ(data["upgrade"].size(), 1u);
    EXPECT_EQ(data["upgrade"][0]["tid"].asInt(), weapon);

    const Json::Value nobody = lobby(asker, "/hall/getUserInfo.do", {{"buid", "999999999"}});
    EXPECT_EQ(nobody["errorMsg"], std::to_string(status::kNoSuchUser));
}

TEST_F(SocialServer, FriendsAreAddedByNameOnceAndRemovedOnce) {
    const Account amber = join("Amber", 0);
    const Account basil = join("Basil", 1);
    // The name is sent in lower case and still finds Basil; the reply carries the name as it was
    // registered.
    const Json::Value added = chat(amber, "/chat/addFriendByName.do", {{"nickName", "basil"}});
    ASSERT_EQ(added["msg"], "1") << json::write(added);
    EXPECT_EQ(added["data"]["u"].asInt(), basil.uid);
    EXPECT_EQ(added["data"]["n"], "Basil");
    EXPECT_EQ(chat(amber, "/chat/addFriendByName.do", {{"nickName", "Basil"}})["errorMsg"],
              std::to_string(status::kAlreadyFriend));
    EXPECT_EQ(chat(amber, "/chat/addFriendByName.do", {{"nickName", "Nobody"}})["errorMsg"],
              std::to_string(status::kNoSuchUser));
    // A player's own name gets the same answer as a name nobody has, so players cannot befriend
    // themselves.
    EXPECT_EQ(chat(amber, "/chat/addFriendByName.do", {{"nickName", "Amber"}})["errorMsg"],
              std::to_string(status::kNoSuchUser));

    // The login shows that the friendship was stored, and that the refused attempts above added no
    // second entry.
    const Json::Value login = server.post(server.ports().account, "/passport/logink.do",
                                          {{"uid", std::to_string(amber.uid)}, {"sk", amber.key}});
    ASSERT_EQ(login["data"]["userFriend"].size(), 1u);
    EXPECT_EQ(login["data"]["userFriend"][0]["fid"].asInt(), basil.uid);

    const std::string friendId = std::to_string(basil.uid);
    EXPECT_EQ(chat(amber, "/chat/delFriend.do", {{"friendId", friendId}})["msg"], "1");
    // The second removal must be refused, which shows that the first one really deleted the entry.
    EXPECT_EQ(chat(amber, "/chat/delFriend.do", {{"friendId", friendId}})["errorMsg"],
              std::to_string(status::kNoSuchFriend));
}

TEST_F(SocialServer, ANewcomersWelcomeLetterPaysOnceAndThenIsGone) {
    const Account erin = join("Erin", 0);
    const Json::Value login = server.post(server.ports().account, "/passport/logink.do",
                                          {{"uid", std::to_string(erin.uid)}, {"sk", erin.key}});
    ASSERT_EQ(login["data"]["userEmail"].size(), 1u) << json::write(login["data"]);
    const Json::Value& letter = login["data"]["userEmail"][0];
    // The balance is read from the login before the claim, so the letter's coins can be measured
    // as a difference.
    const int coins = login["data"]["userProperty"]["money1"].asInt();
    const std::string id = std::to_string(letter["id"].asInt());

    const Json::Value claimed = lobby(erin, "/hall/getEamil.do", {{"id", id}});
    ASSERT_EQ(claimed["msg"], "1") << json::write(claimed);
    EXPECT_EQ(claimed["data"]["userProperty"]["money1"].asInt(), coins + letter["num1"].asInt());
    // A claimed letter is deleted and not just marked, so the second claim is told that there is
    // no such mail.
    EXPECT_EQ(lobby(erin, "/hall/getEamil.do", {{"id", id}})["errorMsg"], std::to_string(status::kNoSuchMail));

    const Json::Value again = server.post(server.ports().account, "/passport/logink.do",
                                          {{"uid", std::to_string(erin.uid)}, {"sk", erin.key}});
    EXPECT_EQ(again["data"]["userEmail"].size(), 0u);
    // The balance still holds the letter's coins once: the refused second claim has paid nothing.
    EXPECT_EQ(again["data"]["userProperty"]["money1"].asInt(), coins + letter["num1"].asInt());
}

TEST_F(SocialServer, TheLoginGiftIsPaidOnceADayAndTheReplyCarriesTheDailyState) {
    const Account fern = join("Fern", 0);
    const Json::Value first = lobby(fern, "/hall/getGiftLogin.do");
    ASSERT_EQ(first["msg"], "1") << json::write(first);
    // The reply carries the new daily state along with the property, so the client can show the
    // gift as taken without logging in again.
    EXPECT_EQ(first["data"]["userDaily"]["loginGift"].asInt(), 1);
    EXPECT_TRUE(first["data"]["userProperty"].isObject());
    EXPECT_EQ(lobby(fern, "/hall/getGiftLogin.do")["errorMsg"], std::to_string(status::kLoginGiftAlreadyReceived));
}

TEST_F(SocialServer, AGiftCodeIsGoodOnceForEachPlayer) {
    const Account gale = join("Gale", 0);
    const Account hugo = join("Hugo", 1);
    EXPECT_EQ(lobby(gale, "/hall/getCodeGift.do", {{"code", "quorvant"}})["msg"], "1");
    // The code was first sent in lower case and is now sent in capitals. Both count as the same
    // code, so a change of case does not give a second gift.
    EXPECT_EQ(lobby(gale, "/hall/getCodeGift.do", {{"code", "QUORVANT"}})["errorMsg"],
              std::to_string(status::kGiftCodeOnlyOnce));
    // The limit is kept for each player: Gale's use of the code leaves it good for Hugo.
    EXPECT_EQ(lobby(hugo, "/hall/getCodeGift.do", {{"code", "QUORVANT"}})["msg"], "1");
    EXPECT_EQ(lobby(hugo, "/hall/getCodeGift.do", {{"code", "NOPE"}})["errorMsg"],
              std::to_string(status::kNoSuchGiftCode));
}

TEST_F(SocialServer, TheFirstTopUpGiftWaitsForATopUp) {
    const Account ivy = join("Ivy", 0);
    // A player who has never topped up is refused with kAlreadyReceived, the same status that
    // other claims use for a reward already taken. Callers cannot tell the two apart by the code.
    EXPECT_EQ(lobby(ivy, "/hall/getGiftFirst.do")["errorMsg"], std::to_string(status::kAlreadyReceived));
}

TEST_F(SocialServer, OnlyAHeldTaskCanBeClaimed) {
    const Account jade = join("Jade", 0);
    // Task 60 follows task 1, which a newcomer has not claimed yet.
    EXPECT_EQ(lobby(jade, "/hall/getMissionRewards.do", {{"missionId", "60"}})["errorMsg"],
              std::to_string(status::kNoSuchMission));
}

}  // namespace

namespace {

// Folds a reply into one number. A msg other than 0 is the result, so "1" gives 1. When msg is "0"
// the reason is in errorMsg, so "-5001" there gives -5001. Both fields must be strings when they
// are read, because asCString does not convert other types; errorMsg is not touched when msg is
// not 0.
int statusOf(const Json::Value& reply) {
    const int msg = std::atoi(reply["msg"].asCString());
    return msg != 0 ? msg : std::atoi(reply["errorMsg"].asCString());
}

TEST_F(SocialServer, TheLuckyDrawChargesAtTheDealAndPaysOneOfItsFivePrizesOnce) {
    const Account player = join("Lucky", 1);
    // Logs in again on each call, so the number is the server's stored balance and not one that a
    // reply claims.
    const auto coins = [&] {
        return server
            .post(server.ports().account, "/passport/logink.do",
                  {{"uid", std::to_string(player.uid)}, {"sk", player.key}})["data"]["userProperty"]["money1"]
            .asInt();
    };
    EXPECT_EQ(statusOf(lobby(player, "/hall/getLuckPai.do")), status::kAlreadyDrawn) << "nothing dealt yet";

    Json::Value deal;
    // Three free deals are allowed, and the fourth is refused below. No card is picked in between,
    // so each deal replaces the one before, and only the last is still open when the loop ends.
    for (int free = 0; free < 3; ++free) {
        deal = lobby(player, "/hall/getFivePai.do", {{"luck", "1"}});
        ASSERT_EQ(statusOf(deal), status::kOk) << json::write(deal);
    }
    EXPECT_EQ(statusOf(lobby(player, "/hall/getFivePai.do", {{"luck", "1"}})), status::kNoFreeDraw);
    EXPECT_FALSE(deal["data"].isMember("userProperty")) << "the client books the price itself";
    // The ids go into a set, so a prize dealt twice would leave fewer than five entries.
    std::set<int> dealt;
    for (int k = 1; k <= 5; ++k) {
        dealt.insert(deal["data"]["r" + std::to_string(k)].asInt());
        EXPECT_GT(deal["data"]["n" + std::to_string(k)].asInt(), 0);
    }
    EXPECT_EQ(dealt.size(), 5u) << "five distinct prizes: " << json::write(deal);

    // Read after the deals and before the pick, so the difference further down is the prize alone.
    const int before = coins();
    const Json::Value won = lobby(player, "/hall/getLuckPai.do");
    ASSERT_EQ(statusOf(won), status::kOk) << json::write(won);
    const int tid = won["data"]["r"].asInt();
    EXPECT_TRUE(dealt.contains(tid));
    EXPECT_FALSE(won["data"].isMember("userProperty"));
    // Which check applies depends on the prize that was won. Prize 152 is coins and must show in
    // the balance. Prize 153 gets no check here. Any other prize must appear in the reply, either
    // as a bag slot or as an upgrade record.
    if (tid == 152) {
        EXPECT_EQ(coins(), before + won["data"]["n"].asInt());
    } else if (tid != 153) {
        bool booked = false;
        for (const Json::Value& slot : won["data"]["userBag"]) booked = booked || slot["tid"].asInt() == tid;
        for (const Json::Value& record : won["data"]["userUpgrade"]) booked = booked || record["tid"].asInt() == tid;
        EXPECT_TRUE(booked) << json::write(won);
    }
    EXPECT_EQ(statusOf(lobby(player, "/hall/getLuckPai.do")), status::kAlreadyDrawn) << "one pick per deal";

    // A new deal replaces one left unpicked, and each is paid for.
    const int purse = coins();
    // The free deals are used up, so these two are paid in coins at 200 each. The first is charged
    // although it is never picked, which makes 400 in total.
    ASSERT_EQ(statusOf(lobby(player, "/hall/getFivePai.do", {{"luck", "2"}})), status::kOk);
    ASSERT_EQ(statusOf(lobby(player, "/hall/getFivePai.do", {{"luck", "2"}})), status::kOk);
    EXPECT_EQ(coins(), purse - 400);
    EXPECT_EQ(statusOf(lobby(player, "/hall/getLuckPai.do")), status::kOk);
    // Two deals were paid for, but the second replaced the first, so one pick is all that is left.
    EXPECT_EQ(statusOf(lobby(player, "/hall/getLuckPai.do")), status::kAlreadyDrawn);
}

}  // namespace

namespace {

/// The state of a task in a login record, or -1 when it is not listed.
int missionState(const Json::Value& login, int id) {
    for (const Json::Value& row : login["data"]["userMission"]) {
        if (row["m"].asInt() == id) return row["s"].asInt();
    }
    return -1;
}

TEST_F(SocialServer, TasksAreGivenAdvancedByWhatPlayersDoAndRewardedOnce) {
    const Account player = join("Tasker", 1);
    const auto login = [&] {
        return server.post(server.ports().account, "/passport/logink.do",
                           {{"uid", std::to_string(player.uid)}, {"sk", player.key}});
    };
    // Three tasks with different starts: one complete on arrival, one open from the start, and one
    // that does not appear until the first has been claimed. The states seen in this test are 0
    // for open, 2 for complete and 3 for claimed.
    constexpr int kReportingIn = 1;
    constexpr int kLuckyDay = 83;
    constexpr int kPickACard = 60;
    const Json::Value fresh = login();
    EXPECT_EQ(missionState(fresh, kReportingIn), 2) << "a newcomer is level 1 already";
    EXPECT_EQ(missionState(fresh, kLuckyDay), 0) << "the daily tasks stand from the start";
    EXPECT_EQ(missionState(fresh, kPickACard), -1) << "a follow-up waits for the task before it";

    // Claiming the first task gives its follow-ups; a lucky draw then completes two tasks at once.
    const Json::Value claimed = lobby(player, "/hall/getMissionRewards.do", {{"missionId", "1"}});
    ASSERT_EQ(statusOf(claimed), status::kOk) << json::write(claimed);
    const Json::Value& given = claimed["data"]["am"]["nm"];
    // The claim may hand out several tasks, so the list is searched for task 60 and not compared
    // as a whole.
    EXPECT_NE(std::ranges::find(given, Json::Value(kPickACard)), given.end()) << json::write(claimed);
    // The server still knows that task 1 was rewarded, although the login no longer lists it. A
    // task that was never held gets kNoSuchMission instead.
    EXPECT_EQ(statusOf(lobby(player, "/hall/getMissionRewards.do", {{"missionId", "1"}})),
              status::kMissionAlreadyRewarded);
    // Task 83 is held but still at state 0, which is a third kind of refusal, apart from not held
    // and already rewarded.
    EXPECT_EQ(statusOf(lobby(player, "/hall/getMissionRewards.do", {{"missionId", "83"}})),
              status::kMissionNotComplete);

    ASSERT_EQ(statusOf(lobby(player, "/hall/getFivePai.do", {{"luck", "1"}})), status::kOk);
    // The pick completes the daily task and the follow-up together, so both ids must be in the
    // same reply.
    const Json::Value picked = lobby(player, "/hall/getLuckPai.do");
    const Json::Value& done = picked["data"]["am"]["m"];
    EXPECT_NE(std::ranges::find(done, Json::Value(kLuckyDay)), done.end()) << json::write(picked);
    EXPECT_NE(std::ranges::find(done, Json::Value(kPickACard)), done.end()) << json::write(picked);
    EXPECT_EQ(missionState(login(), kLuckyDay), 2) << "a fresh login agrees";

    EXPECT_EQ(statusOf(lobby(player, "/hall/getMissionRewards.do", {{"missionId", "83"}})), status::kOk);
    EXPECT_EQ(statusOf(lobby(player, "/hall/getMissionRewards.do", {{"missionId", "83"}})),
              status::kMissionAlreadyRewarded);
    // The two kinds of task end differently: the claimed daily task stays in the login at state 3,
    // while the claimed chain task has disappeared and missionState falls through to -1.
    EXPECT_EQ(missionState(login(), kLuckyDay), 3) << "a daily task stays, claimed, until the day turns";
    EXPECT_EQ(missionState(login(), kReportingIn), -1) << "a claimed chain task is not listed again";

    // The forge: "Smith I", given with the first claim, asks for a piece at level 2.
    constexpr int kSmith = 46;
    // One upgrade is enough to finish the task, since it asks for level 2.
    const Json::Value upgraded = lobby(player, "/hall/upgradeWeapon.do", {{"tid", "1"}});
    ASSERT_EQ(statusOf(upgraded), status::kOk) << json::write(upgraded);
    // The list is compared in its written form, so the reply must name task 46 and nothing else.
    // The achievement below is compared in the same way.
    EXPECT_EQ(json::write(upgraded["data"]["am"]["m"]), "[" + std::to_string(kSmith) + "]");
    constexpr int kFirstUpgrade = 49;
    EXPECT_EQ(json::write(upgraded["data"]["am"]["a"]), "[" + std::to_string(kFirstUpgrade) + "]");
    EXPECT_FALSE(upgraded["data"].isMember("userProperty")) << "the client adds the achievement itself";
}

TEST_F(SocialServer, ATaskClaimTellsTheDiamondsItGivesAndLeavesItsGoldAndExperienceToTheGame) {
    const Account player = join("Payday", 0);
    const auto property = [&] {
        return server.post(server.ports().account, "/passport/logink.do",
                           {{"uid", std::to_string(player.uid)}, {"sk", player.key}})["data"]["userProperty"];
    };
    // "Roll Call", done on arrival: 50 experience and 100 gold, which the game adds itself, and 5 diamonds.
    constexpr int kRollCall = 75, kExp = 50, kGold = 100, kDiamonds = 5;
    // A copy of the property from before the claim. All later checks are differences from it, so
    // the amounts a newcomer starts with do not matter.
    const Json::Value before = property();
    const Json::Value claimed = lobby(player, "/hall/getMissionRewards.do", {{"missionId", std::to_string(kRollCall)}});
    ASSERT_EQ(statusOf(claimed), status::kOk) << json::write(claimed);
    // A requirement for the checks below: after a level-up the experience would no longer be the
    // old value plus 50.
    ASSERT_EQ(claimed["data"]["am"]["l"].asInt(), 0) << "no level-up, which would set the experience outright";
    const Json::Value& told = claimed["data"]["userProperty"];
    // The reply already includes the 5 diamonds but still gives the old coins and experience. The
    // game adds 100 and 50 to those itself, so a reply that held them too would make the player's
    // screen count them twice.
    EXPECT_EQ(told["money2"], before["money2"].asInt() + kDiamonds) << json::write(claimed);
    EXPECT_EQ(told["money1"], before["money1"]);
    EXPECT_EQ(told["exp"], before["exp"]);
    // The stored account must hold all three rewards, including the two that the reply left at
    // their old values.
    const Json::Value after = property();
    EXPECT_EQ(after["money1"], before["money1"].asInt() + kGold);
    EXPECT_EQ(after["money2"], before["money2"].asInt() + kDiamonds);
    EXPECT_EQ(after["exp"], before["exp"].asInt() + kExp);
}

}  // namespace

namespace {

TEST_F(SocialServer, AnActivitysRewardIsClaimedOnceAndTheLoginRemembersIt) {
    // The area list names the server, and its id becomes part of the activity file's name: id 1
    // would give /a1.json.
    const Json::Value area = server.get(server.ports().configuration, "/server.json")["data"]["v"][0];
    const std::string file = "/a" + std::to_string(area["serverId"].asInt()) + ".json";
    const Json::Value list = server.get(server.ports().configuration, file);
    ASSERT_EQ(list["msg"], "1") << json::write(list);
    // The claims below need two entries: activity 1, which has a reward, and activity 2, which has
    // none.
    ASSERT_GE(list["data"].size(), 2u);
    for (const Json::Value& activity : list["data"]) {
        EXPECT_EQ(activity["names"].asString().find(' '), std::string::npos) << "blanks travel as underscores";
    }

    const Account player = join("Eventful", 0);
    const Json::Value claimed = lobby(player, "/hall/getActitityGift.do", {{"actId", "1"}});
    ASSERT_EQ(statusOf(claimed), status::kOk) << json::write(claimed);
    EXPECT_EQ(claimed["data"]["a"].asInt(), 1);
    // Here the reply carries the complete new property, unlike a task claim, where the game adds
    // gold and experience on its own.
    EXPECT_TRUE(claimed["data"].isMember("userProperty")) << "the client adds nothing itself";
    EXPECT_FALSE(claimed["data"]["userBag"].empty());
    EXPECT_EQ(statusOf(lobby(player, "/hall/getActitityGift.do", {{"actId", "1"}})), status::kAlreadyReceived);
    // An activity that exists but gives nothing is refused with the same status as number 99,
    // which does not exist.
    EXPECT_EQ(statusOf(lobby(player, "/hall/getActitityGift.do", {{"actId", "2"}})), status::kNoSuchActivity)
        << "an activity without a reward";
    EXPECT_EQ(statusOf(lobby(player, "/hall/getActitityGift.do", {{"actId", "99"}})), status::kNoSuchActivity);

    const Json::Value login = server.post(server.ports().account, "/passport/logink.do",
                                          {{"uid", std::to_string(player.uid)}, {"sk", player.key}});
    // Just activity 1 is remembered: the repeated claim added no second entry, and the refused
    // claims for 2 and 99 left none.
    EXPECT_EQ(json::write(login["data"]["userActivity"]), "[1]");
}

}  // namespace
