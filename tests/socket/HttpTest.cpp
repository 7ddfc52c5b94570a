/*
 * Runs HTTP requests against a loopback server and checks what is sent, which single status comes
 * back and who is told about it. Requests start either through the HttpPost entries, which report
 * to a member function of a requester, or through PendingRequest, which adds a timeout, a delay,
 * late replies and screen feedback. Transfers use real sockets, but timers move only when a test
 * calls advanceTimers(), so thirty seconds pass at once. finishRequests() must come before
 * checking outcomes, since it waits for the transfers and then lets due timers run.
 */
#include <optional>

#include "engine/Node.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/HttpClientPost.h"
#include "socket/PendingRequest.h"
#include "tests/socket/NetworkTest.h"

using loopback::httpOk;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Stands for a screen that starts requests and may be gone before the reply. It writes into a list
// owned by the test, so that list has to outlive it.
class Requester {
public:
    explicit Requester(std::vector<int>& statuses) : statuses_(statuses) {}
    void record(const HttpPostJsonObject& reply) { statuses_.push_back(reply.get_msg()); }
    LiveTarget& liveTarget() { return liveTarget_; }

private:
    std::vector<int>& statuses_;
    LiveTarget liveTarget_;
};
using Post = HttpPost<Requester>;

class Http : public NetworkTest {
protected:
    HttpCallback recordIn(std::vector<int>& list) {
        return [&list](const HttpPostJsonObject& reply) { list.push_back(reply.get_msg()); };
    }
    /// Takes the next request and leaves it unanswered.
    loopback::Socket stall() {
        loopback::Socket client = server.accept();
        client.readUntil();
        return client;
    }
    static void reply(loopback::Socket& client, int msg) {
        client.write(httpOk(R"({"msg":")" + std::to_string(msg) + "\"}"));
        client.close();
    }

    std::vector<int> statuses;
    std::vector<int> lateStatuses;
    HttpParams noParams;
    // Being declared last, the request is destroyed first, while the lists its callbacks write to
    // still exist.
    PendingRequest request;
};

}  // namespace

TEST_F(Http, EachEntrySendsItsExactRequestToItsOwnServer) {
    const struct {
        decltype(&Post::do_http_get) entry;
        std::string& port;
        std::string line;
    } cases[] = {
        {Post::do_http_get, SERVER_POTR, "GET /p?n=a+b%26c%3D&uid=1"},
        {Post::do_http_post_passport, PASSPORT_PORT, "POST /p?n=a+b%26c%3D&uid=1"},
        {Post::do_http_post, HALL_PORT, "POST /p?n=a+b%26c%3D&sk=secret-key&uid=7"},
        {Post::do_http_chat_post, CHAT_PORT, "POST /p?n=a+b%26c%3D&sk=secret-key&uid=7"},
        {Post::do_http_post_zlogin, BATTLE_LOGIN_PORT, "POST /p?n=a+b%26c%3D&sk=secret-key&uid=7"},
    };
    for (const auto& [entry, port, line] : cases) {
        // Only the port setting of the entry under test leads to this listener, so a request that
        // used another server's setting would not arrive here.
        loopback::Listener own;
        port = own.portText();
        HttpParams params = {{"uid", 1}, {"n", "a b&c="}};
        entry("/p", params, nullptr, nullptr);
        EXPECT_EQ(own.answer(""), line + " HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n\r\n");
        // Signing a request writes the player's uid into the caller's params: 1 becomes 7 for the
        // hall, chat and zlogin entries and stays 1 for the other two.
        EXPECT_EQ(params["uid"], line.substr(line.size() - 1));
    }
    EXPECT_THAT(HttpRequest::to(HttpServer::Config, "/server.json", {}).text(),
                testing::StartsWith("GET /server.json? HTTP/1.0\r\n"));
}

