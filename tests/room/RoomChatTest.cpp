/*
 * Enters room scenes without a server and checks which of them have a chat, what opens and closes
 * its window and how a whisper marks the button. enter sets the battle type before it creates the
 * scene, because the type decides whether there is a chat. The chat's state is global, so the
 * fixture clears it before a test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include "chat/ChatInfo.h"
#include "chat/ChatLayer.h"
#include "chat/SystemAnnouncement.h"
#include "common/FreshHelp.h"
#include "common/ScmlPlayer.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "room/RoomSence.h"
#include "tests/common/KitTest.h"

namespace {

// The number under which the database keeps the time of the team ranking's last download.
constexpr int kTeamRankingList = 4;

/// The room scene's chat without servers: the connections fail, and the window and button work on.
class RoomChat : public KitTest {
protected:
    RoomChat() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(41);
        FreshHelp::finishUserFresh(41);
        initChatResMap();
        clearChatLists();
        // The team room's ranking is fresh, so that no download's busy overlay lies over the room.
        SQLite3DB::getSQLite3DB()->setRankTime(
            kTeamRankingList, std::atoi(timeSystemNow(TimeForm::kMinute).substr(0, 10).c_str()), areaRegin);
    }
    ~RoomChat() override {
        Room::BATTLE_TYPE = 0;
        resetChatForNewLogin();
    }

    RoomSence* enter(int kind) {
        Room::BATTLE_TYPE = kind;
        room = RoomSence::create();
        stage_.replaceScene(engine::Scene::create(room));
        frame();
        frame();
        return room;
    }

    // This has to match the place where the scene puts its button, or the taps miss it.
    static engine::Vec2 chatButton() { return VisibleRect::center() + engine::Vec2{-430, -275}; }
    // For rooms with a chat only: in a quick match room chatLayer() is null.
    bool windowShown() const { return room->chatLayer()->isVisible(); }
    void whisperArrives() {
        // With no server to deliver it, the whisper is put into the chat lists and the flag is
        // raised by hand. The frames after that give the room time to notice.
        addChat(ChatInfoEntity(kWhisperChat, -1, 21, 0, "Rook", 41, "", "psst"), true);
        hasNewWhisperChat = true;
        run(0.2);
    }

    // Points into the scene on the stage, so it holds until that scene is replaced.
    RoomSence* room = nullptr;
};

TEST_F(RoomChat, TheTeamAndFreeRoomsChatInRoomModeAndTheQuickMatchRoomsDoNot) {
    for (const int kind : {Room::kTeamRoom, Room::kFreeRoom}) {
        enter(kind);
        ASSERT_NE(room->chatLayer(), nullptr) << kind;
        EXPECT_EQ(room->chatLayer()->getCurrentChatType(), kChatInRoom);
        EXPECT_FALSE(windowShown());
        EXPECT_FALSE(isInvite) << "no invitation pops up inside a room";
        tap(chatButton());
        EXPECT_TRUE(windowShown()) << kind;
        room->chatLayer()->close();
        EXPECT_FALSE(windowShown());
    }
    enter(Room::kEncounter);
    EXPECT_EQ(room->chatLayer(), nullptr);
    // Invitations come back when the room goes away, and a frame has to run for the scene change
    // to take effect.
    stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
    frame();
    EXPECT_TRUE(isInvite) << "invitations wait for the lobby again";
}

TEST_F(RoomChat, AWhisperMarksTheButtonWhichThenOpensTheWhisperTab) {
    enter(Room::kFreeRoom);
    EXPECT_EQ(room->whisperNotice(), nullptr);
    whisperArrives();
    // There is no notice until a whisper arrives. After that it is kept and hidden, so the later
    // checks ask whether it is visible and not whether it is null.
    ASSERT_NE(room->whisperNotice(), nullptr);
    EXPECT_TRUE(room->whisperNotice()->isVisible());
    shoot("room_whisper_notice_en");
    tap(chatButton());
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(room->chatLayer()->shownTab(), kWhisperChannel);
    EXPECT_FALSE(room->whisperNotice()->isVisible());
    // The window is still open from the tap above, so this second whisper arrives while the player
    // can see the chat.
    whisperArrives();
    EXPECT_FALSE(room->whisperNotice()->isVisible()) << "the open window marks nothing";
}

}  // namespace
