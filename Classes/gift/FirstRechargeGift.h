#pragma once

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

namespace engine {
class MenuItem;
}

/// The gift for a first top-up, claimed once. No menu opens it.
class FirstRechargeGift : public ModalLayer {
public:
    static constexpr int kPack = 154;
    static constexpr int kMostContents = 6;

    static FirstRechargeGift* create() { return engine::make<FirstRechargeGift>(); }
    FirstRechargeGift();

    void toGetGift();
    /// The claim button is live exactly while the gift waits.
    void recheckGetGiftBt();
    void showVipLayer();
    void showRechargeLayer();
    void close();

protected:
    bool init() override;

private:
    void giftFirst_back(const HttpPostJsonObject& reply);

    engine::MenuItem* claim_ = nullptr;
    PendingRequest request_;
};
