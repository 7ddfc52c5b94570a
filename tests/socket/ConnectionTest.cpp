/*
 * Drives the battle and chat connections against a loopback listener and compares both the bytes
 * on the wire and the decoded messages. Messages leave through the global battleNetter and come
 * back through its queue, while a lost connection shows up in the flags of
 * battleNetterExceptionProcessor. Tests start from connect(), which plays the server's side and
 * consumes the login frame, so later reads begin at the test's own traffic. Results arrive
 * asynchronously, hence the polling in receive() and breaks().
 */
#include "protocol/Json.h"
#include "socket/Connections.h"
#include "tests/socket/NetworkTest.h"

using loopback::waitUntil;
using namespace std::string_literals;

namespace {

// Two bytes of message code and four of length, high byte first, then the JSON and a newline. The
// length counts the whole frame: 2 + 4 + 35 + 1 = 42 = 0x2A. Without the s suffix the string would
// end at the first zero byte.
const std::string kLoginFrame = "\x03\xE7\0\0\0\x2A{\"sessionKey\":\"secret-key\",\"uid\":7}\n"s;

std::string toClient(message::Code code, std::string_view body) {
    return encodeFrame(Frame::Direction::ToClient, code, body);
}

MsgCode numbered(int number) {
    return {message::kMove, json::object({{"data", number}})};
}

class Connection : public NetworkTest {
protected:
    // Returns the server's end of the connection. Dropping the result closes it, so a test that
    // needs the link must hold on to it.
    loopback::Socket connect() {
        EXPECT_EQ(BattleConnnects::connectBattleBattle(), ConnectResult::Connected);
        loopback::Socket peer = server.accept();
        EXPECT_EQ(peer.read(kLoginFrame.size()), kLoginFrame);
        return peer;
    }
    // Collects across polls, so messages that arrive in several batches keep their order. The list
    // can be longer than count, or shorter after a timeout.
    static std::vector<JsonObjectPair> receive(std::size_t count) {
        std::vector<JsonObjectPair> all;
        EXPECT_TRUE(waitUntil([&] {
            std::ranges::move(battleNetter.queue().get_protocal_content(), std::back_inserter(all));
            return all.size() >= count;
        }));
        return all;
    }
    bool breaks() {
        return waitUntil([&] { return flags.disconnected(); });
    }

    NetExceptionProcessor& flags = battleNetterExceptionProcessor;
};

}  // namespace

TEST_F(Connection, LogsInOnceAndWritesExactFrames) {
    loopback::Socket peer = connect();
    EXPECT_EQ(BattleConnnects::connectBattleBattle(), ConnectResult::AlreadyConnected);
    battleNetter.send(keepAliveMessage());
    battleNetter.send({message::kBattleChat, json::object({{"s", "炮"}})});
    EXPECT_EQ(peer.read(14), "\x27\x0F\0\0\0\x0E{\"t\":0}\n"s);
    // The length counts bytes, not characters: 炮 takes three in UTF-8, giving 6 + 11 + 1 = 18 =
    // 0x12.
    EXPECT_EQ(peer.read(18), "\x0B\xB9\0\0\0\x12{\"s\":\"炮\"}\n"s);

    EXPECT_EQ(ChatConnects::connectChat(), ConnectResult::Connected);
    loopback::Socket chat = server.accept();
    EXPECT_EQ(chat.read(kLoginFrame.size()), kLoginFrame);
    EXPECT_EQ(ChatConnects::connectChat(), ConnectResult::AlreadyConnected);
    NetworkActivity::stopAll();
    EXPECT_TRUE(peer.ends() && chat.ends());
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("secret")));
}

