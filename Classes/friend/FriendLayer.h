#pragma once

#include <functional>
#include <map>
#include <vector>

#include "common/ModalLayer.h"
#include "data/UserRecords.h"

namespace engine {
class Menu;
class MenuItem;
class TableView;
}  // namespace engine

/// One of the friends window's lists: friends (mode 1), players online (2) or fans (4), online players first.
class FriendList : public ModalLayer {
public:
    static constexpr int kFriends = 1;
    static constexpr int kOnline = 2;
    static constexpr int kFans = 4;
    static constexpr int kPopupTag = 100;

    static FriendList* create() { return engine::make<FriendList>(); }
    FriendList();

    void setUserList(const std::map<int, UserFriend>& entries, int mode);
    /// Rebuilds the list from the player record's map of the current mode.
    void reloadList();
    int mode() const { return mode_; }
    const std::vector<UserFriend>& shown() const { return shown_; }

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void fillCell(engine::Node& cell, int index);
    void openActions(int index);

    int mode_ = kFriends;
    std::vector<UserFriend> shown_;
    engine::TableView* table_ = nullptr;
    engine::Vec2 touchPoint_;
};

/// The friends window: three tabs over one list, and the add-by-name button.
class FriendLayer : public ModalLayer {
public:
    static FriendLayer* create() { return engine::make<FriendLayer>(); }
    FriendLayer();
    ~FriendLayer() override;

    /// The answer to 4001 arrived: the friends tab, from the record.
    void myFriend();
    void returnOnlineList();
    void returnFenSi();
    void showFriends();
    void onLine();
    void fenSi();
    void addFriend();
    FriendList* list() const { return list_; }

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void selectTab(int tag);
    void showProgress();
    void removeProgress();

    engine::Menu* menu_ = nullptr;
    FriendList* list_ = nullptr;
    engine::Node* newFanFilm_ = nullptr;
};
