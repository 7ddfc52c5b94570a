/*
 * Drives the chat window by taps and direct calls while the test plays the server at the other end
 * of real loopback connections. The fixture points the hall, battle and chat addresses at one
 * listener, takes the scene's chat connection and reads its login, so the first message a test
 * reads is one it caused itself. Tests then compare three things: the frames that went out, the
 * global chat lists, and the text visible on the stage. The purchase tests also accept the HTTP
 * request that the buying dialog sends to the same listener. Waiting times pass on the test's
 * clock, by advanceClock().
 */
#include "chat/ChatBuySpeaker.h"
#include "chat/ChatChannelSelect.h"
#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "chat/ChatNavigation.h"
#include "chat/ChatScrollView.h"
#include "chat/ChatSocket.h"
#include "chat/FaceExpression.h"
#include "common/ErrorText.h"
#include "common/TextFieldWrapper.h"
#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Frame.h"
#include "protocol/Json.h"
#include "tests/chat/ChatTest.h"
#include "tests/support/Loopback.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Whether the node or one of its visible descendants shows the text.
bool shows(const engine::Node& node, const std::string& text) {
    // A hidden node hides its whole subtree, so text in a closed picker or window does not count.
    if (!node.isVisible()) return false;
    if (node.shownText() == text) return true;
    for (const auto& child : node.children()) {
        if (shows(*child, text)) return true;
    }
    return false;
}

// Looks at direct children only and returns the first match, or null when there is none.
template <class T>
T* findChild(const engine::Node& node) {
    for (const auto& child : node.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    }
    return nullptr;
}

/// The lobby's chat, with the test as its chat server.
class ChatWindow : public ChatTest {
protected:
    ChatWindow() {
        const std::string chat = "127.0.0.1:" + server.portText() + ":" + server.portText();
        setAreaAddresses(
            {.hall = "127.0.0.1:" + server.portText(), .passport = "127.0.0.1:1", .battle = chat, .chat = chat});
        scene = ChatTestScene::create();
        root->addChild(scene);
        // The connection must be taken before next() can read from it.
        peer = std::make_unique<loopback::Socket>(server.accept());
        // Reading the login here keeps it out of the first next() of a test.
        EXPECT_EQ(next().code, message::kLogin);
        frame();
        window = scene->chatLayer();
        scene->openChat();
        frame();
    }

    /// The next message from the game that is not a keep-alive.
    Frame next() {
        // Frames already complete in the reader are handed out before the socket is touched again.
        // Otherwise one byte is read at a time until a frame is whole. An empty read ends the wait
        // with a default Frame.
        for (;;) {
            while (std::optional<Frame> frame = reader.next()) {
                if (frame->code != message::kKeepAlive) return *frame;
            }
            const std::string bytes = peer->read(1);
            if (bytes.empty()) return {};
            reader.append(bytes);
        }
    }
    Json::Value nextBody(message::Code code) {
        const Frame frame = next();
        // A wrong code is reported but does not stop the test; a body that cannot be parsed
        // becomes a null value.
        EXPECT_EQ(frame.code, code);
        return json::parse(frame.body).value_or(Json::Value());
    }
    /// Whether nothing went out since the last message read.
    bool nothingSent() {
        // The fans request serves as a marker. One connection keeps its order, so anything sent
        // earlier is read before it and makes the answer false. Only the chat connection is
        // watched, and the marker itself is used up when the answer is true.
        ChatSocket::sendFenSi();
        return next().code == message::kFans;
    }
    engine::Vec2 at(engine::Vec2 offset) const { return VisibleRect::center() + offset; }

    loopback::Listener server;
    std::unique_ptr<loopback::Socket> peer;
    // The test stands on the server's side, so it decodes the frames that travel to the server.
    FrameReader reader{Frame::Direction::ToServer};
    ChatTestScene* scene = nullptr;
    ChatLayer* window = nullptr;
};

