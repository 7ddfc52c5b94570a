/*
 * Runs a real server process for each test and talks to it from outside, over HTTP and over framed
 * socket messages. Most tests register players first, then use the returned uid and key as the
 * login pair on the account, lobby and socket roles. Results are judged by status numbers, by
 * closed connections and, once the process has ended, by what it stored and printed. The fixture
 * keeps a temporary folder that outlives its server, so a test can kill the server and start it
 * again on the same data.
 */
#include <gmock/gmock.h>

#include <set>

#include "protocol/ErrorCodes.h"
#include "protocol/Md5.h"
#include "protocol/MessageCodes.h"
#include "tests/support/ServerProcess.h"

namespace {

using server_test::ServerProcess;
using testing::HasSubstr;
using testing::Not;

/// A player as the game keeps one: the login pair.
struct Account {
    // Zero stands for no player: the login test expects this uid to be answered with kNotLoggedIn
    // whatever the key.
    int uid = 0;
    std::string key;
};

// Replies carry their status as text under one of two names. A "msg" that is missing, not a number
// or "0" reads as 0 and hands over to "errorMsg", so {"msg":"1"} gives 1 and a reply with neither
// gives 0. Callers compare with the status constants or test for a negative number.
int statusOf(const Json::Value& reply) {
    const int msg = std::atoi(json::getString(reply, "msg").c_str());
    return msg != 0 ? msg : std::atoi(json::getString(reply, "errorMsg").c_str());
}

// GoogleTest builds a fresh fixture for each test, so no test sees the accounts, nicknames or
// ports of another.
class Server : public testing::Test {
protected:
    // A refused registration is reported with the whole reply but does not stop the test; the
    // returned pair then holds whatever the reply had under "data". Nicknames must differ within
    // one test, because a second use is refused as taken.
    Account registerPlayer(const std::string& nickname) {
        const Json::Value reply = server.post(server.ports().account, "/passport/reg.do",
                                              {{"nickName", nickname}, {"sex", "1"}, {"cid", "2"}});
        EXPECT_EQ(statusOf(reply), status::kOk) << json::write(reply);
        return {reply["data"]["uid"].asInt(), reply["data"]["sk"].asString()};
    }

    // Returns the status instead of checking it, so the same call serves for pairs that must be
    // accepted and pairs that must be refused.
    int logInWithKey(const Account& account) {
        return statusOf(server.post(server.ports().account, "/passport/logink.do",
                                    {{"uid", std::to_string(account.uid)}, {"sk", account.key}}));
    }

    /// One framed message to a socket role, and the answers until the server closes or goes quiet.
    static std::string frame(message::Code code, std::string_view body) {
        // ToServer marks the direction of travel; answers have to be read with a FrameReader set
        // to ToClient.
        return encodeFrame(Frame::Direction::ToServer, code, body);
    }

