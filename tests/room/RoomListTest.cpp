/*
 * Plays the lobby server by hand while the room list layer sends its requests, waits and times
 * out. The fixture points every address at a loopback listener and then creates the list, which
 * sends its first request straight away. Tests accept that connection, answer it or leave it
 * hanging, and read the outcome from the list's spinner and toasts. Two clocks are involved:
 * waitUntil waits for the sockets, while runSlowly advances the game's time, so a finished
 * transfer still needs a few frames before the list shows it.
 */
#include "common/LangText.h"
#include "common/PopArticleSprite.h"
#include "common/UiConstants.h"
#include "data/User.h"
#include "protocol/ErrorCodes.h"
#include "room/CreatRoomLayer.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// The room list against a hand-driven lobby server that never answers.
class RoomListWait : public KitTest {
protected:
    // The listener is a member, so it has its port before this body runs. The login pair and the
    // addresses must be set before the list is created, because creating it already sends a
    // request.
    RoomListWait() {
        user = std::make_unique<User>(7);
        setLoginPairSource([] { return LoginPair{7, "key"}; });
        const std::string entry = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = entry,
                          .passport = entry,
                          .battle = entry + ':' + server.portText(),
                          .chat = entry + ':' + server.portText()});
        list_ = root->addChild(CreatRoomLayer::create());
        frame();
    }
    ~RoomListWait() override {
        // Transfers are stopped while the listener still exists, since members are destroyed after
        // this body has run.
        NetworkActivity::stopAll();
        user = std::make_unique<User>();
    }

    // Steps of 0.1 s let timers run as they would in play. The small margin absorbs rounding: ten
    // additions of 0.1 come to slightly less than 1, and without it runSlowly(1) would take an
    // eleventh step.
    void runSlowly(double seconds) {
        for (double done = 0; done < seconds - 1e-6; done += 0.1) frame(0.1);
    }
    bool spinning() const { return list_->childByTag(SharedTag::kBusyOverlay) != nullptr; }
    // Looks at the list's direct children and reads each toast's text from its first child, so a
    // toast is expected to have one.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& child : list_->children()) {
            if (dynamic_cast<PopArticleSprite*>(child.get())) texts.push_back(child->children().front()->shownText());
        }
        return texts;
    }

    loopback::Listener server;
    CreatRoomLayer* list_ = nullptr;
};

TEST_F(RoomListWait, AnUnansweredListEndsAfterTwentySecondsCountedFromItsOwnRequest) {
    loopback::Socket first = server.accept();
    EXPECT_THAT(first.readUntil(), testing::HasSubstr("/battle/getRoomList.do"));
    EXPECT_TRUE(spinning());
    runSlowly(15);

    // A refresh asks again, and its wait starts from nothing.
    list_->getRoomList();
    loopback::Socket second = server.accept();
    second.readUntil();
    // Counted from the first request this would be 34.8 s, far past the limit. Counted from the
    // second it is 19.8 s, and the 0.4 s further down carry it over 20.
    runSlowly(19.8);
    EXPECT_TRUE(spinning()) << "the first request's time is not the second's";
    EXPECT_TRUE(toasts().empty());
    runSlowly(0.4);
    EXPECT_FALSE(spinning()) << "no spinner outlives its request";
    EXPECT_EQ(toasts(), std::vector{errorText(status::kTimeout)});
    first.close();
    second.close();
}

TEST_F(RoomListWait, FastJoinTurnsDownANumberTooShortToNameItsServer) {
    loopback::Socket lobby = server.accept();
    lobby.readUntil();
    // A listed id is a two-digit server number followed by the room's own id. The number 12 is
    // used up by the server part, so no room id is left.
    lobby.write(loopback::httpOk(R"({"msg":"1","data":{"v":[{"t":5,"id":12,"h":"Ada","n":1,"s":3}]}})"));
    lobby.close();
    // The transfer ends in real time, and the frames after it let the list take in the answer.
    ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
    runSlowly(0.2);
    list_->showRoomList(CreatRoomLayer::kFreeTab);
    runSlowly(0.2);

    // The room is listed, but no join is asked for: fast join says it found none, and never tries it again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        list_->fastJoin();
        runSlowly(0.1);
        EXPECT_EQ(toasts(), std::vector{langText("FAST_JOIN_FAIL")}) << attempt;
        EXPECT_EQ(NetworkActivity::transfersInFlight(), 0) << attempt;
        // Three seconds let the toast disappear, so the next attempt finds just its own toast in
        // the list.
        runSlowly(3);
        EXPECT_FALSE(spinning()) << "the toast takes the spinner with it";
    }
}

// Here the id is 123, which splits into server 12 and room 3, so the join does go ahead: first a
// request for the room server's address, then a connection to it.
TEST_F(RoomListWait, AJoinThatTheRoomServerNeverAnswersEndsAfterTwentySeconds) {
    loopback::Socket lobby = server.accept();
    lobby.readUntil();
    lobby.write(loopback::httpOk(R"({"msg":"1","data":{"v":[{"t":5,"id":123,"h":"Ada","n":1,"s":3}]}})"));
    lobby.close();
    ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
    runSlowly(0.2);
    list_->showRoomList(CreatRoomLayer::kFreeTab);
    runSlowly(0.2);

    // The room's server takes the connection and the join, and says nothing.
    loopback::Listener rooms;
    list_->fastJoin();
    // The reply carries the port of the rooms listener, which sends the join there. answer also
    // gives back the request it served, so its path is checked in the same step.
    EXPECT_THAT(
        server.answer(loopback::httpOk(R"({"msg":"1","data":{"i":"127.0.0.1","p":")" + rooms.portText() + R"("}})")),
        testing::HasSubstr("/battle/getRoomServer.do"));
    ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
    runSlowly(0.2);
    loopback::Socket room = rooms.accept();
    runSlowly(0.5);
    // Counted even from the 0.2 s before the accept, 19.7 s have passed, still under twenty. The
    // extra second below takes the wait past the limit.
    runSlowly(19);
    EXPECT_TRUE(spinning()) << "the join is given its time";
    EXPECT_TRUE(toasts().empty());
    runSlowly(1);
    EXPECT_EQ(toasts(), std::vector{errorText(status::kTimeout)});
    runSlowly(3);
    EXPECT_FALSE(spinning()) << "no spinner outlives an unanswered join";
    room.close();
}

TEST_F(RoomListWait, TheNumberDialogSettlesInTheMiddleOnceTouchedBesideItsField) {
    server.answer(loopback::httpOk(R"({"msg":"1","data":{"v":[]}})"));
    ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
    runSlowly(0.2);
    ASSERT_FALSE(spinning());
    list_->menuFindBack();
    frame();
    // Searches the list anew at each call and gives null when no dialog is left, so the last check
    // can tell an open dialog from a closed one.
    const auto findDialog = [this]() -> engine::Node* {
        for (const auto& child : list_->children()) {
            if (dynamic_cast<CreatRoomSelectLayer*>(child.get())) return child.get();
        }
        return nullptr;
    };
    engine::Node* const dialog = findDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->position(), (engine::Vec2{0, 24})) << "it opens raised";
    // Beside the field and every button: only the dialog hears it.
    tap(VisibleRect::center() + engine::Vec2{0, -70});
    runSlowly(0.2);
    EXPECT_EQ(dialog->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(findDialog(), dialog) << "a touch beside the buttons closes nothing";
}

}  // namespace