TEST_F(ChatWindow, ALineGoesOutIsFiledAndALineWithinFiveSecondsIsRefused) {
    window->inputField()->setInputText("hello 世界");
    tap(at({310, -202}));  // the send button
    const Json::Value body = nextBody(message::kHallChat);
    EXPECT_EQ(json::write(body), R"({"s":"hello 世界","t":0,"v":0})");
    EXPECT_EQ(window->inputField()->getInputText(), "");
    EXPECT_EQ(chatWorldList.back().text, "[World][Mira] says：hello 世界");

    // The line above went out at second 0. At second 5 a new one is still refused; at second 6 it
    // passes. Had the refusal counted as a line, second 6 would be just one second after it.
    advanceClock(5);
    window->sendChat("too soon");
    EXPECT_TRUE(nothingSent());
    EXPECT_EQ(chatWorldList.back().text, "[System]You are chatting too fast. Wait a moment.");
    // The refusal is filed like a chat line, so it appears in the table and not only in the list.
    EXPECT_TRUE(shows(*window->lineTable(), "[System]You are chatting too fast. Wait a moment."));
    advanceClock(1);  // the refusal did not restart the clock
    window->sendChat("now");
    EXPECT_EQ(json::getString(nextBody(message::kHallChat), "s"), "now");
}

TEST_F(ChatWindow, EmptyLinesAndForbiddenWordsStayHome) {
    window->sendChat("");
    // Sent at the same clock time as the empty line, yet it gets its own notice and not the one
    // about chatting too fast: a line that was refused as empty starts no waiting time.
    window->sendChat("you bastard");
    EXPECT_TRUE(nothingSent());
    EXPECT_TRUE(shows(*window, "Type something first."));
    EXPECT_TRUE(shows(*window, "That contains a word that is not allowed."));
    EXPECT_THAT(chatWorldList, IsEmpty());
}

TEST_F(ChatWindow, AWhisperCarriesOnlyTheMessageAndTheInputKeepsThePrefix) {
    ChatSomeInfoEntity* pick = ChatSomeInfoEntity::create();
    pick->uid = 21;
    pick->name = "Rook";
    // The choice arrives as a notification. It switches the window to whispering and writes the
    // prefix into the input.
    engine::notify("setWhisperChat", pick);
    EXPECT_EQ(window->selectedChatType(), kWhisperChat);
    EXPECT_FALSE(scene->chatMinLayer()->isVisible());
    const std::string prefix = "@[Rook] says：";
    EXPECT_EQ(window->inputField()->getInputText(), prefix);

    window->inputField()->insertText("xin chào");
    window->sendChatFun();
    // The prefix is cut from "s", since "fid" already names the receiver, while the filed line
    // below keeps it.
    EXPECT_EQ(json::write(nextBody(message::kWhisper)), R"({"fid":21,"s":"xin chào","t":3,"v":0})");
    EXPECT_EQ(window->inputField()->getInputText(), prefix);
    EXPECT_EQ(chatWhisperList.back().text, "[Whisper]@[Rook] says：xin chào");

    // Past the waiting time, so that the refusal can only come from the missing text.
    advanceClock(6);
    window->sendChatFun();  // the prefix alone
    EXPECT_TRUE(shows(*window, "Type something first."));

    // 7 is the player's own uid. The refused choice also takes the window back from whispering to
    // world chat.
    pick->uid = 7;
    engine::notify("setWhisperChat", pick);
    EXPECT_TRUE(shows(*window, "You cannot whisper to yourself."));
    EXPECT_EQ(window->selectedChatType(), kWorldChat);
    pick->uid = -1;
    engine::notify("setWhisperChat", pick);
    EXPECT_TRUE(shows(*window, "Choose a player to whisper to."));
    EXPECT_TRUE(nothingSent());
}

TEST_F(ChatWindow, AFaceIsSentAtOnceWhateverTheInputHolds) {
    // The draft shows that a face does not travel with the typed text; after the face has gone
    // out, the input is empty.
    window->inputField()->setInputText("draft");
    tap(at({412, -204}));  // the face button
    FaceExpression* picker = window->facePicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isShown());
    tap(at({-300, 100}));  // beside the faces: closes, sends nothing
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(nothingSent());

    tap(at({412, -204}));
    // The next tap's offset works out to (403, -133). It is three steps of 59 to the right and
    // four steps of 56 down from the first face, which is the fourth column of the fifth row: 4 *
    // 5 = 20.
    ASSERT_TRUE(picker->isShown());
    // Face 20 is the last of the bottom row.
    tap(at({316 - 125 + 35 + 3 * 59, -25 - 160 + 276 - 4 * 56}));
    EXPECT_EQ(json::getString(nextBody(message::kHallChat), "s"), "{#f20}");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(window->inputField()->getInputText(), "");
    EXPECT_EQ(chatWorldList.back().text, "[World][Mira] says：{#f20}");
}

