/*
 * Feeds hand-written JSON to the BattleMessages readers and checks which messages are dropped,
 * refused, clamped or cut to integers. The outgoing direction is covered by building BattleSocket
 * bodies and reading their fields back. The last test opens loopback connections and follows one
 * until its peer closes. It shares the global failflag with the code it calls, so its steps depend
 * on their order.
 */
#include <gmock/gmock.h>

#include "battle/BattleMessages.h"
#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "tests/support/Loopback.h"

namespace {

using BattleMessages::SkillOrFace;

// value() throws when the text does not parse, so a typo in a test's JSON fails that test instead
// of passing as empty input.
Json::Value parsed(std::string_view text) {
    return json::parse(text).value();
}

bool anybody(int) {
    return true;
}

TEST(BattleMessages, HurtRowsComeAsRowsOrOneElementListsAndNumbersAreCutAsText) {
    // Six entries go in and three come out: the uid 7 row, the string and the bare number are
    // dropped although anybody accepts every uid.
    const Json::Value rows = parsed(R"([[{"uid":5,"hp":700,"hurt":300,"cp":0,"p":3,"r":4}],
                                        {"uid":5,"hp":700,"hurt":300,"cp":0,"p":3,"r":4},
                                        {"uid":6,"hp":"90","hurt":12.9,"cp":1,"p":2,"r":4},
                                        {"uid":7,"hp":0,"hurt":0,"p":997,"r":4},
                                        "[oops]", 3])");
    const std::vector<BattleMessages::HurtRow> read = BattleMessages::readHurtRows(rows, anybody);
    ASSERT_EQ(read.size(), 3U);
    for (const auto& row : {read[0], read[1]}) {
        EXPECT_EQ(row.uid, 5);
        EXPECT_EQ(row.hp, 700);
        EXPECT_EQ(row.hurt, 300);
        EXPECT_EQ(row.p, 3);
        EXPECT_EQ(row.r, 4);
    }
    EXPECT_EQ(read[2].hurt, 12) << "a fraction is cut toward zero";
    EXPECT_EQ(read[2].hp, 0) << "a string reads 0";
    EXPECT_EQ(read[2].cp, 1);

    // A row about somebody who is not in the battle is left alone.
    const auto onlySix = [](int uid) { return uid == 6; };
    ASSERT_EQ(BattleMessages::readHurtRows(rows, onlySix).size(), 1U);
    // A bare object at the top level is not taken as a single row; the rows must sit inside a
    // list.
    EXPECT_TRUE(BattleMessages::readHurtRows(parsed(R"({"uid":5})"), anybody).empty());
}

TEST(BattleMessages, AShotFromAPeerIsRefusedWhenNotFiniteAndItsPowerIsClamped) {
    // The argument is spliced in as raw JSON, so a case can pass a number, a quoted string or a
    // value too large for a float.
    const auto fire = [](std::string_view v) {
        return BattleMessages::readFire(parsed(
            std::string(R"({"u":-3,"p":7,"x":512.25,"y":300,"t":2,"d":1,"a":45.5,"v":)") + std::string(v) + "}"));
    };
    const std::optional<BattleMessages::FireShot> shot = fire("22.5");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->u, -3);
    EXPECT_EQ(shot->p, 7);
    EXPECT_FLOAT_EQ(shot->x, 512.25F);
    EXPECT_EQ(shot->t, 2);
    EXPECT_EQ(shot->d, 1);
    EXPECT_FLOAT_EQ(shot->a, 45.5F);
    EXPECT_FLOAT_EQ(shot->v, 22.5F);
    // 3.3e38 still fits a float, whose limit is about 3.4e38, so it is clamped to 40, while 1e300
    // below is refused before any clamping.
    for (const auto& [power, expected] :
         {std::pair{"1e9", 40.0F}, {"3.3e38", 40.0F}, {"-5", 0.0F}, {"\"12\"", 0.0F}, {"40", 40.0F}}) {
        ASSERT_TRUE(fire(power)) << power;
        EXPECT_FLOAT_EQ(fire(power)->v, expected) << power;
    }
    EXPECT_FALSE(fire("1e300")) << "a power that no float holds";
    EXPECT_FALSE(BattleMessages::readFire(parsed(R"({"u":5,"x":-1e300,"y":1,"a":1,"v":1})")));
    EXPECT_FALSE(BattleMessages::readFire(parsed(R"({"u":5,"x":1,"y":1,"a":1e39,"v":1})")));
}

