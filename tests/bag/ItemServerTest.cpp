/*
 * Starts a server process on a temporary folder, registers one player and sends item requests as
 * the client would. Each test gets its own server, so amounts can be traced from the starting
 * purse. A request goes through ask(), which adds the player's id and session key; its reply shows
 * what the client is told. login() then reads the player back, which shows what the server really
 * stored. Several replies leave out a change on purpose, and the two views are compared for that
 * reason.
 */
#include <gmock/gmock.h>

#include "data/User.h"
#include "data/UserParser.h"
#include "protocol/ErrorCodes.h"
#include "protocol/ItemIds.h"
#include "tests/support/ServerProcess.h"

namespace {

using server_test::ServerProcess;

// The code may stand under either name. atoi() gives 0 for text that does not begin with a number,
// so such a `msg` falls through to `errorMsg`, and a reply with no number in either counts as 0.
int statusOf(const Json::Value& reply) {
    const int msg = std::atoi(json::getString(reply, "msg").c_str());
    return msg != 0 ? msg : std::atoi(json::getString(reply, "errorMsg").c_str());
}

/// A boy, whose guide pack is 189: a Rocket Truck and a Scout Jacket for 7 days, 500 coins, 60 diamonds, 4 Ruby I,
/// a Lucky Pebble and a Level 5 Pack. He starts with 500 coins and 50 diamonds.
class ItemServer : public testing::Test {
protected:
    // The members are built before this body runs, so the server is already there to register
    // with. The id and key kept here go into every later request.
    ItemServer() {
        const Json::Value reply = server.post(server.ports().account, "/passport/reg.do",
                                              {{"nickName", "Packer"}, {"sex", "1"}, {"cid", "2"}});
        uid = reply["data"]["uid"].asInt();
        key = reply["data"]["sk"].asString();
    }
    ~ItemServer() override { user = std::make_unique<User>(); }

    // The list is taken by value because the id and key are appended to it. These requests go to
    // the lobby port, whereas registration and login use the account port.
    Json::Value ask(std::string_view path, std::vector<std::pair<std::string, std::string>> parameters) {
        parameters.emplace_back("uid", std::to_string(uid));
        parameters.emplace_back("sk", key);
        return server.post(server.ports().lobby, path, parameters);
    }
    /// The player as a fresh login shows him.
    const User& login() {
        // A new User is filled each time, so nothing from an earlier login can hide a missing
        // change. The returned reference points into the global `user` and dies at the next
        // login(); copy what must outlive it.
        const Json::Value reply =
            server.post(server.ports().account, "/passport/logink.do", {{"uid", std::to_string(uid)}, {"sk", key}});
        // An EXPECT is used since gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns one.
        EXPECT_EQ(statusOf(reply), status::kOk);
        user = std::make_unique<User>(uid);
        saveReduceUserInfo(reply["data"]);
        return *user;
    }
    // Despite its name, tidIsExist() gives the bag id of the slot that holds the item, or -1 when
    // there is none.
    static int bagIdOf(const User& player, int tid) { return player.tidIsExist(tid); }

