#pragma once

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
}  // namespace engine

/// Whether the rank's daily pay may be collected at `now` (yyyyMMddHH) after the claim stored as `last` (yyyyMMddHH,
/// 0 for never). A game day begins at 03:00.
bool militaryRewardAvailable(int now, int last);

/// The player's military rank and the next, what each gives, and the rank's daily pay.
class militaryrankLayer : public ModalLayer {
public:
    static militaryrankLayer* create() { return engine::make<militaryrankLayer>(); }
    militaryrankLayer();

    void militaryrankClose();
    void getMilitaryrankReward();
    void setInfo(int score);
    void setNextInfo(int score);
    void setMilitaryrank(int) {}
    void closeProgress();

protected:
    bool init() override;

private:
    void getJifenGiftBack(const HttpPostJsonObject& reply);
    void getJifenGiftOver(int status);
    void fillBox(engine::Node& holder, float top, int score, bool next);

    engine::Node* background_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItem* reward_ = nullptr;
    engine::Node* currentHolder_ = nullptr;
    engine::Node* nextHolder_ = nullptr;
    int status_ = 0;
    PendingRequest request_;
};
