/*
 * Exercises SuperSocket both as a framed message connection and as a blocking HTTP client, with
 * the test acting as the server. Incoming frames and connection errors reach a MsgHandler, here
 * the Recorder, which keeps them for later checks. A separate test decodes MsgCode bodies without
 * any socket.
 */
#include <future>

#include "protocol/Json.h"
#include "socket/SuperSocket.h"
#include "tests/socket/NetworkTest.h"

using namespace std::string_literals;

namespace {

struct Recorder : MsgHandler {
    void msgRecvHandler(const MsgCode& message) override { messages.push_back(message); }
    void socketError() override { failed = true; }
    void connectTimeout() override {}

    std::vector<MsgCode> messages;
    // Atomic because the test polls it while the socket may be reporting from another thread. The
    // message list has no lock, so it is read only after this flag has been seen set.
    std::atomic<bool> failed = false;
};

}  // namespace

TEST(SuperSocket, ExchangesFramesUntilThePeerCloses) {
    loopback::Listener server;
    Recorder recorder;
    SuperSocket client;
    client.setHandler(&recorder);
    ASSERT_TRUE(client.socketCreate() && client.socketConnect("127.0.0.1", server.port()));
    loopback::Socket peer = server.accept();

    HeartBeat heartBeat(client);
    heartBeat.startHB();
    EXPECT_EQ(peer.read(1), "\x01");
    EXPECT_EQ(client.sendMsgByJsonObject({message::kKeepAlive, json::object({{"t", 0}})}), 14);
    EXPECT_EQ(peer.read(14), "\x27\x0F\0\0\0\x0E{\"t\":0}\n"s);

    const std::string body = R"({"msg":1,"errorMsg":"-1017","data":4,"rows":{}})";
    // Writing single bytes lets the header as well as the body arrive in pieces, so the receiver
    // has to assemble both.
    for (const char byte : encodeFrame(Frame::Direction::ToClient, message::kGameOver, body)) peer.write({&byte, 1});
    peer.close();
    ASSERT_TRUE(loopback::waitUntil([&] { return recorder.failed && !client.isConnect(); }));
    const MsgCode& message = recorder.messages.at(0);
    EXPECT_EQ(message.getTarget(), message::kGameOver);
    EXPECT_EQ(message.getMsg(), 1);
    EXPECT_EQ(message.getError_msg(), -1017);
    EXPECT_EQ(message.getTempData(), 4);
    // An empty object is not a list, so the rows read as null.
    EXPECT_TRUE(message.getMsgRows().isNull());
}

TEST(SuperSocket, SurvivesRefusalAMissingHandlerAndItsOwnDisconnect) {
    const loopback::Listener closed(false);
    loopback::Listener server;
    Recorder recorder;
    SuperSocket client;
    EXPECT_FALSE(client.socketCreate() && client.socketConnect("127.0.0.1", closed.port()));
    EXPECT_EQ(client.getSocketFD(), -1);
    // The same client connects twice, first without a handler and then with one. Disconnecting on
    // its own side must not count as a socket error, so failed stays false.
    for (MsgHandler* handler : std::initializer_list<MsgHandler*>{nullptr, &recorder}) {
        client.setHandler(handler);
        ASSERT_TRUE(client.socketCreate() && client.socketConnect("127.0.0.1", server.port()));
        loopback::Socket peer = server.accept();
        client.socketDesconnect();
        EXPECT_TRUE(peer.ends());
    }
    EXPECT_FALSE(recorder.failed);
    EXPECT_EQ(client.socketSend("x"), -1);
}

TEST(SuperSocket, PostsExactlyItsRequestAndKeepsTheReply) {
    loopback::Listener server;
    const std::string host = "127.0.0.1:" + server.portText();
    SuperSocket client;
    // The call blocks until the reply is complete, so it runs on another thread while this one
    // plays the server.
    auto posted = std::async(std::launch::async, [&] { return client.connectByHostName(host, "/p", "a=1"); });
    loopback::Socket peer = server.accept();
    EXPECT_EQ(peer.readUntil("a=1"), "POST /p HTTP/1.1\nAccept: */*\nAccept-Language: zh-cn\nhost: " + host +
                                         "\nContent-Type: application/x-www-form-urlencoded\nContent-Length: 3\n"
                                         "Connection: close\n\na=1");
    peer.write(loopback::httpOk(R"({"msg":"1","rows":[3]})"));
    // The server's side is still open here, so the client has to recognise the end of the reply
    // and close first.
    EXPECT_TRUE(peer.ends());
    ASSERT_TRUE(posted.get());
    EXPECT_EQ(client.getMsgResponed().getMsg(), 1);
    EXPECT_EQ(client.getRespone()["rows"][0], 3);
}

TEST(SuperSocket, DecodedMessagesReadTheirStatusAsNumberOrTextAndOnlyListsAsRows) {
    struct Case {
        const char* body;
        int msg;
        int errorMsg;
        bool rows;
    };
    for (const Case& c :
         {Case{R"({"msg":1,"errorMsg":"-1017"})", 1, -1017, false}, Case{R"({"msg":"1","rows":[1,2]})", 1, 0, true},
          Case{R"({"msg":"0","errorMsg":"-5","rows":{"a":1}})", 0, -5, false}}) {
        MsgCode message(0, json::parse(c.body).value());
        message.decode();
        EXPECT_EQ(message.getMsg(), c.msg) << c.body;
        EXPECT_EQ(message.getError_msg(), c.errorMsg) << c.body;
        EXPECT_EQ(message.getMsgRows().isArray(), c.rows) << c.body;
    }
    // With no body to decode, the error value keeps its initial -1, whereas a body lacking
    // errorMsg gives 0, as in the second case above.
    MsgCode empty;
    empty.decode();
    EXPECT_EQ(empty.getError_msg(), -1) << "a message without a body is left as it was";
}
