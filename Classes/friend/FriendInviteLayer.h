#pragma once

#include <functional>

#include "common/ModalLayer.h"

class ChatSomeInfoEntity;
namespace engine {
class TableView;
}

/// The picker's list of friends, by ascending id. A row acts only when touched in its action column.
class InviteList : public ModalLayer {
public:
    using Chosen = std::function<void(int uid, const std::string& nickname)>;

    static InviteList* create(int mode, Chosen chosen) { return engine::make<InviteList>(mode, std::move(chosen)); }
    InviteList(int mode, Chosen chosen);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void fillCell(engine::Node& cell, int index);
    void tapped(engine::Node& cell, int index);

    int mode_;
    Chosen chosen_;
    engine::TableView* table_ = nullptr;
    bool inActionColumn_ = false;
};

/// Picks friends: to invite into the current room (mode 1, stays open for more) or as a whisper partner (mode 2).
class FriendInviteLayer : public ModalLayer {
public:
    static constexpr int kInvite = 1;
    static constexpr int kWhisper = 2;
    using Callback = std::function<void(ChatSomeInfoEntity*)>;

    static FriendInviteLayer* create(int mode, Callback callback) {
        return engine::make<FriendInviteLayer>(mode, std::move(callback));
    }
    FriendInviteLayer(int mode, Callback callback);

    void close();

protected:
    bool init() override;

private:
    void choose(int uid, const std::string& nickname);

    int mode_;
    Callback callback_;
};