TEST_F(Http, EveryKindOfAnswerBecomesOneStatus) {
    // A usable msg wins, as number or text, and a msg that reads as 0 gives way to errorMsg: "abc"
    // with "-5" yields -5. A 200 answer whose body is no usable object yields 0. A head that
    // breaks off counts as no network for a 200, yet a 404 is recognised from its status line
    // alone.
    const std::pair<std::string, int> cases[] = {
        {httpOk(R"( {"msg": "1", "data": {"n": "two words"}} trailing)"), status::kOk},
        {"HTTP/1.1 200 OK\r\n\r\n{\"msg\":\"2\"}", 2},
        {httpOk(R"({"msg":"0","errorMsg":"-1017"})"), status::kLoginFailed},
        {httpOk(R"({"msg":"abc","errorMsg":"-5"})"), -5},
        {httpOk(R"({"msg":"1","data":{"uid":)"), 0},
        {httpOk(""), 0},
        {httpOk("[1]"), 0},
        {httpOk(R"({"msg":{}})"), 0},
        {httpOk(std::string(100000, '[')), 0},
        {"HTTP/1.0 404 Not Found\r\n", status::kHttpNotFound},
        {"HTTP/1.0 500 Oops\r\n\r\n", status::kHttpServerError},
        {"HTTP/1.0 302 Found\r\n\r\n", status::kHttpOtherStatus},
        {"HTTP/1.0 200 OK\r\nHalf: a head", status::kNoNetwork},
        {"HTTP/1.0 fine\r\n\r\n", status::kNoNetwork},
        {"SMTP 200 rubbish\r\n\r\n", status::kNoNetwork},
        {"", status::kNoNetwork},
    };
    Requester requester(statuses);
    for (const auto& [answer, expected] : cases) {
        statuses.clear();
        Post::do_http_get("/", noParams, &requester, &Requester::record);
        server.answer(answer);
        finishRequests();
        EXPECT_THAT(statuses, ElementsAre(expected)) << answer.substr(0, 80);
    }
}

TEST_F(Http, RefusedConnectionIsAnErrorButFailedLookUpOnlyTimesOut) {
    const loopback::Listener closed(false);
    HALL_PORT = closed.portText();
    request.send(HttpServer::Hall, "/", {}, recordIn(statuses));
    finishRequests();
    // A port that cannot be resolved reports nothing when the transfer ends. The request stays
    // pending until its timeout, which the step of 30 seconds below reaches.
    HALL_PORT = "not a port";
    request.send(HttpServer::Hall, "/", {}, recordIn(statuses));
    finishRequests();
    EXPECT_THAT(statuses, ElementsAre(status::kNoNetwork));
    engine::advanceTimers(30);
    EXPECT_THAT(statuses, ElementsAre(status::kNoNetwork, status::kTimeout));
}

TEST_F(Http, SecretsTravelButAreNotLogged) {
    // The second body breaks off inside a secret, so it cannot be parsed and hidden field by
    // field; its raw text must stay out of the log as well. Finding uid=7 and "seen" there shows
    // that requests and replies are logged at all.
    for (const char* body : {R"({"msg":"1","data":{"sk":"secret-5"},"rows":[{"sk":"secret-6"}],"n":"seen"})",
                             R"({"msg":"1","data":{"sk":"secret-7)"}) {
        request.send(HttpServer::Hall, "/",
                     {{"pWord", "secret-1"}, {"pwd", "secret-2"}, {"oldPwd", "secret-3"}, {"cSk", "secret-4"}},
                     [](const HttpPostJsonObject& reply) {
                         EXPECT_EQ(json::getString(reply.get_data(), "sk"), reply.ok() ? "secret-5" : "");
                     });
        EXPECT_THAT(server.answer(httpOk(body)), HasSubstr("cSk=secret-4&oldPwd=secret-3&pWord=secret-1&pwd=secret-2"));
        finishRequests();
    }
    EXPECT_THAT(log, testing::AllOf(HasSubstr("uid=7"), HasSubstr("seen"), Not(HasSubstr("secret"))));
}

TEST_F(Http, RequesterDestroyedInFlightIsNotCalledNorIsItsSuccessor) {
    std::optional<Requester> requester(statuses);
    std::optional<PendingRequest> pending(std::in_place);
    Post::do_http_get("/", noParams, &*requester, &Requester::record);
    pending->send(HttpServer::Hall, "/", {}, recordIn(statuses), {.onLateReply = recordIn(statuses)});
    loopback::Socket first = stall();
    loopback::Socket second = stall();
    // emplace() builds the successor in the same storage, so its address equals that of the
    // destroyed object. Comparing pointers could not tell the two apart, and a reply sent to the
    // old address would reach the new requester.
    requester.emplace(statuses);
    pending.emplace();
    reply(first, 1);
    reply(second, 1);
    finishRequests();
    engine::advanceTimers(60);
    EXPECT_THAT(statuses, IsEmpty());
}

