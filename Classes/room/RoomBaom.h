#pragma once

#include <string>
#include <vector>

#include <json/value.h>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
}  // namespace engine

/// What the sign-up says about the contest's halves: a language key and the time beside it.
struct ContestClockText {
    std::string stateKey;
    std::string time;
};
/// From the countdowns to 12, 14, 20 and 22 o'clock ("-1" once the hour has come) and whether a half is open.
ContestClockText contestClockText(const std::string& to12, const std::string& to14, const std::string& to20,
                                  const std::string& to22, bool open);

/// The sign-up of the win-streak contest: whether a half is open and for how long, the five prize packs, the best
/// streak, and the ways in, to the ranking, to the rules and to the prizes waiting to be claimed.
class RoomBaom : public ModalLayer {
public:
    static RoomBaom* create() { return engine::make<RoomBaom>(); }
    RoomBaom();
    ~RoomBaom() override;

    void close();
    void joinMatch();
    void showRanking();
    void showRules();
    void getRewards();
    void updateStTIME();
    void showRewardsw();
    /// Lays out the contents of one prize pack from (x, y) to the right.
    void showGift(int packItem, float x, float y);
    bool isOpen() const { return open_; }

protected:
    bool init() override;

private:
    void showRewards(const HttpPostJsonObject& reply);
    void removeSpinner();

    engine::Menu* menu_ = nullptr;
    engine::MenuItem* join_ = nullptr;
    bool open_ = false;
    engine::Weak<engine::Node> spinner_;
    /// Rebuilt by each minute's refresh.
    std::vector<engine::Weak<engine::Node>> clockLabels_;
    std::vector<Json::Value> records_;
    PendingRequest request_;
};