TEST_F(Connection, UnusableAddressesFail) {
    const loopback::Listener closed(false);
    const std::pair<std::string, std::string> cases[] = {
        {"localhost", server.portText()}, {"0", server.portText()}, {"", server.portText()}, {"127.0.0.1", "none"},
        {"127.0.0.1", closed.portText()},
    };
    for (const auto& address : cases) {
        std::tie(IP_BATTLE_LOGIN, BATTLE_LOGIN_PORT_TCP) = address;
        EXPECT_EQ(BattleConnnects::connectBattleBattle(), ConnectResult::Failed) << address.first;
        battleNetter.send(keepAliveMessage());
        EXPECT_FALSE(battleNetter.isOpen());
        EXPECT_FALSE(battleNetter.stop());
    }
}

TEST_F(Connection, FrameSplitAtAnyByteIsAssembled) {
    loopback::Socket peer = connect();
    const std::string frame = toClient(message::kSeats, R"({"msg":0,"errorMsg":-1002,"rows":[5]})");
    for (std::size_t cut = 1; cut < frame.size(); ++cut) {
        // Once the marker has arrived, the piece behind it has been read on its own.
        peer.write(toClient(message::kKeepAlive, "{}") + frame.substr(0, cut));
        ASSERT_EQ(receive(1).size(), 1u);
        peer.write(frame.substr(cut));
        const JsonObjectPair message = receive(1).at(0);
        EXPECT_EQ(message.code, message::kSeats);
        EXPECT_EQ(message.json.get_msg(), -1002);
        EXPECT_EQ(message.json.get_rows()[0], 5);
    }
}

TEST_F(Connection, TenThousandMessagesKeepTheirOrderBothWays) {
    constexpr int kCount = 10000;
    loopback::Socket peer = connect();
    const auto sentBefore = NetworkActivity::framesSent();
    // Echoing from a second thread keeps both directions busy at once. The thread is declared
    // after peer and therefore joined before that socket is destroyed. A failed ASSERT leaves just
    // this lambda.
    std::jthread echo([&] {
        for (int i = 0; i < kCount; ++i) {
            const std::string body = numbered(i).body();
            const std::string expected = encodeFrame(Frame::Direction::ToServer, message::kMove, body);
            ASSERT_EQ(peer.read(expected.size()), expected);
            peer.write(toClient(message::kMove, body));
        }
    });
    for (int i = 0; i < kCount; ++i) battleNetter.send(numbered(i));
    const std::vector<JsonObjectPair> messages = receive(kCount);
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(messages.at(i).json.get_data(), i);
    EXPECT_EQ(NetworkActivity::framesSent() - sentBefore, std::uint64_t{kCount});
}

TEST_F(Connection, RubbishBodiesAreDroppedAndAnImpossibleLengthBreaksIt) {
    loopback::Socket peer = connect();
    // Broken JSON and values that are not objects are dropped without ending the connection,
    // because the frame length still tells where the next frame begins. The 100000 open brackets
    // would overflow the stack of a parser that recursed without a limit.
    for (const std::string& body : {""s, "\xFF\0\xFE"s, "[1]"s, "7"s, R"({"msg":1,)"s, std::string(100000, '[')}) {
        peer.write(toClient(message::kMove, body));
    }
    peer.write(toClient(message::kFlip, R"({"msg":"wrong type"} trailing)"));
    const JsonObjectPair message = receive(1).at(0);
    EXPECT_EQ(message.code, message::kFlip);
    EXPECT_EQ(message.json.get_msg(), 0);
    EXPECT_TRUE(battleNetter.isOpen());

    // With a length of 0xFFFFFFFF there is no believable end of frame to resume from, so the
    // connection is given up.
    peer.write("\x07\xD1\xFF\xFF\xFF\xFF");
    EXPECT_TRUE(breaks());
    EXPECT_TRUE(peer.ends());
}