    // The order of these two members matters. The server's data folder lies inside this one, so
    // the folder must be built first, and since members are destroyed in reverse, it goes only
    // after the server has.
    server_test::TemporaryFolder home;
    ServerProcess server{home.path() / "data"};
};

TEST_F(Server, ListAnnouncesEveryRoleOnANumericHostAndVersionsAnswerEvenWithNothingNew) {
    const Json::Value area = server.get(server.ports().configuration, "/server.json")["data"]["v"][0];
    // MatchesRegex has to match the whole text, so a host name in place of the number fails. The
    // first two addresses carry two ports after the host, the third only one.
    EXPECT_THAT(area["addB"].asString(), testing::MatchesRegex(R"(127\.0\.0\.1:[0-9]+:[0-9]+)"));
    EXPECT_THAT(area["addC"].asString(), testing::MatchesRegex(R"(127\.0\.0\.1:[0-9]+:[0-9]+)"));
    EXPECT_THAT(area["addH"].asString(), testing::MatchesRegex(R"(127\.0\.0\.1:[0-9]+)"));
    const auto& ports = server.ports();
    // A set drops duplicates, so two roles sharing a port would leave fewer than seven entries.
    // The check for 0 catches a port that was never filled in.
    const std::set<int> distinct{ports.configuration, ports.account,      ports.lobby,     ports.battle,
                                 ports.chat,          ports.battleSocket, ports.chatSocket};
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_FALSE(distinct.contains(0));

    const Json::Value versions = server.get(ports.configuration, "/version.json", "vv=103");
    EXPECT_EQ(versions["msg"], "1");
    // Having nothing new still means an array, only an empty one; a missing or null "v" would fail
    // here.
    EXPECT_TRUE(versions["data"]["v"].isArray());
    EXPECT_EQ(versions["data"]["v"].size(), 0u);
    EXPECT_EQ(server.get(ports.configuration, "/parms.json")["msg"], "1");
}

TEST_F(Server, LoginNeedsTheRightPairOrPasswordAndCarriesTheSessionAndTheClock) {
    const Json::Value reply = server.post(server.ports().account, "/passport/reg.do",
                                          {{"nickName", "Gunner Kim"}, {"sex", "0"}, {"cid", "2"}});
    ASSERT_EQ(statusOf(reply), status::kCheckNickname) << "a blank is no letter";

    const Json::Value registered = server.post(server.ports().account, "/passport/reg.do",
                                               {{"nickName", "GunnerKim"}, {"sex", "1"}, {"cid", "2"}});
    const Account kim{registered["data"]["uid"].asInt(), registered["data"]["sk"].asString()};
    // The uid must be positive before the rest makes sense, because the cases below use 0 as the
    // uid of nobody.
    ASSERT_GT(kim.uid, 0);
    // Whatever is worn has its upgrade record; bag slots lie in their bag's range and are reported with short keys.
    const Json::Value& data = registered["data"];
    int worn = 0;
    for (const std::string& slot : data["userEquipment"].getMemberNames()) {
        const int tid = data["userEquipment"][slot].asInt();
        // The equipment object mixes the player's uid with the slots, and a slot holding 0 is
        // empty; neither names an item that could have an upgrade record.
        if (slot == "uid" || tid == 0) continue;
        ++worn;
        bool found = false;
        // Searches the records for the worn item's id. Every match has its values checked, and
        // finding none fails after the loop.
        for (const Json::Value& upgrade : data["userUpgrade"]) {
            if (upgrade["t"].asInt() != tid) continue;
            found = true;
            EXPECT_EQ(upgrade["l"], 1);
            EXPECT_EQ(upgrade["c"], -1) << "the third socket starts closed";
            EXPECT_EQ(upgrade["d"], -1) << "and the item never expires";
        }
        EXPECT_TRUE(found) << "item " << tid;
    }
    // Without this, a reply with nothing worn would skip the checks above and still pass. The bag
    // size is asserted for the same reason.
    EXPECT_GT(worn, 0);
    ASSERT_GT(data["userBag"].size(), 0u);
    for (const Json::Value& slot : data["userBag"]) {
        const int bag = slot["p"].asInt();
        // Slots of bag p run from p * 100 + 1 to p * 100 + 27: for bag 2, 201 to 227 pass while
        // 200 and 228 fail.
        EXPECT_GT(slot["b"].asInt(), bag * 100) << json::write(slot);
        EXPECT_LE(slot["b"].asInt(), bag * 100 + 27) << json::write(slot);
    }
    EXPECT_TRUE(data["today"].isString());
    EXPECT_TRUE(data["userProperty"]["vDate"].isInt());
    ASSERT_FALSE(kim.key.empty());
    EXPECT_EQ(logInWithKey(kim), status::kOk);
    // The same nickname in other letter case counts as taken, so "gunnerkim" collides with
    // "GunnerKim".
    EXPECT_EQ(statusOf(server.post(server.ports().account, "/passport/reg.do",
                                   {{"nickName", "gunnerkim"}, {"sex", "1"}, {"cid", "2"}})),
              status::kNicknameTaken);

    const Account other = registerPlayer("Rocketeer");
    EXPECT_NE(other.uid, kim.uid);
    // A pair that is complete but does not match gives kSessionExpired; one with an empty key or
    // uid 0 gives kNotLoggedIn. Each pair goes to both the account and the lobby role, which must
    // agree.
    struct Case {
        const char* what;
        Account pair;
        int status;
    };
    for (const Case& wrong :
         {Case{"another's key", {kim.uid, other.key}, status::kSessionExpired},
          Case{"a made-up key", {kim.uid, "0123456789abcdef"}, status::kSessionExpired},
          Case{"no key", {kim.uid, ""}, status::kNotLoggedIn}, Case{"nobody", {0, kim.key}, status::kNotLoggedIn}}) {
        EXPECT_EQ(logInWithKey(wrong.pair), wrong.status) << wrong.what;
        EXPECT_EQ(statusOf(server.post(server.ports().lobby, "/hall/reloadDaliy.do",
                                       {{"uid", std::to_string(wrong.pair.uid)}, {"sk", wrong.pair.key}})),
                  wrong.status)
            << wrong.what;
    }

    // The password travels as the text of its MD5 digest; the plain words never leave the test.
    const std::string password = TovMD5("warm deck").toString();
    // Builds the login fields as a vector, so that a request can append its own fields after them.
    const auto pair = [](const Account& account) {
        return std::vector<std::pair<std::string, std::string>>{{"uid", std::to_string(account.uid)},
                                                                {"sk", account.key}};
    };
    auto naming = pair(kim);
    naming.insert(naming.end(), {{"uName", "kimsgun7"}, {"pWord", password}});
    ASSERT_EQ(statusOf(server.post(server.ports().lobby, "/hall/updateAccount.do", naming)), status::kOk);

    // The login name was stored in small letters and is sent in capitals: it too is matched
    // without regard to case.
    const Json::Value login =
        server.post(server.ports().account, "/passport/login.do", {{"uName", "KIMSGUN7"}, {"pWord", password}});
    ASSERT_EQ(statusOf(login), status::kOk);
    const Json::Value& record = login["data"];
    EXPECT_EQ(record["uid"].asInt(), kim.uid);
    EXPECT_THAT(record["today"].asString(), testing::MatchesRegex("[0-9]{14}"));
    const Account again{kim.uid, record["sk"].asString()};
    // A password login hands out a new key and leaves the one from registration valid, so one
    // account can hold several working keys at a time.
    EXPECT_NE(again.key, kim.key);
    EXPECT_EQ(logInWithKey(again), status::kOk);
    EXPECT_EQ(logInWithKey(kim), status::kOk) << "another device keeps its key";

    // The three cases are a wrong password, an unknown name and a text that is no digest. The last
    // is spelled as a std::string because all elements of the list must have the same pair type.
    // Any negative status will do, so the test does not fix which refusal is given.
    for (const auto& [name, digest] : {std::pair{"kimsgun7", TovMD5("warm desk").toString()},
                                       std::pair{"nobody42", password}, std::pair{"kimsgun7", std::string("short")}}) {
        EXPECT_LT(
            statusOf(server.post(server.ports().account, "/passport/login.do", {{"uName", name}, {"pWord", digest}})),
            0)
            << name << ' ' << digest;
    }
}

TEST_F(Server, SocketRolesLetInOnlyTheRightPair) {
    const Account player = registerPlayer("Mortarman");
    // Both socket roles must follow the same login rules, so the whole exchange runs once against
    // each port.
    for (const int port : {server.ports().battleSocket, server.ports().chatSocket}) {
        loopback::Socket wrong = server_test::connectTo(port);
        // The uid is real and only the key is made up, so the refusal can come from nothing but
        // the key.
        wrong.write(frame(message::kLogin, R"({"sessionKey":"guess","uid":)" + std::to_string(player.uid) + "}\n"));
        // One refusal, then the server closes.
        FrameReader reader(Frame::Direction::ToClient);
        // TCP may deliver a frame in several pieces, so they are gathered until a read returns
        // nothing, and only then is the frame taken out.
        for (std::string piece; !(piece = wrong.read(4096)).empty();) reader.append(piece);
        const std::optional<Frame> refusal = reader.next();
        ASSERT_TRUE(refusal) << port;
        // The refusal comes back under the code of the request, with the status in its body.
        EXPECT_EQ(refusal->code, message::kLogin);
        EXPECT_EQ(json::getInt(*json::parse(refusal->body), "errorMsg"), status::kSessionExpired);

        // This socket has to stay open while the replacement logs in, since its closing by the
        // server is what gets tested.
        loopback::Socket right = server_test::connectTo(port);
        right.write(frame(message::kLogin,
                          R"({"sessionKey":")" + player.key + R"(","uid":)" + std::to_string(player.uid) + "}\n"));
        right.write(frame(message::kKeepAlive, "{\"t\":0}\n"));
        // Logged in, it may stay: a second connection of the same player takes its place and closes it.
        loopback::Socket replacement = server_test::connectTo(port);
        replacement.write(frame(
            message::kLogin, R"({"sessionKey":")" + player.key + R"(","uid":)" + std::to_string(player.uid) + "}\n"));
        EXPECT_TRUE(right.ends()) << port;
    }
}

TEST_F(Server, NoSessionKeyOrPasswordIsPrintedOrStoredInTheClear) {
    // Three secrets are collected before the store is searched: the key from registration, the
    // password digest, and a second key from a login with that password.
    const Account player = registerPlayer("Quietone");
    const std::string password = TovMD5("hunter2").toString();
    ASSERT_EQ(
        statusOf(server.post(
            server.ports().lobby, "/hall/updateAccount.do",
            {{"uid", std::to_string(player.uid)}, {"sk", player.key}, {"uName", "quiet01"}, {"pWord", password}})),
        status::kOk);
    const Json::Value login =
        server.post(server.ports().account, "/passport/login.do", {{"uName", "quiet01"}, {"pWord", password}});
    const std::string secondKey = login["data"]["sk"].asString();
    // An empty text is part of every text, so an empty key would make the searches below fail
    // without showing any leak.
    ASSERT_FALSE(secondKey.empty());
    // The process is ended before its files are read, so nothing is still being written during the
    // search.
    ASSERT_TRUE(server.stop(SIGTERM));

    const std::string stored = server.everythingStored();
    // The nickname proves that the search reads real data; on an empty result the checks for
    // absent secrets would pass without meaning anything.
    ASSERT_THAT(stored, HasSubstr("Quietone")) << "the store was found";
    // The password here is the digest as sent. Finding it unchanged counts as a leak just as a
    // session key does, in the files as well as in the server's output.
    for (const std::string& secret : {player.key, secondKey, password}) {
        EXPECT_THAT(stored, Not(HasSubstr(secret)));
        EXPECT_THAT(server.output(), Not(HasSubstr(secret)));
    }
}

TEST_F(Server, EveryConfirmedAccountSurvivesSigkill) {
    std::vector<Account> confirmed;
    for (int index = 0; index < 12; ++index) confirmed.push_back(registerPlayer("Survivor" + std::to_string(index)));
    // Killed right after the last confirmation: nothing may wait in memory to be written.
    EXPECT_FALSE(server.stop(SIGKILL));
    server.start();
    for (const Account& account : confirmed) EXPECT_EQ(logInWithKey(account), status::kOk) << account.uid;
    // The restarted server must know the nicknames too, or a second player could take the name of
    // a survivor.
    EXPECT_EQ(statusOf(server.post(server.ports().account, "/passport/reg.do",
                                   {{"nickName", "Survivor3"}, {"sex", "1"}, {"cid", "2"}})),
              status::kNicknameTaken);
}

// The cases are sent as raw bytes, because a request helper that builds well-formed requests could
// not produce most of them.
TEST_F(Server, RubbishAndOversizedInputGetAnErrorOrAClosedConnectionAndTheServerGoesOn) {
    const Account player = registerPlayer("Sturdy");
    // A valid login for the cases with an unknown verb or path, so that these are not refused
    // merely for a missing login.
    const std::string pair = "uid=" + std::to_string(player.uid) + "&sk=" + player.key;
    struct Case {
        const char* what;
        int port;
        std::string bytes;
    };
    const auto& ports = server.ports();
    // The length is given because the bytes begin with a zero; without it the string would end
    // there and be empty. The impossible frame length below passes its 8 for a similar reason: its
    // bytes are counted, not read up to a terminator.
    const std::string binary("\x00\xff\x13\x37\r\n\x80\x81\r\n\r\n", 12);
    const std::vector<Case> cases = {
        {"binary", ports.account, binary},
        {"no request line", ports.lobby, "\r\n\r\n"},
        {"an unknown verb", ports.lobby, "DELETE /hall/reloadDaliy.do?" + pair + " HTTP/1.0\r\n\r\n"},
        {"a huge head", ports.configuration,
         "GET /server.json? HTTP/1.0\r\nX: " + std::string(64 * 1024, 'a') + "\r\n\r\n"},
        {"a huge parameter", ports.account,
         "POST /passport/reg.do?sex=1&cid=2&nickName=" + std::string(4000, 'n') + " HTTP/1.0\r\n\r\n"},
        {"a control character", ports.account, "POST /passport/reg.do?sex=1&cid=2&nickName=ab%07cd HTTP/1.0\r\n\r\n"},
        {"broken escapes", ports.account, "POST /passport/reg.do?sex=%G1&cid=%&nickName=%zz HTTP/1.0\r\n\r\n"},
        {"an out-of-range number", ports.account,
         "POST /passport/reg.do?sex=99999999999999999999&cid=2&nickName=Okname HTTP/1.0\r\n\r\n"},
        {"an unknown path", ports.lobby, "GET /hall/nothing.do?" + pair + " HTTP/1.0\r\n\r\n"},
        {"a path outside the packs", ports.configuration, "GET /packs/..%2Fplayers.db HTTP/1.0\r\n\r\n"},
        {"an impossible frame length", ports.chatSocket, std::string("\x0f\xa7\xff\xff\xff\xff{}", 8)},
        {"a frame longer than any message", ports.chatSocket, frame(message::kLogin, std::string(100000, ' '))},
        {"a frame that is no JSON", ports.battleSocket, frame(message::kLogin, "uid=1")},
        {"a message before the login", ports.chatSocket, frame(message::kHallChat, "{\"s\":\"hi\",\"t\":0}\n")},
    };
    for (const Case& rubbish : cases) {
        const std::string answer = server_test::exchange(rubbish.port, rubbish.bytes);
        // An HTTP answer counts as a refusal in either of two ways: a status line other than 200,
        // or a 200 whose body carries a negative status.
        if (answer.starts_with("HTTP/")) {
            const Json::Value body = server_test::bodyOf(answer);
            const bool refused = !answer.starts_with("HTTP/1.0 200") || statusOf(body) < 0;
            EXPECT_TRUE(refused) << rubbish.what << ": " << answer.substr(0, 200);
        }
        // Anything else was a closed connection, perhaps after one error frame.
    }
    EXPECT_EQ(statusOf(server.get(ports.configuration, "/server.json")), status::kOk);
    EXPECT_EQ(logInWithKey(player), status::kOk);
    // "Okname" was the nickname in the out-of-range case. Had that request created a player before
    // being refused, this one would get kNicknameTaken.
    EXPECT_EQ(
        statusOf(server.post(ports.account, "/passport/reg.do", {{"nickName", "Okname"}, {"sex", "1"}, {"cid", "2"}})),
        status::kOk)
        << "no refused request left a trace";
}

TEST_F(Server, AnswersHelpAndRefusesBadOptionsBusyPortsAndUnusableFoldersInOneLine) {
    const server_test::Finished help = server_test::runToEnd({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("--port"));

    // A plain file where a folder is expected makes a home that cannot be used.
    const std::string file = (home.path() / "a-file").string();
    std::ofstream(file) << "not a folder";
    // The fixture's own server holds this port. The second process gets a separate home below, so
    // the port is all the two compete for.
    const std::string busy = "--port=" + std::to_string(server.ports().configuration);
    // The first element spells out its type and the list takes it for the other, bare ones, so it
    // must stay in front.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--bogus"},
                                                  {"--port=70000"},
                                                  {"--port=many"},
                                                  {"--listen=nowhere", "--port=0"},
                                                  {"--home=" + file, "--port=0"},
                                                  {"--home=" + (home.path() / "other").string(), busy}}) {
        const server_test::Finished refused = server_test::runToEnd(wrong);
        EXPECT_NE(refused.status, 0) << wrong.front();
        // Exactly one line break means one finished line, with no usage text or trace after it.
        EXPECT_EQ(std::ranges::count(refused.output, '\n'), 1) << refused.output;
        EXPECT_THAT(refused.output, testing::StartsWith("quorvant-server: ")) << refused.output;
    }
    // The server that was running all along must not be disturbed by another process trying to
    // take its port.
    EXPECT_EQ(statusOf(server.get(server.ports().configuration, "/server.json")), status::kOk);
}

}  // namespace
