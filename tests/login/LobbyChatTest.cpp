#include "chat/ChatInfo.h"
#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "chat/SystemAnnouncement.h"
#include "common/FreshHelp.h"
#include "common/ScmlPlayer.h"
#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Scheduler.h"
#include "hall/Hall.h"
#include "login/LoginJumpDirector.h"
#include "login/UpdateScene.h"
#include "tests/common/KitTest.h"

namespace {

/// The lobby's chat without a chat server: the connection fails, and the strip, window and button work on.
class LobbyChat : public KitTest {
protected:
    LobbyChat() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(41);
        // The first-play guide would take the touches.
        FreshHelp::finishUserFresh(41);
        initChatResMap();
        clearChatLists();
        hall = Hall::create();
        stage_.replaceScene(engine::Scene::create(hall));
        frame();
        frame();
    }
    ~LobbyChat() override { resetChatForNewLogin(); }

    static engine::Vec2 chatButton() { return VisibleRect::center() + engine::Vec2{-430, -275}; }
    bool windowShown() const { return hall->chatLayer()->isVisible(); }
    bool stripShown() const { return hall->chatMinLayer()->isVisible(); }
    void whisperArrives() {
        addChat(ChatInfoEntity(kWhisperChat, -1, 21, 0, "Rook", 41, "", "psst"), true);
        hasNewWhisperChat = true;
        run(0.2);
    }

    Hall* hall = nullptr;
};

TEST_F(LobbyChat, TheButtonOpensTheWindowOverTheStripAndTheWindowsCloseButtonPutsItBack) {
    ASSERT_NE(hall->chatLayer(), nullptr);
    ASSERT_NE(hall->chatMinLayer(), nullptr);
    EXPECT_EQ(hall->chatLayer()->getCurrentChatType(), kChatInHall);
    EXPECT_EQ(hall->chatLayer()->shownTab(), kWorldChannel);
    EXPECT_FALSE(windowShown());
    EXPECT_TRUE(stripShown());

    tap(chatButton());
    EXPECT_TRUE(windowShown());
    EXPECT_FALSE(stripShown());
    // The open window takes every touch first, so the button under it is dead.
    tap(chatButton());
    EXPECT_TRUE(windowShown());

    hall->chatLayer()->close();
    EXPECT_FALSE(windowShown());
    EXPECT_TRUE(stripShown());
}

TEST_F(LobbyChat, AWhisperMarksTheButtonWhichThenOpensTheWhisperTab) {
    EXPECT_EQ(hall->whisperNotice(), nullptr);
    whisperArrives();
    ASSERT_NE(hall->whisperNotice(), nullptr);
    EXPECT_TRUE(hall->whisperNotice()->isVisible());
    shoot("lobby_whisper_notice_en");

    tap(chatButton());
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(hall->chatLayer()->shownTab(), kWhisperChannel);
    EXPECT_FALSE(hall->whisperNotice()->isVisible());

    // While the window is open a whisper marks nothing; once closed, the button opens the tab last shown.
    whisperArrives();
    EXPECT_FALSE(hall->whisperNotice()->isVisible());
    hall->chatLayer()->changeChatChannel(kWorldChannel);
    hall->chatLayer()->close();
    tap(chatButton());
    EXPECT_EQ(hall->chatLayer()->shownTab(), kWorldChannel);
}

TEST_F(LobbyChat, EachLoginStartsItsChatAfreshAndLoadsTheAnnouncements) {
    addChat(ChatInfoEntity(kWorldChat, -1, 21, 0, "Rook", -1, "", "from before"), true);
    battleInviteMap[101] = {101, 4, "Rook"};
    beNewFriend = true;
    isInitSysAnno = false;
    SystemAnnouncementMap.clear();
    notFreshPlayer = true;  // the lobby's road: a new player goes through the tutorial first
    LoginJumpDirector::jumpScene();
    EXPECT_TRUE(chatWorldList.empty());
    EXPECT_TRUE(battleInviteMap.empty());
    EXPECT_FALSE(beNewFriend);
    EXPECT_TRUE(isInitSysAnno);
    EXPECT_FALSE(SystemAnnouncementMap.empty());
}

TEST_F(LobbyChat, TheUpdateSceneLoadsTheChatTables) {
    chatFaceMap.clear();
    chatTypeContent.clear();
    stage_.replaceScene(engine::Scene::create(UpdateScene::create()));
    EXPECT_EQ(chatFaceMap.size(), static_cast<std::size_t>(kChatFaceCount));
    // In the channel's language, whichever that is.
    EXPECT_FALSE(chatLabelOf(kWhisperChat).empty());
}

}  // namespace
