#pragma once

#include <json/value.h>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "room/RoomTools.h"
#include "socket/PendingRequest.h"

class DialogA;
class HttpPostJsonObject;

/// The battle-mode picker that the lobby's battle button opens: encounter, melee or the win-streak contest.
class RoomAct : public ModalLayer {
public:
    static RoomAct* create() { return engine::make<RoomAct>(); }
    RoomAct();

    void chooseMap1();
    void chooseMap2();
    void chooseMap3();
    void goToRoomSence();
    void close();

protected:
    bool init() override;
};

/// The quick-match room of kinds 1 to 3: the own figure, what a win can bring, and the battle button, which
/// connects and opens the matching overlay. Short of vitality, it offers a refill.
class SingleRoom : public engine::Layer {
public:
    static SingleRoom* create() { return engine::make<SingleRoom>(); }
    SingleRoom();

    void ceBattleLogin();
    void showQuest();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void connected(bool ok);
    void removeSpinner();

    BattleConnectWait wait_{*this};
    VitalityPurchase purchase_;
    engine::Weak<engine::Node> spinner_;
    engine::Label* vitality_ = nullptr;
};

/// Looking for foes: counts the seconds, sends the match request and closes after 33 s.
class PVPLayer : public ModalLayer {
public:
    static constexpr int kLongestWait = 33;

    static PVPLayer* create() { return engine::make<PVPLayer>(); }
    PVPLayer();

    void close();
    /// Removes the overlay's parent; nothing calls it.
    void close2();
    void cancelMatch(const Json::Value& value);
    void showMovie();
    void send1V1Match();

protected:
    bool init() override;

private:
    engine::DigitLabel* seconds_ = nullptr;
    int count_ = 1;
};

/// The partner's view while the host of a team room matches: the seconds, no way out.
class Matching2 : public ModalLayer {
public:
    static Matching2* create() { return engine::make<Matching2>(); }
    Matching2();

    void showMovie();

protected:
    bool init() override;

private:
    engine::DigitLabel* seconds_ = nullptr;
    int count_ = 1;
};

/// The rules of a quick-match kind.
class RoomRules : public ModalLayer {
public:
    static RoomRules* create() { return engine::make<RoomRules>(); }
    RoomRules();

    void userNewChar(const std::string& text, const std::string& title);
    void close();

protected:
    bool init() override;
};