TEST_F(ChatWindow, TheTypePickerSwitchesTheKindAndATouchBesideItClosesIt) {
    tap(at({-327, -199}));
    ChatChannelSelect* picker = window->typePicker();
    ASSERT_NE(picker, nullptr);
    // The centre of the screen lies beside the picker: it closes and the kind stays as it was.
    tap(at({0, 0}));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(window->selectedChatType(), kWorldChat);
    tap(at({-327, -199}));
    tap(at({-386, -133}));  // the window's own channel: the lobby
    EXPECT_EQ(window->selectedChatType(), kHallChat);
    EXPECT_TRUE(shows(*window, "Local"));
    window->sendChat("lobby line");
    // Lobby and world lines share one message code; "t" tells them apart, 1 here and 0 for the
    // world.
    EXPECT_EQ(json::getInt(nextBody(message::kHallChat), "t"), 1);
    EXPECT_THAT(chatHallList, SizeIs(1));
}

TEST_F(ChatWindow, ALoudspeakerLineNeedsALoudspeakerInTheBag) {
    window->changeChatType(kSpeakerChat);
    window->sendChat("");  // the item check comes before the empty check
    // The dialog is a direct child of the window, which is why findChild() can see it.
    EXPECT_NE(findChild<ChatBuySpeaker>(*window), nullptr);
    EXPECT_TRUE(nothingSent());
    findChild<ChatBuySpeaker>(*window)->close();
    // Closing the dialog without buying counts as a failed payment, and the window says so.
    frame();
    EXPECT_TRUE(shows(*window, "The payment did not go through."));

    // One loudspeaker under bag id 12. The message must name that id, and using the last one must
    // remove the entry from the bag.
    user->bagMap[12] = {.typeId = 3, .bagId = 12, .tid = ItemId::kLoudspeaker, .num = 1};
    ChatSomeInfoEntity* bubbleLine = nullptr;
    engine::Owner listener;
    // The sender's own bubble is fed by this notification, not by an answer from the server.
    listener.observe("showChatSpeaker",
                     [&](engine::Object* item) { bubbleLine = dynamic_cast<ChatSomeInfoEntity*>(item); });
    window->sendChat("大家好");
    EXPECT_EQ(json::write(nextBody(message::kLoudspeaker)), R"({"bagId":12,"s":"大家好","t":4,"v":0})");
    EXPECT_THAT(user->bagMap, IsEmpty());
    ASSERT_NE(bubbleLine, nullptr);
    EXPECT_EQ(bubbleLine->text, "[Shout][Mira] says：大家好");
    // With the waiting time over and the bag empty again, the missing loudspeaker is what holds
    // this line back.
    advanceClock(6);
    window->sendChat("again");
    EXPECT_NE(findChild<ChatBuySpeaker>(*window), nullptr);
}

TEST_F(ChatWindow, TheInputStopsAtFiftyCountingWideCharactersTwice) {
    TextFieldWrapper* field = window->inputField();
    // Each character counts two, so 25 of them reach 50 and the last five insertions are ignored.
    // In UTF-8 each takes three bytes, hence 25 * 3.
    for (int typed = 0; typed < 30; ++typed) field->insertText("字");
    EXPECT_EQ(field->getInputText().size(), 25 * 3);
    // The limit is tested before an insertion, not after it: at 49 "bcd" still goes in and makes
    // 52, and then "e" is refused.
    field->setInputText(std::string(49, 'a'));
    field->insertText("bcd");  // one insertion may pass the limit
    field->insertText("e");
    EXPECT_EQ(field->getInputText(), std::string(49, 'a') + "bcd");
}