TEST(BattleMessages, OnlyTheFiveSkillsAndTwelveEmotesAreAccepted) {
    for (const auto& [text, kind, id] : {std::tuple{"f7", SkillOrFace::Kind::kFace, 7},
                                         {"f12", SkillOrFace::Kind::kFace, 12},
                                         {"f1", SkillOrFace::Kind::kFace, 1},
                                         {"0", SkillOrFace::Kind::kSkill, 0},
                                         {"4", SkillOrFace::Kind::kSkill, 4}}) {
        const std::optional<SkillOrFace> read = BattleMessages::readSkillOrFace(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->kind, kind) << text;
        EXPECT_EQ(read->id, id) << text;
    }
    // 07 and f07 would be in range as numbers, so the spelling itself must match: no leading zero,
    // no sign, nothing after the digits.
    for (const char* refused : {"f13", "f0", "f", "f07", "f1/../x", "5", "-1", "", "07", "4x", "1f"}) {
        EXPECT_FALSE(BattleMessages::readSkillOrFace(refused)) << refused;
    }
}

TEST(BattleMessages, EchoesOfOwnAndHostedActionsAreIgnored) {
    constexpr int kOwn = 100;
    // Negative ids are echoes just for the host, which plays them itself; 0 is an echo even
    // without hosting, and another player's 200 is not one even for the host.
    for (const auto& [uid, host, echo] : {std::tuple{kOwn, false, true},
                                          {kOwn, true, true},
                                          {-3, true, true},
                                          {-3, false, false},
                                          {0, false, true},
                                          {200, true, false}}) {
        EXPECT_EQ(BattleMessages::isEcho(uid, kOwn, host), echo) << uid << " host " << host;
    }
}

TEST(BattleSocket, FloatsTravelAsSixDecimalTextAndMovesAsCutIntegers) {
    const Json::Value shot = BattleSocket::bullteBody(-3, 7, 512.25F, -3, 45, 12.5F, 2, 0);
    EXPECT_EQ(shot["aid"], -3) << "a computer's shot carries its own id";
    EXPECT_EQ(shot["x"], "512.250000");
    EXPECT_EQ(shot["y"], "-3.000000");
    EXPECT_EQ(shot["v"], "12.500000");
    // A positive uid is sent as aid 1, whereas the negative id above went out unchanged.
    EXPECT_EQ(BattleSocket::bullteBody(123456, 7, 0, 0, 0, 0, 1, 0)["aid"], 1);

    const Json::Value move = BattleSocket::roleMoveBody(1, 99.9F, 10.2F, -7.8F, 1, true, 3);
    EXPECT_EQ(move["x"], 99);
    // Cutting goes toward zero: -7.8 becomes -7, where rounding down would give -8.
    EXPECT_EQ(move["a"], -7);
    EXPECT_EQ(move["e"], 1);

    const Json::Value pass = BattleSocket::roundOverBody(555, -2, 9, 1);
    EXPECT_EQ(pass["pid"], -2);
    EXPECT_EQ(pass["isTimeOver"], 1);
    EXPECT_EQ(pass["aid"], 1);
    EXPECT_EQ(BattleSocket::bullteEffectBody(-4, 3, 1, 1, 2, 1)["a"], -4);
}

TEST(BattleSocket, AnInstanceIsABlockingBattleClientThatLetsGoWhenThePeerCloses) {
    const loopback::Listener closed(false);
    // Starts from a nonzero result so that the reset to 0 can be seen.
    failflag = 2;
    BattleSocket refused;
    EXPECT_FALSE(refused.initBattleSocket("127.0.0.1", closed.port()));
    EXPECT_EQ(failflag, 0) << "a failed connection clears the result";

    loopback::Listener server;
    BattleSocket client;
    ASSERT_TRUE(client.initBattleSocket("127.0.0.1", server.port()));
    EXPECT_TRUE(client.isConnected());
    loopback::Socket peer = server.accept();
    peer.close();
    // The close is noticed some time after it happens, so the state is polled rather than checked
    // once.
    EXPECT_TRUE(loopback::waitUntil([&] { return !client.isConnected(); })) << "the socket's error closes it";

    BattleSocket::getGameOver(parsed(R"({"failFlag":2})"));
    EXPECT_EQ(failflag, 2);
}

}  // namespace