    // Declared before the server, the folder is created first and removed last, so it exists for
    // as long as the process runs.
    server_test::TemporaryFolder home;
    ServerProcess server{home.path()};
    int uid = 0;
    std::string key;
};

TEST_F(ItemServer, APackGivesItsContentsAndLeavesItsOwnSlotToTheClient) {
    const int pack = bagIdOf(login(), 189);
    // Also stops the test when the pack is missing, since bagIdOf() would then give -1.
    ASSERT_GT(pack, 300);
    const Json::Value used = ask("/hall/userItem.do", {{"bagId", std::to_string(pack)}});
    ASSERT_EQ(statusOf(used), status::kOk) << json::write(used);
    std::vector<int> tids;
    for (const Json::Value& slot : used["data"]["userBag"]) {
        // The reply never names the pack's own slot, so the client has to clear it by itself; the
        // login below shows the server has done so on its side.
        EXPECT_NE(slot["bagId"].asInt(), pack);
        tids.push_back(slot["tid"].asInt());
    }
    EXPECT_THAT(tids, testing::UnorderedElementsAre(2, 15, 92, 119, 190));
    // The starting purse plus the pack: 500 + 500 coins, and 50 + 60 diamonds below.
    EXPECT_EQ(used["data"]["userProperty"]["money1"].asInt(), 1000);
    EXPECT_EQ(used["data"]["userProperty"]["money2"].asInt(), 110);

    const User& after = login();
    EXPECT_EQ(after.tidIsExist(189), -1);
    EXPECT_EQ(after.bagMap.at(bagIdOf(after, 92)).num, 4);
    EXPECT_EQ(after.getMoney1(), 1000);

    // The Level 5 Pack waits for level 5; gems are not used from the bag.
    EXPECT_EQ(statusOf(ask("/hall/userItem.do", {{"bagId", std::to_string(bagIdOf(after, 190))}})),
              status::kLevelTooLowForGift);
    EXPECT_EQ(statusOf(ask("/hall/userItem.do", {{"bagId", std::to_string(bagIdOf(after, 92))}})),
              status::kMissingParameter);
}

TEST_F(ItemServer, TakingOffGoesToAFreshSlotAndTheWeaponStays) {
    // The pack is opened only to get the Scout Jacket, item 15, into the bag.
    ask("/hall/userItem.do", {{"bagId", std::to_string(bagIdOf(login(), 189))}});
    ASSERT_EQ(statusOf(ask("/hall/changeEuipment.do", {{"tid", "15"}})), status::kOk);
    EXPECT_EQ(login().getCoat(), 15);

    // Here `typeId` is the place on the body, 2 for the coat and 1 for the weapon; in buyItem.do
    // the same name carries the shop category.
    const Json::Value off = ask("/hall/dropEuipment.do", {{"typeId", "2"}});
    ASSERT_EQ(statusOf(off), status::kOk);
    // The server picks the slot, so the client must take its number from the reply. The bounds
    // below keep it within 101 to 199.
    const int bagId = off["data"]["b"].asInt();
    EXPECT_GT(bagId, 100);
    EXPECT_LT(bagId, 200);
    const User& after = login();
    EXPECT_EQ(after.getCoat(), 0);
    EXPECT_EQ(after.bagMap.at(bagId).tid, 15);

    // The weapon cannot be taken off, which is refused as a bad parameter. The second try on the
    // coat gets another code, because by then none is worn.
    EXPECT_EQ(statusOf(ask("/hall/dropEuipment.do", {{"typeId", "1"}})), status::kMissingParameter);
    EXPECT_EQ(statusOf(ask("/hall/dropEuipment.do", {{"typeId", "2"}})), status::kNoSuchItem);
    EXPECT_EQ(login().getWeapon(), ItemId::kDefaultWeapon);
}

TEST_F(ItemServer, SellingPaysACoinAUnitAndRefusesWhatIsNotHeld) {
    ask("/hall/userItem.do", {{"bagId", std::to_string(bagIdOf(login(), 189))}});
    const int rubies = bagIdOf(login(), 92);
    // The slot holds 4 rubies. Zero, a negative and a huge number are refused as bad parameters,
    // so the huge one never counts as too few items; 5 is one more than is held, and slot 399 is
    // empty.
    for (const auto& [bagId, num, code] : {std::tuple{rubies, "0", status::kMissingParameter},
                                           {rubies, "-3", status::kMissingParameter},
                                           {rubies, "99999999", status::kMissingParameter},
                                           {rubies, "5", status::kTooFewItems},
                                           {399, "1", status::kNoSuchItem}}) {
        EXPECT_EQ(statusOf(ask("/hall/sellItem.do", {{"bagId", std::to_string(bagId)}, {"num", num}})), code) << num;
    }
    const Json::Value sold = ask("/hall/sellItem.do", {{"bagId", std::to_string(rubies)}, {"num", "3"}});
    ASSERT_EQ(statusOf(sold), status::kOk);
    EXPECT_EQ(sold["data"], json::object()) << "the client books the sale";
    const User& after = login();
    // 1000 coins from the opened pack plus 3 for three rubies. The total also proves that the
    // refused sales paid nothing.
    EXPECT_EQ(after.getMoney1(), 1003);
    EXPECT_EQ(after.bagMap.at(rubies).num, 1);
}

TEST_F(ItemServer, BuyingAndRenewingChargeOnceInTheRowsCurrency) {
    ask("/hall/userItem.do", {{"bagId", std::to_string(bagIdOf(login(), 189))}});
    // Copied as a plain number, because the player it is read from is replaced by the next
    // login().
    const int limit = login().upgradeMap.at(15).timeLimit;

    // Scout Jacket: 20 coins a day in category 16. The jacket is owned: its time goes on, no slot is added.
    const Json::Value renewed = ask("/hall/buyItem.do", {{"tid", "15"}, {"typeId", "16"}, {"num", "7"}});
    ASSERT_EQ(statusOf(renewed), status::kOk) << json::write(renewed);
    // An owned piece only gets a later time limit, so the reply has neither purse nor slots, and
    // the client works out 7 times 20 itself.
    EXPECT_FALSE(renewed["data"].isMember("userProperty")) << "the client books the price";
    EXPECT_FALSE(renewed["data"].isMember("userBag"));
    const User& after = login();
    EXPECT_EQ(after.getMoney1(), 1000 - 140);
    EXPECT_GT(after.upgradeMap.at(15).timeLimit, limit);

    // Rocket Truck for 30 days at 15 diamonds a day is more than 110 diamonds.
    for (const auto& [tid, category, num, code] : {std::tuple{"2", "2", "30", status::kTopUpNeeded},
                                                   {"2", "99", "3", status::kNoSuchShopItem},
                                                   {"15", "16", "0", status::kMissingParameter},
                                                   {"15", "16", "100000", status::kMissingParameter},
                                                   {"122", "2", "-1", status::kMissingParameter}}) {
        // The truck fails on its price, 30 times 15 being 450 diamonds, and category 99 does not
        // exist. The amounts 0, 100000 and -1 are refused as bad parameters.
        EXPECT_EQ(statusOf(ask("/hall/buyItem.do", {{"tid", tid}, {"typeId", category}, {"num", num}})), code)
            << tid << " " << num;
    }
    // Loudspeakers, 2 diamonds a piece.
    const Json::Value bought = ask("/hall/buyItem.do", {{"tid", "122"}, {"typeId", "2"}, {"num", "3"}});
    ASSERT_EQ(statusOf(bought), status::kOk);
    // Unlike the renewal, a first purchase needs a slot, and the reply carries just that one.
    ASSERT_EQ(bought["data"]["userBag"].size(), 1U);
    EXPECT_EQ(bought["data"]["userBag"][0]["num"].asInt(), 3);
    // 110 less 3 times 2 leaves 104, which also shows that none of the refused purchases took
    // diamonds.
    EXPECT_EQ(login().getMoney2(), 110 - 6);
}

TEST_F(ItemServer, UpgradesAndVipCardsChargeOnceAndTheGiftComesOnce) {
    // The cannon at level 1: 10 coins to level 2, 30 to level 3.
    for (const int expected : {2, 3}) {
        // Logging in after each step proves that one request raises the stored level by exactly
        // one.
        const Json::Value upgraded = ask("/hall/upgradeWeapon.do", {{"tid", "1"}});
        ASSERT_EQ(statusOf(upgraded), status::kOk);
        EXPECT_FALSE(upgraded["data"].isMember("userUpgrade")) << "the client books level and price";
        EXPECT_FALSE(upgraded["data"].isMember("userProperty"));
        EXPECT_EQ(login().upgradeMap.at(1).level, expected);
    }
    // The guide pack is not opened in this test, so the purse starts at 500 coins and 50 diamonds.
    EXPECT_EQ(login().getMoney1(), 500 - 10 - 30);
    EXPECT_EQ(statusOf(ask("/hall/upgradeWeapon.do", {{"tid", "2"}})), status::kNoSuchItem) << "not owned";

    // Asked before any card is bought, to show that the gift depends on the card.
    EXPECT_EQ(statusOf(ask("/hall/getVipGift.do", {})), status::kNotVip);
    const Json::Value weekly = ask("/hall/buyVip.do", {{"type", "202"}});
    ASSERT_EQ(statusOf(weekly), status::kOk);
    EXPECT_GT(weekly["data"]["date"].asInt(), 2000000000);
    EXPECT_EQ(weekly["data"]["type"].asInt(), 202);
    const User& vip = login();
    // The weekly card took all 50 diamonds. That is why type 203 then fails for lack of money,
    // while 204 is no card at all and fails as a parameter.
    EXPECT_EQ(vip.getMoney2(), 0);
    EXPECT_EQ(vip.getVipLevel(), 1);
    EXPECT_EQ(vip.getVipDate(), weekly["data"]["date"].asInt());
    EXPECT_EQ(statusOf(ask("/hall/buyVip.do", {{"type", "203"}})), status::kTopUpNeeded);
    EXPECT_EQ(statusOf(ask("/hall/buyVip.do", {{"type", "204"}})), status::kMissingParameter);

    ASSERT_EQ(statusOf(ask("/hall/getVipGift.do", {})), status::kOk);
    // The gift arrives as item 211 in the bag; asking again is refused with a code of its own.
    EXPECT_NE(login().tidIsExist(211), -1);
    EXPECT_EQ(statusOf(ask("/hall/getVipGift.do", {})), status::kVipGiftAlreadyReceived);

    // Nothing was paid in since: the purse is reported as it is, and not credited.
    const Json::Value recent = ask("/hall/getRecentMoney.do", {{"m1", "460"}, {"m2", "0"}});
    EXPECT_EQ(recent["data"]["a"].asInt(), 0);
    // The request carried 460 and 0, which is what the upgrades and the card left: 500 - 40 coins
    // and 50 - 50 diamonds.
    EXPECT_EQ(recent["data"]["money1"].asInt(), 460);
}

}  // namespace