TEST_F(ChatWindow, TheTableCutsLinesIntoRowsNewestAtTheBottom) {
    addChat(ChatInfoEntity(kWorldChat, -1, 21, 0, "Rook", -1, "0", std::string(150, 'x')), true);
    addChat(ChatInfoEntity(kWorldChat, -1, 22, 0, "Lan", -1, "0", chatFaceCode(7)), true);
    window->refreshWorldContext();
    ChatScrollView* table = window->lineTable();
    const std::list<ChatInfoEntity>& rows = table->rows();
    // One row for Lan's face and at least two for Rook's long line.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front().text, "[World][Lan] says：{#f7}");
    // The order runs from newest to oldest within a line too, so right behind Lan's row comes the
    // end of Rook's text, and its beginning is the last row.
    EXPECT_EQ(std::next(rows.begin())->text.back(), 'x');
    EXPECT_EQ(rows.back().text.substr(0, 13), "[World][Rook]");
    std::string joined;
    // Walks from the back and stops before the front row, which is Lan's. The pieces then join to
    // exactly the line that was cut, with nothing lost or repeated at the cuts.
    for (auto row = rows.rbegin(); std::next(row) != rows.rend(); ++row) joined += row->text;
    EXPECT_EQ(joined, "[World][Rook] says：" + std::string(150, 'x'));

    // Fewer rows than fit are not scrolled: they start at the top, the newest lowest.
    frame();
    const engine::Rect view = table->tableView()->worldBounds();
    // Row 0 is the newest and lies lowest, so the highest index is the topmost row.
    const auto rowBox = [&](int row) { return table->tableView()->cellAt(row)->worldBounds(); };
    EXPECT_NEAR(rowBox(static_cast<int>(rows.size()) - 1).top(), view.top(), 1);
    // A fuller table shows its bottom, where the newest row is, after each reload.
    for (int line = 0; line < 10; ++line) addChat(ChatInfoEntity(kWorldChat, -1, 21, 0, "Rook", -1, "0", "more"), true);
    window->refreshWorldContext();
    frame();
    // The ten added lines overfill the view, and row 0 now sits on its lower edge.
    EXPECT_NEAR(rowBox(0).y, view.y, 1);
    EXPECT_EQ(table->rows().front().text, "[World][Rook] says：more");
}

TEST_F(ChatWindow, TouchingAnotherPlayersRowOpensTheirActionsButSystemAndBattleRowsNothing) {
    std::vector<std::string> opened;
    // The hook records who was touched and returns an empty node in place of the real screen.
    ChatNavigation::playerActions = [&opened](int uid, const std::string& name) {
        opened.push_back(std::to_string(uid) + " " + name);
        return engine::Node::create();
    };
    addChat(ChatInfoEntity(kSystemChat, -1, -1, 0, "", -1, "", "notice"), true);
    addChat(ChatInfoEntity(kWorldChat, -1, 21, 0, "Rook", -1, "0", "tap me"), true);
    window->refreshWorldContext();
    frame();
    ChatScrollView* table = window->lineTable();
    const auto centreOf = [&](int row) { return table->tableView()->cellAt(row)->worldBounds().center(); };
    // The notice was added first and is therefore the older row, index 1; Rook's line is row 0.
    tap(centreOf(1));  // the system line
    EXPECT_THAT(opened, IsEmpty());
    tap(centreOf(0));
    EXPECT_THAT(opened, ElementsAre("21 Rook"));

    // A battle's rows carry no sender at all.
    ChatScrollView* battle = ChatScrollView::create(
        scene, {ChatInfoEntity(kNoChat, -1, 21, 0, "Rook", -1, "0", getChatContext("Rook", "gg"))}, {400, 200}, {0, 0},
        FONT_A, 32, 4);
    // The high order puts this table above the open chat window, so the tap reaches it.
    scene->addChild(battle, 50);
    frame();
    tap(battle->tableView()->cellAt(0)->worldBounds().center());
    // Still the one entry from before, although this line was built with uid 21 and a name.
    EXPECT_THAT(opened, SizeIs(1));
    // The hook is global and refers to the local vector, so it must be gone before the test
    // returns.
    ChatNavigation::playerActions = nullptr;
}

TEST_F(ChatWindow, TheStripShowsTheLastThreeRowsOfWorldChat) {
    ChatMinLayer* strip = scene->chatMinLayer();
    strip->refreshWorldContext();
    EXPECT_THAT(strip->rows(), IsEmpty());
    addChat(ChatInfoEntity(kWorldChat, -1, 21, 0, "Rook", -1, "0", "old"), true);
    // Long enough to need three rows or more, which pushes "old" out of the strip.
    addChat(ChatInfoEntity(kWorldChat, -1, 22, 0, "Lan", -1, "0", std::string(200, 'y') + "END"), true);
    strip->refreshWorldContext();
    ASSERT_THAT(strip->rows(), SizeIs(3));
    // The front row is the newest piece, so the end of the line is what stays visible.
    EXPECT_TRUE(strip->rows().front().text.ends_with("END"));
    for (const ChatInfoEntity& row : strip->rows()) EXPECT_EQ(row.text.find("old"), std::string::npos);
}

