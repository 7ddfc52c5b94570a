#pragma once

#include <map>
#include <set>
#include <string>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "room/RoomTools.h"
#include "socket/ErrorLogin.h"
#include "socket/PendingRequest.h"

class HttpPostJsonObject;
class TextFieldWrapper;

/// The room list over the lobby: team and free rooms in pages of five, creating either kind, joining a listed room,
/// the best free one, or one by its number.
class CreatRoomLayer : public ModalLayer, public ErrorLogin {
public:
    static constexpr int kRowsPerPage = 5;
    static constexpr int kTeamTab = 1;
    static constexpr int kFreeTab = 2;

    /// One listed room.
    struct Row {
        int number = 0;
        std::string host;
        int players = 0;
        int freeSeats = 0;
    };

    static CreatRoomLayer* create() { return engine::make<CreatRoomLayer>(); }
    CreatRoomLayer();

    void menuCreatBack();
    void createDoubleRoom();
    void menuFindBack();
    void close();
    void showRoomList(int tab);
    void getRoomList();
    void fastJoin();
    void prevPage();
    void nextPage();
    void joinSpecRoom(int number);
    /// Asks the room server for the battle server of a room number and joins it there.
    void askRoomServer(const std::string& number);

    void onTimer();
    void battleCycle();
    void backHall();
    void deleteRoom();

    /// The largest room number of a list that has a free seat and has not failed.
    static int bestRoom(const std::map<int, Row>& rooms, const std::set<int>& failed);
    static int pageCount(std::size_t rooms) { return static_cast<int>((rooms + kRowsPerPage - 1) / kRowsPerPage); }

    /// The text being joined.
    static std::string roomIdString;

protected:
    bool init() override;

private:
    void prevPageAction();
    void nextPageAction();
    void updateButtonTextAction();
    // The replies that open the room scene.
    void getCreatRoom(const Json::Value& data, const Json::Value& rows);
    void getCreatDoubleRoom(const Json::Value& data, const Json::Value& rows);
    void addRoom(const Json::Value& data, const Json::Value& rows);
    void addDoubleRoom(const Json::Value& data, const Json::Value& rows);
    void enterRoom(int kind, const Json::Value& data, const Json::Value& rows);
    void getRoomList_back(const HttpPostJsonObject& reply);
    void ceBattleLogin(const HttpPostJsonObject& reply);
    void connectedForPending(bool ok);
    /// Gives the room server as long as a request to answer what was just sent.
    void armAnswerTimeOut();
    void updateButtonText();
    void fail(int code);
    void showBusy();
    void removeProgress();
    std::map<int, Row>& tabRooms(int tab) { return tab == kTeamTab ? teamRooms_ : freeRooms_; }

    std::map<int, Row> teamRooms_;
    std::map<int, Row> freeRooms_;
    int tab_ = 0;
    std::map<int, int> page_{{kTeamTab, 1}, {kFreeTab, 1}};
    std::set<int> failed_;
    /// 1001 creates a free room, 1019 a team room, -1 joins.
    int pendingCode_ = -1;
    /// Set once a reply opens the room scene: a late answer then starts nothing.
    bool enteringRoom_ = false;
    /// Counts the room server's refusals, so that a time-out knows whether its question was answered.
    int refusals_ = 0;

    engine::Menu* menu_ = nullptr;
    engine::MenuItem* tabs_[2] = {};
    engine::Label* pageLabel_ = nullptr;
    struct RowButton {
        engine::MenuItem* button = nullptr;
        engine::Label* columns[4] = {};
        int number = -1;
    };
    RowButton rows_[kRowsPerPage];
    engine::Weak<engine::Node> spinner_;
    PendingRequest listRequest_;
    PendingRequest serverRequest_;
    BattleConnectWait wait_{*this};
};

/// Joins a room by the number that the player types. It asks and connects itself and stays open until the room
/// scene replaces the list, so that a refused number can be typed again; the list hears the join's answer.
class CreatRoomSelectLayer : public ModalLayer {
public:
    static CreatRoomSelectLayer* create() { return engine::make<CreatRoomSelectLayer>(); }
    CreatRoomSelectLayer();

    void menuOKBack();
    void menuCloseBack();
    /// While the number is typed; once it is not, the dialog settles.
    void checkInputUsing();
    /// Settles the dialog in the middle.
    void modifyPosition();

    bool onTouchBegan(const engine::Touch& touch) override;

    static std::string roomIdString;

protected:
    bool init() override;

private:
    void ceBattleLogin(const HttpPostJsonObject& reply);
    void connected(bool ok);
    void removeProgress();

    TextFieldWrapper* field_ = nullptr;
    bool watchingInput_ = false;
    engine::Weak<engine::Node> spinner_;
    PendingRequest request_;
    BattleConnectWait wait_{*this};
};