TEST_F(Http, RequestersMayDieWhileTheirRepliesArrive) {
    for (int round = 0; round < 100; ++round) {
        // The list is on the heap and dies with the requester at the end of each round, right
        // after the answer is written. The reply can thus arrive before, during or after the
        // destruction, and a call that came too late would touch freed memory.
        auto own = std::make_unique<std::vector<int>>();
        Requester requester(*own);
        Post::do_http_get("/", noParams, &requester, &Requester::record);
        server.answer(httpOk("{}"));
    }
    finishRequests();
}

TEST_F(Http, PendingRequestSettlesOnceOnTheEngineThreadAfterItsDelay) {
    request.send(HttpServer::Hall, "/", {},
                 [&, engineThread = std::this_thread::get_id()](const HttpPostJsonObject& reply) {
                     EXPECT_EQ(std::this_thread::get_id(), engineThread);
                     // The request is already settled when its callback runs, which is what lets a
                     // callback send the next one.
                     EXPECT_FALSE(request.pending());
                     statuses.push_back(reply.get_msg());
                 },
                 {.delay = 0.5f});
    server.answer(httpOk(R"({"msg":"1"})"));
    finishRequests();
    engine::advanceTimers(0.4);
    EXPECT_TRUE(request.pending());
    // This completes the delay of 0.5 seconds. The further 60 would expose a timeout that was
    // still running after the reply.
    engine::advanceTimers(0.1);
    engine::advanceTimers(60);
    EXPECT_THAT(statuses, ElementsAre(status::kOk));
}

TEST_F(Http, LateRepliesNeverSettleANewerRequest) {
    const PendingRequestOptions options{.timeout = 20, .onLateReply = recordIn(lateStatuses)};
    request.send(HttpServer::Hall, "/", {}, recordIn(statuses), options);
    loopback::Socket timedOut = stall();
    engine::advanceTimers(19.9);
    EXPECT_THAT(statuses, IsEmpty());
    engine::advanceTimers(0.1);

    request.send(HttpServer::Hall, "/", {}, recordIn(statuses), options);
    loopback::Socket replaced = stall();
    // The second request goes out at 20 seconds and is replaced at 35. Its timeout would fall due
    // at 40, but the clock runs on to 50, so a timer left over from it would wrongly settle the
    // third request, which is then 15 seconds old.
    engine::advanceTimers(15);
    request.send(HttpServer::Hall, "/", {}, recordIn(statuses), options);
    loopback::Socket newest = stall();
    engine::advanceTimers(15);

    reply(timedOut, 11);
    reply(replaced, 12);
    ASSERT_TRUE(loopback::waitUntil([&] { return lateStatuses.size() == 2; }));
    EXPECT_TRUE(request.pending());
    reply(newest, 13);
    finishRequests();
    EXPECT_THAT(statuses, ElementsAre(status::kTimeout, 13));
    // The two late replies travel on separate connections, so their order is not fixed.
    EXPECT_THAT(lateStatuses, testing::UnorderedElementsAre(11, 12));
}

TEST_F(Http, CallbackMaySendAgainOrDestroyItsRequest) {
    bool sentAgain = false;
    auto owned = std::make_unique<PendingRequest>();
    owned->send(HttpServer::Hall, "/", {}, [&](const HttpPostJsonObject&) {
        sentAgain = true;
        owned->send(HttpServer::Hall, "/", {}, [&](const HttpPostJsonObject& reply) {
            // Destroys the request from inside its own callback. The next line still reads a
            // capture, so the running callable must not be destroyed along with the request.
            owned.reset();
            statuses.push_back(reply.get_msg());
        });
    });
    server.answer(httpOk("{}"));
    ASSERT_TRUE(loopback::waitUntil([&] { return sentAgain; }));
    engine::advanceTimers(30);
    EXPECT_THAT(statuses, ElementsAre(status::kTimeout));
}