TEST_F(ChatWindow, ARoomLineTravelsOnTheBattleConnection) {
    ASSERT_EQ(BattleConnnects::connectBattleBattle(), ConnectResult::Connected);
    // The listener's second connection; the first is the chat connection that the fixture took.
    loopback::Socket battle = server.accept();
    // Each connection is a byte stream of its own and needs its own reader.
    FrameReader battleReader(Frame::Direction::ToServer);
    const auto nextOnBattle = [&] {
        std::optional<Frame> frame;
        while (!(frame = battleReader.next())) battleReader.append(battle.read(1));
        return *frame;
    };
    EXPECT_EQ(nextOnBattle().code, message::kLogin);
    // There is no close callback, and the room's window is separate from the lobby's, which stays
    // on the stage.
    ChatLayer* room = ChatLayer::create(scene, nullptr, "Mira", kChatInRoom, kCurrentChannel);
    scene->addChild(room, 4);
    frame();
    room->changeChatType(kRoomChat);
    room->sendChat("ready?");
    const Frame line = nextOnBattle();
    EXPECT_EQ(line.code, message::kRoomChat);
    // The raw body is compared here, including the newline that ends it.
    EXPECT_EQ(line.body, "{\"s\":\"ready?\",\"t\":2,\"v\":0}\n");
    EXPECT_TRUE(nothingSent());
    EXPECT_EQ(chatRoomList.back().text, "[Local][Mira] says：ready?");
    EXPECT_TRUE(shows(*room->lineTable(), "[Local][Mira] says：ready?"));
    // The game's end is stopped while the test's socket is still open.
    battleNetter.stop();
}

TEST_F(ChatWindow, TheNextLobbyAfterANewLoginChatsAsTheNewPlayerOnly) {
    ChatSocket::sendHallChat(ChatInfoEntity(kWorldChat, -1, 7, 0, "Mira", -1, "0", "bye"));
    // Reading this line leaves nothing pending on Mira's connection, so ends() below sees just the
    // close.
    EXPECT_EQ(next().code, message::kHallChat);
    addChat(ChatInfoEntity(kWhisperChat, -1, 21, 0, "Rook", 7, "Mira", "for Mira only"), true);
    battleInviteMap[1203] = {1203, 4, "Rook"};

    // The login source reads the global user, so replacing it before the new scene exists is
    // enough to log in as Bao.
    user = std::make_unique<User>(8);
    user->sk = "key-of-bao";
    scene->removeFromParent();
    // From here on the local name hides the fixture's next(), and Bao's login is read through a
    // reader of its own.
    ChatTestScene* next = ChatTestScene::create();
    root->addChild(next);
    EXPECT_TRUE(peer->ends());  // Mira's connection is closed
    loopback::Socket bao = server.accept();
    FrameReader baoReader(Frame::Direction::ToServer);
    std::optional<Frame> login;
    while (!(login = baoReader.next())) baoReader.append(bao.read(1));
    EXPECT_EQ(login->code, message::kLogin);
    EXPECT_EQ(login->body, "{\"sessionKey\":\"key-of-bao\",\"uid\":8}\n");
    // Neither Mira's whisper nor her invitation may reach the next player.
    EXPECT_THAT(chatWhisperList, IsEmpty());
    EXPECT_THAT(battleInviteMap, IsEmpty());
    EXPECT_EQ(next->chatStatus(), 1);
}