TEST_F(Connection, BreakIsReportedOnceAndLastMessagesStayReadable) {
    // The temporary socket dies at the end of this statement, so the close follows directly behind
    // the message.
    connect().write(toClient(message::kGameOver, "{}"));
    ASSERT_TRUE(breaks());
    EXPECT_FALSE(battleNetter.isOpen());
    EXPECT_EQ(receive(1).at(0).code, message::kGameOver);
    EXPECT_TRUE(flags.takeBreak());
    EXPECT_TRUE(waitUntil([&] {
        EXPECT_FALSE(flags.takeBreak());
        return !flags.disconnected() && !flags.processed();
    }));
    connect();
}

TEST_F(Connection, UnprocessedBreakAndItsMessagesDoNotReachTheNextConnection) {
    connect().write(toClient(message::kGameOver, "{}"));
    ASSERT_TRUE(breaks());
    loopback::Socket peer = connect();
    peer.write(toClient(message::kSeats, "{}"));
    // The unread kGameOver would come out first here if the queue outlived the old connection.
    EXPECT_EQ(receive(1).at(0).code, message::kSeats);
    EXPECT_TRUE(battleNetter.stop());
    EXPECT_FALSE(battleNetter.stop());
    EXPECT_FALSE(flags.disconnected());
}

TEST_F(Connection, ReconnectsWhenAsked) {
    connect();
    ASSERT_TRUE(breaks());
    // The reconnect flag is set before processed, so it is already in place once the break counts
    // as handled. No connect call follows; the client dials by itself.
    flags.set_reconnect(true);
    flags.set_processed(true);
    loopback::Socket peer = server.accept();
    peer.write(toClient(message::kSeats, "{}"));
    EXPECT_EQ(receive(1).at(0).code, message::kSeats);
    EXPECT_TRUE(battleNetter.isOpen());
}

TEST_F(Connection, MessagesSentJustBeforeStopGetOut) {
    loopback::Socket peer = connect();
    const MsgCode leave(message::kLeaveBattle, json::object({{"pp", 0}}));
    battleNetter.send(keepAliveMessage());
    battleNetter.send(leave);
    battleNetter.stop();
    // The two frames make 14 + 15 = 29 bytes, so a read of 100 lasts until the connection ends and
    // returns whatever got out.
    EXPECT_THAT(peer.read(100), testing::EndsWith(leave.body()));
}

TEST_F(Connection, PeerThatStopsReadingBlocksNeitherSendNorStopAndItsLossIsNoticed) {
    const MsgCode bulky(message::kBattleChat, json::object({{"s", std::string(1 << 20, 'x')}}));
    const auto flood = [&] {
        for (int i = 0; i < 12; ++i) battleNetter.send(bulky);
    };
    const loopback::Socket stalled = connect();
    flood();
    EXPECT_TRUE(battleNetter.stop());

    loopback::Socket lost = connect();
    flood();
    lost.close();
    EXPECT_TRUE(breaks());
}

TEST_F(Connection, ANewLoginGetsConnectionsOfItsOwn) {
    loopback::Socket battle = connect();
    ASSERT_EQ(ChatConnects::connectChat(), ConnectResult::Connected);
    loopback::Socket chat = server.accept();
    ASSERT_EQ(chat.read(kLoginFrame.size()), kLoginFrame);

    // A changed login pair makes the open connections stale: connecting again yields Connected
    // instead of AlreadyConnected. The new key is one letter shorter, so the frame length drops
    // from 0x2A to 0x29.
    setLoginPairSource([] { return LoginPair{8, "other-key"}; });
    const std::string otherLogin = "\x03\xE7\0\0\0\x29{\"sessionKey\":\"other-key\",\"uid\":8}\n"s;
    for (const auto connectAgain : {&BattleConnnects::connectBattleBattle, &ChatConnects::connectChat}) {
        EXPECT_EQ(connectAgain(), ConnectResult::Connected);
        loopback::Socket fresh = server.accept();
        EXPECT_EQ(fresh.read(otherLogin.size()), otherLogin);
        EXPECT_EQ(connectAgain(), ConnectResult::AlreadyConnected);
    }
    EXPECT_TRUE(battle.ends() && chat.ends()) << "the previous player's connections are closed";
}