TEST_F(Http, TheBusyOverlayLastsExactlyAsLongAsItsRequestAndFailuresAreShown) {
    int overlays = 0;
    std::vector<int> shown;
    // showBusy returns the function that removes its overlay, so the counter shows whether each
    // overlay is taken down exactly once: a missed removal leaves it above 0, a double one below.
    setRequestFeedback({.showBusy =
                            [&](engine::Node&) {
                                ++overlays;
                                return [&] { --overlays; };
                            },
                        .showError = [&](int code) { shown.push_back(code); }});
    engine::Ref<engine::Node> screen(engine::Node::create());
    const PendingRequestOptions usual{.busyOn = screen.get(), .showErrors = true};

    request.send(HttpServer::Hall, "/", {}, recordIn(statuses), usual);
    EXPECT_EQ(overlays, 1);
    server.answer(httpOk(R"({"msg":"0","errorMsg":"-1018"})"));
    finishRequests();
    EXPECT_EQ(overlays, 0);
    request.send(HttpServer::Hall, "/", {}, recordIn(statuses), usual);
    server.answer(httpOk(R"({"msg":"1"})"));
    finishRequests();
    request.send(HttpServer::Hall, "/", {}, recordIn(statuses), usual);
    loopback::Socket unanswered = stall();
    engine::advanceTimers(30);
    EXPECT_EQ(overlays, 0);
    EXPECT_THAT(shown, ElementsAre(status::kSessionExpired, status::kTimeout));
    EXPECT_THAT(statuses, ElementsAre(status::kOk)) << "only the success reaches the screen";

    for (const bool cancelled : {true, false}) {
        std::optional<PendingRequest> owned(std::in_place);
        owned->send(HttpServer::Hall, "/", {}, recordIn(statuses), usual);
        // Sending again without an answer must remove the first overlay before or while adding the
        // second, otherwise the count would be 2.
        owned->send(HttpServer::Hall, "/", {}, recordIn(statuses), usual);
        EXPECT_EQ(overlays, 1) << "a newer request takes the older one's place";
        if (cancelled)
            owned->cancel();
        else
            owned.reset();
        EXPECT_EQ(overlays, 0);
    }
    NetworkActivity::stopAll();
    // The feedback functions refer to local variables, so they are cleared before these go out of
    // scope, after the remaining transfers have been stopped.
    setRequestFeedback({});
}

TEST_F(Http, StoppingAbandonsStalledRequests) {
    Requester requester(statuses);
    Post::do_http_get("/", noParams, &requester, &Requester::record);
    loopback::Socket stalled = stall();
    EXPECT_EQ(NetworkActivity::transfersInFlight(), 1);
    NetworkActivity::stopAll();
    EXPECT_EQ(NetworkActivity::transfersInFlight(), 0);
    EXPECT_TRUE(stalled.ends());
    EXPECT_THAT(statuses, IsEmpty());
}

TEST(ServerAddress, RunsOfColonsMergeAndMissingPiecesKeepTheirValue) {
    // The pieces are address, port and TCP port, and anything beyond is ignored: "b:3:4:extra"
    // gives b, 3 and 4. In "b::9" the colons merge, so 9 becomes the port and the TCP port keeps
    // 4. "d" replaces the chat address alone, leaving 5 and 6.
    setAreaAddresses({.hall = "h:1", .passport = "p:2", .battle = "b:3:4:extra", .chat = "c:5:6"});
    setAreaAddresses({.hall = "h:1", .passport = "p:2", .battle = "b::9", .chat = "d"});
    // Confirming the last area leaves the chat out.
    setAreaAddresses({.hall = "h:1", .passport = "p:2", .battle = "b::9"});
    EXPECT_THAT((std::vector{IP_HALL, HALL_PORT, IP_PASSPORT, PASSPORT_PORT, IP_BATTLE_LOGIN, BATTLE_LOGIN_PORT,
                             BATTLE_LOGIN_PORT_TCP, IP_CHAT, CHAT_PORT, CHAT_PORT_TCP}),
                ElementsAre("h", "1", "p", "2", "b", "9", "4", "d", "5", "6"));

    setRoomServer(*json::parse(R"({"i":"10.1.2.3","p":"9100"})"));
    // An address that is not text is ignored, and the missing p leaves 9100 in place. The room
    // server sets the TCP port, so BATTLE_LOGIN_PORT is still 9.
    setRoomServer(*json::parse(R"({"i":7})"));
    EXPECT_THAT((std::vector{IP_BATTLE_LOGIN, BATTLE_LOGIN_PORT, BATTLE_LOGIN_PORT_TCP}),
                ElementsAre("10.1.2.3", "9", "9100"));
}
