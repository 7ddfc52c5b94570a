#pragma once

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

namespace engine {
class Menu;
}

/// The pack that a run of login days earns: 141, 142 or 143, and 0 before the first day.
int loginGiftPack(int loginDays);

/// The consecutive-login gift: three packs by login days, of which today's can be claimed once.
class LoginGift : public ModalLayer {
public:
    static constexpr int kMenuTag = 66;

    static LoginGift* create() { return engine::make<LoginGift>(); }
    LoginGift();

    void showGetGift(int packId);
    void close();
    /// Today's gift was taken: its button goes grey.
    void giftTaken(int packId);

protected:
    bool init() override;

private:
    engine::Menu* menu_ = nullptr;
};

/// The contents of one pack, and the claim.
class GetGift : public ModalLayer {
public:
    static GetGift* create() { return engine::make<GetGift>(); }
    GetGift();

    void createLayer(int packId);
    void toGetGift();
    void close();

private:
    void giftLogin_back(const HttpPostJsonObject& reply);

    int packId_ = 0;
    PendingRequest request_;
};
