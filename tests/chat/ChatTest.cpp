/*
 * Builds the scene and the logged-in player that the chat tests share. The fixture sets the
 * globals first (player, login source, clock, lists), and a scene made afterwards uses them while
 * it builds its window and strip. The destructor takes the stage down first, then stops the
 * network threads, and only then resets the global state that both may still use.
 */
#include "tests/chat/ChatTest.h"

#include "socket/NetworkActivity.h"

#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "common/LoginReturn.h"
#include "socket/Channel.h"
#include "socket/NetworkActivity.h"

bool ChatTestScene::init() {
    if (!SystemAnnouncement::init()) return false;
    // Where the lobby's picture will be.
    addChild(engine::ColorLayer::create({96, 150, 214}), -10);
    // Other modes get no strip, so openChat() and closeChat() test chatMinLayer() for null.
    if (mode_ == kChatInHall) {
        ChatMinLayer* strip = ChatMinLayer::create();
        addChild(strip, 1);
        setChatMinLayer(strip);
    }
    ChatLayer* window = ChatLayer::create(
        this, [this] { closeChat(); }, user->getNickName(), mode_, kWorldChannel);
    window->setVisible(false);
    addChild(window, 3);
    setChatLayer(window);
    return true;
}

void ChatTestScene::openChat() {
    chatLayer()->setVisible(true);
    if (chatMinLayer()) chatMinLayer()->setVisible(false);
}

void ChatTestScene::closeChat() {
    chatLayer()->setVisible(false);
    if (chatMinLayer()) chatMinLayer()->setVisible(true);
}

ChatTest::ChatTest() {
    channel_id = 2;  // the English edition
    user = std::make_unique<User>(7);
    user->sk = "key-of-mira";
    user->userProperty.nickName = "Mira";
    // Reads the global user at each call, so a test that replaces user logs in as the new player.
    setLoginPairSource([] { return LoginPair{user->uid, user->sk}; });
    engine::setWallClock([this] { return now_; });
    resetChatForNewLogin();
    battleInviteMap.clear();
    isInvite = true;
    initChatResMap();
}

ChatTest::~ChatTest() {
    stage_.clear();
    // No network thread may still be winding down when the process ends and the leak checker stops them all.
    NetworkActivity::stopAll();
    resetChatForNewLogin();
    chatNetterExceptionProcessor.set_disconnected(false);
    chatNetterExceptionProcessor.set_processed(false);
    // The clock's lambda holds this fixture's address and must not outlive it.
    engine::setWallClock(nullptr);
    setLoginPairSource(nullptr);
}

ChatTestScene* ChatTest::offlineScene(int mode) {
    // A port that nothing listens on: connecting is refused at once.
    setAreaAddresses(
        {.hall = "127.0.0.1:1", .passport = "127.0.0.1:1", .battle = "127.0.0.1:1:1", .chat = "127.0.0.1:1:1"});
    ChatTestScene* scene = ChatTestScene::create(mode);
    root->addChild(scene);
    frame();
    return scene;
}
