#pragma once

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

class TextFieldWrapper;
namespace engine {
class Menu;
}

/// Adds a friend by nickname, checking the name as registration does.
class AddFriendLayer : public ModalLayer {
public:
    static AddFriendLayer* create() { return engine::make<AddFriendLayer>(); }
    AddFriendLayer();
    ~AddFriendLayer() override;

    void sendAddFriend();
    void close();
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onExit() override;

private:
    /// Waits 30 s under the overlay; a reply that comes later still goes to `late`.
    PendingRequestOptions waiting(HttpCallback late);
    void addFriendOver(const HttpPostJsonObject& reply);
    void goRoleTips(const HttpPostJsonObject& reply);
    void watchKeyboard();
    engine::Node* window() const;

    TextFieldWrapper* field_ = nullptr;
    engine::Menu* menu_ = nullptr;
    int newFriend_ = 0;
    PendingRequest request_;
};

/// The outcome of the name checks before an addition: 0 when it may be sent, else the error code to show.
int checkFriendName(const std::string& name);
