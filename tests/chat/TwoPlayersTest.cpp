/*
 * Runs the game's chat against a live local server with two players and checks what arrives at
 * either end. The fixture starts the server, registers both players, logs Rook in on his own
 * connection and builds the scene that connects Mira. The test body has to drive Mira's frames
 * itself, so the waiting helpers call frame() between looks. Rook's messages are gathered in
 * rookGot and taken out by code, while Mira's results are read from the global chat lists. Two
 * clocks matter: the server's, which needs real waiting, and the game's, which advanceClock moves.
 */
#include <chrono>
#include <thread>

#include "chat/ChatBuySpeaker.h"
#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "chat/ChatNavigation.h"
#include "chat/ChatScrollView.h"
#include "chat/ChatSocket.h"
#include "common/TextFieldWrapper.h"
#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "socket/NetRoutineThread.h"
#include "tests/chat/ChatTest.h"
#include "tests/chat/LocalServer.h"

namespace {

using testing::IsEmpty;

// What registration hands back. The whole reply is kept in data because Mira's is also fed to
// saveReduceUserInfo; Rook needs only the id and the session key.
struct Account {
    int uid = 0;
    std::string sk;
    Json::Value data;
};

/// The part of "host:port" or "host:http port:socket port" after the colon number `field`.
int portOf(const std::string& address, int field) {
    std::size_t at = 0;
    for (int colon = 0; colon < field; ++colon) at = address.find(':', at) + 1;
    return std::stoi(address.substr(at));
}

/// Two players on one local server. Mira plays the game itself, whose chat window the test works by touches and
/// calls; Rook is a second client, with a chat connection of his own made by the game's connection class.
class TwoPlayers : public ChatTest {
protected:
    // The base class is built first, so home_ is ready for the server's directory. The area's
    // addresses have to be read before anyone registers, because registerPlayer takes its port
    // from passport.
    TwoPlayers() : server(home_ + "/server") {
        const Json::Value area = LocalServer::get(server.configPort(), "/server.json")["data"]["v"][0];
        hall = json::getString(area, "addH");
        passport = json::getString(area, "addP");
        battle = json::getString(area, "addB");
        chat = json::getString(area, "addC");
        setAreaAddresses({.hall = hall, .passport = passport, .battle = battle, .chat = chat});
        SQLite3DB::getSQLite3DB()->openDB();

        const Account mira = registerPlayer("Mira", 1);
        rook = registerPlayer("Rook", 0);
        user = std::make_unique<User>(mira.uid);
        saveReduceUserInfo(mira.data);
        user->sk = mira.sk;

        EXPECT_TRUE(rookNet.start("127.0.0.1", static_cast<std::uint16_t>(portOf(chat, 2)), rookFlags));
        // The login goes out ahead of Rook's other requests and carries the id and session key
        // from his registration.
        rookNet.send({message::kLogin, json::object({{"uid", rook.uid}, {"sessionKey", rook.sk}})});

        scene = ChatTestScene::create();
        root->addChild(scene);
        window = scene->chatLayer();
        // 1 means that the scene got its chat connection; the last test shows 0 when the server is
        // gone.
        EXPECT_EQ(scene->chatStatus(), 1);
        // Both are online once Rook sees Mira in the list of players.
        EXPECT_TRUE(loopback::waitUntil([&] {
            // Asked anew on each pass, since a list answered before Mira was online stays without
            // her.
            rookNet.send({message::kOnlinePlayers, json::object({{"uid", 0}})});
            const std::optional<JsonObjectPair> list = rookAwaits(message::kOnlinePlayers);
            return list && list->json.get_rows().size() == 1;
        }));
        // Drops whatever else came in during the login, so that a test's first wait cannot pick up
        // an old message.
        rookGot.clear();
    }
    // The scene goes before the world data and the database are closed under it. The server member
    // outlives this body, so Rook's connection stops while its server object still exists.
    ~TwoPlayers() override {
        rookNet.stop();
        stage_.clear();
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    Account registerPlayer(const std::string& nickname, int sex) {
        // The nickname is put into the query as it is, so it must consist of characters that need
        // no URL escaping.
        const Json::Value reply = LocalServer::get(
            portOf(passport, 1), "/passport/reg.do?nickName=" + nickname + "&sex=" + std::to_string(sex) + "&cid=2");
        const Json::Value& data = json::getObject(reply, "data");
        return {json::getInt(data, "uid"), json::getString(data, "sk"), data};
    }

    /// Runs Mira's frames until Rook has received a message of that code, other than the echo of his own line, and
    /// takes it.
    std::optional<JsonObjectPair> rookAwaits(message::Code code,
                                             std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        // The deadline is in real time, because the answer comes from another process's or
        // thread's clock and not from the game's.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            for (JsonObjectPair& message : rookNet.queue().get_protocal_content()) {
                // The filter goes by uid alone, whatever the code: any message whose data names
                // Rook is dropped. Refusals are still seen because they do not carry his uid
                // there.
                if (json::getInt(message.json.get_data(), "uid") != rook.uid) rookGot.push_back(std::move(message));
            }
            // The oldest match is taken and the others stay for later calls, so messages may be
            // awaited in another order than they came. An unread one also stays, and would answer
            // the next wait for the same code.
            const auto found = std::ranges::find(rookGot, code, &JsonObjectPair::code);
            if (found != rookGot.end()) {
                // Moved out before the erase, which invalidates the iterator.
                JsonObjectPair message = std::move(*found);
                rookGot.erase(found);
                return message;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
    Json::Value rookReads(message::Code code) {
        const std::optional<JsonObjectPair> message = rookAwaits(code);
        // A timeout is recorded as a failure but does not stop the test. The caller then gets a
        // null value, so its own checks run on that instead of an empty optional.
        EXPECT_TRUE(message.has_value()) << code;
        return message ? message->json.get_root() : Json::Value();
    }
    void rookSays(message::Code code, Json::Value body) { rookNet.send({code, std::move(body)}); }
    /// Runs Mira's frames until she has filed a line that ends so.
    bool miraSees(const std::string& end) {
        // Only the last line of the world list is looked at, so a line filed after the awaited one
        // hides it. Lobby lines and whispers are filed in this list too, which is why one helper
        // serves those channels.
        return loopback::waitUntil([&] {
            frame();
            return !chatWorldList.empty() && chatWorldList.back().text.ends_with(end);
        });
    }
    /// The server lets a player speak every 4 s of its own clock, the game every 6 of its whole seconds.
    void letTimePass() {
        // 4.1 s of real time clears the server's limit with a little to spare. Frames go on
        // meanwhile, so Mira's connection is still served.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4100);
        while (std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Moves only the game's clock; the server's limit has been met by the real wait above.
        advanceClock(6);
    }

    // Declared ahead of the connection, so it is constructed earlier and destroyed later. The same
    // order makes rookFlags outlive rookNet, which was started with it.
    LocalServer server;
    std::string hall, passport, battle, chat;
    Account rook;
    NetExceptionProcessor rookFlags;
    NetRoutineThread rookNet;
    std::vector<JsonObjectPair> rookGot;
    ChatTestScene* scene = nullptr;
    ChatLayer* window = nullptr;
};

TEST_F(TwoPlayers, ChatOnEveryChannelWithFacesInThreeLanguages) {
    // World, typed and sent by touch.
    scene->openChat();
    frame();
    tap(VisibleRect::center() + engine::Vec2(-20, -199));  // the input box takes the keyboard
    window->inputField()->insertText("Hello 大家好 xin chào");
    tap(VisibleRect::center() + engine::Vec2(310, -202));
    Json::Value line = rookReads(message::kHallChat);
    EXPECT_EQ(json::getString(json::member(line, "data"), "s"), "Hello 大家好 xin chào");
    EXPECT_EQ(json::getString(json::member(line, "data"), "n"), "Mira");
    // In these bodies t tells the channel: 0 world, 1 lobby, 3 whisper, 4 loudspeaker. World and
    // lobby share one message code, so t is what tells them apart.
    EXPECT_EQ(json::getInt(json::member(line, "data"), "t"), 0);

    rookSays(message::kHallChat, json::object({{"s", "Chào Mira! 你好"}, {"t", 0}, {"v", 0}}));
    ASSERT_TRUE(miraSees("[World][Rook] says：Chào Mira! 你好"));

    // The lobby.
    letTimePass();
    // Both players have just spoken on the world channel, hence the pause before they speak again.
    window->changeChatType(kHallChat);
    window->sendChat("lobby 大厅");
    line = rookReads(message::kHallChat);
    EXPECT_EQ(json::getInt(json::member(line, "data"), "t"), 1);
    rookSays(message::kHallChat, json::object({{"s", "Đi đánh nào"}, {"t", 1}, {"v", 0}}));
    ASSERT_TRUE(miraSees("[Local][Rook] says：Đi đánh nào"));
    // A lobby line is filed twice, in the world list that miraSees reads and in the lobby's own.
    EXPECT_EQ(chatHallList.back().text, "[Local][Rook] says：Đi đánh nào");

    // Whispers, both ways.
    letTimePass();
    // Choosing a partner goes through a notification. It also turns the window to whispering, so
    // the text sent next needs no changeChatType call.
    ChatSomeInfoEntity* pick = ChatSomeInfoEntity::create();
    pick->uid = rook.uid;
    pick->name = "Rook";
    engine::notify("setWhisperChat", pick);
    window->inputField()->insertText("秘密 bí mật");
    window->sendChatFun();
    line = rookReads(message::kWhisper);
    EXPECT_EQ(json::getString(json::member(line, "data"), "s"), "秘密 bí mật");
    // fid is the receiver: Rook's id in Mira's whisper, and Mira's id in his answer below.
    EXPECT_EQ(json::getInt(json::member(line, "data"), "fid"), rook.uid);
    rookSays(message::kWhisper, json::object({{"fid", user->uid}, {"s", "got it"}, {"t", 3}, {"v", 0}}));
    ASSERT_TRUE(miraSees("[Whisper][Rook] whispers：got it"));
    EXPECT_EQ(chatWhisperList.back().text, "[Whisper][Rook] whispers：got it");

    // A face.
    letTimePass();
    // Leaves the whisper mode, or the face would go to Rook as a whisper.
    window->changeChatType(kWorldChat);
    tap(VisibleRect::center() + engine::Vec2(412, -204));                                  // the face button
    // The terms add up to (285, 35) from the centre. Touching a face sends it at once as the text
    // {#f6}, with no touch on the send button.
    tap(VisibleRect::center() + engine::Vec2(316 - 125 + 35 + 59, -25 - 160 + 276 - 56));  // the sixth face
    line = rookReads(message::kHallChat);
    EXPECT_EQ(json::getString(json::member(line, "data"), "s"), "{#f6}");
    rookSays(message::kHallChat, json::object({{"s", chatFaceCode(11)}, {"t", 0}, {"v", 0}}));
    ASSERT_TRUE(miraSees("{#f11}"));

    // The loudspeaker, which Mira has to buy first: one for 2 diamonds.
    letTimePass();
    const int diamonds = user->getMoney2();
    window->changeChatType(kSpeakerChat);
    // With no loudspeaker in the bag the line is held back, and a purchase dialog appears among
    // the window's children.
    window->sendChat("Loa: 今晚八点 đánh nhau!");
    // The reference keeps the dialog alive after it leaves the stage, so isOnStage can still be
    // asked.
    engine::Ref<ChatBuySpeaker> dialog;
    for (const auto& child : window->children()) {
        if (auto* found = dynamic_cast<ChatBuySpeaker*>(child.get())) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    frame();
    shoot("chat_buy_speaker_en");
    tap(VisibleRect::center() + engine::Vec2(0, -160));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return !dialog->isOnStage();
    }));
    EXPECT_EQ(user->getMoney2(), diamonds - 2);
    // The held line goes out by itself after the purchase; the test does not send it again.
    line = rookReads(message::kLoudspeaker);
    EXPECT_EQ(json::getString(json::member(line, "data"), "s"), "Loa: 今晚八点 đánh nhau!");
    EXPECT_EQ(user->tidIsExist(ItemId::kLoudspeaker), -1);  // the one bought is spent
    // The server took it from the bag, so a second line with the same slot is refused.
    rookSays(message::kLoudspeaker, json::object({{"bagId", 1}, {"s", "free shout"}, {"t", 4}, {"v", 0}}));
    line = rookReads(message::kLoudspeaker);
    EXPECT_EQ(json::getInt(line, "errorMsg"), status::kNoSuchItem);

    frame();
    shoot("chat_window_world_en");
    // Changes the list on show, whereas changeChatType sets where the next line is sent.
    window->changeChatChannel(kWhisperChannel);
    frame();
    shoot("chat_window_whisper_en");
    scene->closeChat();
    frame();
    shoot("chat_strip_en");
}

TEST_F(TwoPlayers, FastLinesAndForbiddenWordsAreHeldBackOnBothSides) {
    window->sendChat("first");
    // Reading the line also takes it out of rookGot, where it would otherwise fail the last check
    // of this test.
    EXPECT_EQ(json::getString(json::member(rookReads(message::kHallChat), "data"), "s"), "first");
    // 5 seconds after "first" is one short of the 6 that the game asks for.
    advanceClock(5);
    window->sendChat("second");  // refused by the game itself
    EXPECT_EQ(chatWorldList.back().text, "[System]You are chatting too fast. Wait a moment.");
    window->sendChat("what the fuck");
    advanceClock(1);
    window->sendChat("fuck");
    // A line that the game accepts is filed at once as "[World][Mira] says", so an unchanged last
    // line shows that the forbidden one was not filed.
    EXPECT_EQ(chatWorldList.back().text, "[System]You are chatting too fast. Wait a moment.");

    // Rook's client does not check: the server does.
    rookSays(message::kHallChat, json::object({{"s", "one"}, {"t", 0}, {"v", 0}}));
    ASSERT_TRUE(miraSees("[World][Rook] says：one"));
    rookSays(message::kHallChat, json::object({{"s", "two, too soon"}, {"t", 0}, {"v", 0}}));
    EXPECT_EQ(json::getInt(rookReads(message::kHallChat), "errorMsg"), status::kOther);
    rookSays(message::kHallChat, json::object({{"s", "you bastard"}, {"t", 0}, {"v", 0}}));
    // This line also comes within the 4 seconds, yet the code differs from the one for haste: the
    // forbidden word decides the answer.
    EXPECT_EQ(json::getInt(rookReads(message::kHallChat), "errorMsg"), status::kBadParameter6);
    letTimePass();
    rookSays(message::kHallChat, json::object({{"s", "ba, later"}, {"t", 0}, {"v", 0}}));
    ASSERT_TRUE(miraSees("[World][Rook] says：ba, later"));
    for (const ChatInfoEntity& filed : chatWorldList) {
        EXPECT_EQ(filed.text.find("too soon"), std::string::npos);
        EXPECT_EQ(filed.text.find("bastard"), std::string::npos);
    }
    // The game's own refusals never reached Rook.
    EXPECT_FALSE(rookAwaits(message::kHallChat, std::chrono::milliseconds(300)).has_value());
}

TEST_F(TwoPlayers, PresenceFansAndInvitationsAreAnswered) {
    rookSays(message::kIsOnline, json::object({{"fid", user->uid}}));
    const Json::Value online = json::member(rookReads(message::kIsOnline), "data");
    EXPECT_EQ(json::getInt(online, "uid"), user->uid);
    // q is 1 for a player who is online, as Mira is here.
    EXPECT_EQ(json::getInt(online, "q"), 1);
    rookSays(message::kOnlineFriends, json::object({{"pppp", 1}}));
    // The rows lie at the top level of the reply and not under data. An empty array passes too, as
    // neither player has made friends.
    EXPECT_TRUE(json::member(rookReads(message::kOnlineFriends), "rows").isArray());
    rookSays(message::kFans, json::object({{"uid", 0}}));
    EXPECT_TRUE(json::member(rookReads(message::kFans), "rows").isArray());

    std::vector<std::string> invitations;
    // The hook outlives this test while the lambda refers to a local vector, so it has to be reset
    // before the vector goes.
    ChatNavigation::battleInvite = [&invitations](int roomType, const std::string& nickName, int roomId) {
        invitations.push_back(nickName + " " + std::to_string(roomId) + " " + std::to_string(roomType));
        return engine::Node::create();
    };
    rookSays(message::kBattleInvite, json::object({{"fid", user->uid}, {"roomId", 1042}, {"roomType", 4}}));
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        return !invitations.empty();
    }));
    // Also proves that the hook ran once only. A failed EXPECT does not return, so the reset below
    // is still reached; an ASSERT would skip it.
    EXPECT_THAT(invitations, testing::ElementsAre("Rook 1042 4"));
    ChatNavigation::battleInvite = nullptr;
    // No acknowledgement comes back under 4003: it would pop up as an invitation.
    EXPECT_FALSE(rookAwaits(message::kBattleInvite, std::chrono::milliseconds(300)).has_value());
}

