#pragma once

#include <memory>

#include "chat/ChatInfo.h"
#include "chat/SystemAnnouncement.h"
#include "data/User.h"
#include "engine/Environment.h"
#include "socket/Connections.h"
#include "socket/LoginPair.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"

/// The lobby, until there is one: the scene base with a chat window and the chat strip.
class ChatTestScene : public SystemAnnouncement {
public:
    static ChatTestScene* create(int mode = kChatInHall) { return engine::make<ChatTestScene>(mode); }
    explicit ChatTestScene(int mode) : mode_(mode) {}

    void openChat();
    void closeChat();

protected:
    bool init() override;

private:
    int mode_;
};

/// Player 7, "Mira", is logged in on a headless stage; the chat lists are empty and the wall clock is the test's.
class ChatTest : public KitTest {
protected:
    ChatTest();
    ~ChatTest() override;

    /// A scene whose chat connection could not be opened.
    ChatTestScene* offlineScene(int mode = kChatInHall);
    void setClock(std::time_t seconds) { now_ = seconds; }
    void advanceClock(std::time_t seconds) { now_ += seconds; }

    std::time_t now_ = 1'700'000'000;
};