/// The purchase, with the test as the lobby server too.
class SpeakerPurchase : public ChatWindow {
protected:
    SpeakerPurchase() {
        SQLite3DB::getSQLite3DB()->openDB();
        user->setMoney2(200);
        window->changeChatType(kSpeakerChat);
        // The bag is empty, so this line is held back and the dialog opens in its place.
        window->sendChat("买个喇叭");
        dialog = findChild<ChatBuySpeaker>(*window);
    }
    ~SpeakerPurchase() override {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    /// Takes the request and answers it.
    std::string answer(const std::string& body) {
        // The dialog's request comes in as a new connection. The reply is handled while frames
        // run, so the wait has to run them until the dialog has left the stage.
        loopback::Socket lobby = server.accept();
        const std::string request = lobby.readUntil();
        lobby.write(loopback::httpOk(body));
        lobby.close();
        EXPECT_TRUE(loopback::waitUntil([&] {
            frame();
            return !dialog->isOnStage();
        }));
        return request;
    }

    // An owning reference: the tests still ask the dialog questions after it has left the stage.
    engine::Ref<ChatBuySpeaker> dialog;
};

TEST_F(SpeakerPurchase, TheChosenQuantityIsPaidAndTheHeldLineGoesOutOnce) {
    ASSERT_NE(dialog, nullptr);
    ASSERT_THAT(dialog->optionCounts(), ElementsAre(1, 10, 50, 100));
    // One loudspeaker costs 2 and is chosen at the start.
    EXPECT_EQ(dialog->paidTotal()->text(), "2");
    // Each tick box lies also in the area left of its own, which comes first: the last area wins.
    for (const auto& [tick, count] : {std::pair{3, 100}, {0, 1}, {1, 10}, {2, 50}}) {
        // The boxes are 131 apart, at -228, -97, 34 and 165. The one for 50 comes last, so it is
        // the choice that gets paid: 50 * 2 = 100.
        tap(VisibleRect::center() + engine::Vec2(-228 + 131 * tick, -28));
        EXPECT_EQ(dialog->chosenCount(), count) << "tick box " << tick;
    }
    EXPECT_EQ(dialog->paidTotal()->text(), "100");
    tap(VisibleRect::center() + engine::Vec2(0, -160));  // OK
    EXPECT_TRUE(dialog->waiting());
    const std::string request =
        answer(R"({"msg":1,"errorMsg":0,"data":{"userBag":[{"bagId":301,"num":50,"tid":122,"typeId":3}]}})");
    EXPECT_THAT(request, testing::HasSubstr("/hall/buyItem.do?"));
    EXPECT_THAT(request, testing::HasSubstr("num=50"));
    EXPECT_THAT(request, testing::HasSubstr("tid=122"));
    EXPECT_THAT(request, testing::HasSubstr("typeId=2"));
    // 200 before, 100 after.
    EXPECT_EQ(user->getMoney2(), 100);
    EXPECT_EQ(json::write(nextBody(message::kLoudspeaker)), R"({"bagId":301,"s":"买个喇叭","t":4,"v":0})");
    // The reply brought 50, and the held line used one of them at once.
    EXPECT_EQ(user->bagMap.at(301).num, 49);
    EXPECT_TRUE(nothingSent());
}

TEST_F(SpeakerPurchase, TooLittleMoneyOrARefusalSendsNothing) {
    // One short of the price of 2: the refusal happens in the dialog, which stays open and sends
    // no request.
    user->setMoney2(1);
    tap(VisibleRect::center() + engine::Vec2(0, -160));
    EXPECT_FALSE(dialog->waiting());
    EXPECT_TRUE(shows(*dialog, errorText(status::kNotEnoughDiamonds)));
    // Exactly the price is enough for the request to go out.
    user->setMoney2(2);
    tap(VisibleRect::center() + engine::Vec2(0, -160));
    answer(R"({"msg":0,"errorMsg":-3004})");
    EXPECT_TRUE(shows(*window, errorText(status::kBagFull)));
    // The money is taken on success, not when the request is sent.
    EXPECT_EQ(user->getMoney2(), 2);
    EXPECT_TRUE(nothingSent());
}

TEST_F(SpeakerPurchase, ASilentServerEndsInATimeOut) {
    tap(VisibleRect::center() + engine::Vec2(0, -160));
    // The accepted socket stays open and unanswered until the test ends, so the dialog meets
    // silence and not a closed connection.
    loopback::Socket lobby = server.accept();
    // The two runs bracket the limit of 30 seconds: still waiting at 29.8, given up by 30.2.
    run(29.8);
    EXPECT_TRUE(dialog->isOnStage());
    run(0.4);
    EXPECT_FALSE(dialog->isOnStage());
    EXPECT_TRUE(shows(*window, errorText(status::kTimeout)));
    EXPECT_TRUE(nothingSent());
}

}  // namespace