TEST_F(TwoPlayers, ALostChatConnectionHangsNothing) {
    server.kill();
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        return !chatNetter.isOpen();
    }));
    const auto started = std::chrono::steady_clock::now();
    run(12);  // keep-alives into nothing, the queue drained, the refresh
    window->sendChat("anyone there?");
    // Mira's own line is filed without waiting for the server, so it appears even with the
    // connection gone.
    EXPECT_EQ(chatWorldList.back().text, "[World][Mira] says：anyone there?");
    // The next lobby tries once, fails at once and runs on.
    scene->removeFromParent();
    ChatTestScene* next = ChatTestScene::create();
    root->addChild(next);
    run(1);
    EXPECT_EQ(next->chatStatus(), 0);
    // And a purchase into the void ends with a message.
    next->chatLayer()->changeChatType(kSpeakerChat);
    // Six seconds after "anyone there?", or this line would be refused as too fast and no dialog
    // would come up.
    advanceClock(6);
    next->chatLayer()->sendChat("shout");
    engine::Ref<ChatBuySpeaker> dialog;
    for (const auto& child : next->chatLayer()->children()) {
        if (auto* found = dynamic_cast<ChatBuySpeaker*>(child.get())) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    // The dialog is a child of the chat window, so the window is opened before its button is
    // touched.
    next->openChat();
    frame();
    tap(VisibleRect::center() + engine::Vec2(0, -160));
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        return !dialog->isOnStage();
    }));
    // Real time since the loss was noticed. It bounds all the steps together, so a connection
    // attempt or purchase that blocks for long fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
