#pragma once

#include <functional>
#include <string>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

/// The actions on one player: whisper, look at the card, and add or remove as friend. Its mode tells where it was
/// opened: 1 a friend, 2 a player online, 3 the sender of a chat line, 4 a fan.
class FriendBtLayer : public ModalLayer {
public:
    static constexpr int kFriend = 1;
    static constexpr int kOnline = 2;
    static constexpr int kChatLine = 3;
    static constexpr int kFan = 4;

    static FriendBtLayer* create(int mode, engine::Vec2 point, int uid, const std::string& nickname,
                                 engine::Node* parent, std::function<void()> callback) {
        return engine::make<FriendBtLayer>(mode, point, uid, nickname, parent, std::move(callback));
    }
    FriendBtLayer(int mode, engine::Vec2 point, int uid, std::string nickname, engine::Node* parent,
                  std::function<void()> callback);
    ~FriendBtLayer() override;

    void chatItemBack();
    void check();
    void askDelFriend();
    void sendDelFriend();
    void sendAddFriend();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    /// Waits 30 s under the overlay; a reply that comes later still goes to `late`.
    PendingRequestOptions waiting(HttpCallback late);
    /// The friends window, or the chat window for a chat line: where messages and the card go.
    engine::Node* window() const;
    void fetchCard(bool showCard);
    void goRoleTips(const HttpPostJsonObject& reply, bool showCard);
    void delFriendOver(const HttpPostJsonObject& reply);
    void addFriendOver(const HttpPostJsonObject& reply);
    void showProgress();
    void removeProgress();
    void finish();

    int mode_;
    int uid_;
    std::string nickname_;
    engine::Weak<engine::Node> parent_;
    std::function<void()> callback_;
    PendingRequest request_;
};
