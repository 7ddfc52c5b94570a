#pragma once

#include <array>
#include <optional>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "hall/forge/ForgeTab.h"
#include "hall/forge/PlacedEquipment.h"
#include "items/BagPacking.h"
#include "socket/PendingRequest.h"

class UpBagLayer;

/// The forge's gem-setting tab: an equipment item with its three sockets, into which gems from the picker are set,
/// from which they are taken out again, and whose closed third socket can be opened for diamonds.
class InsetLayer : public engine::Layer, public ForgeTab {
public:
    static constexpr int kTouchPriority = -131;

    static InsetLayer* create() { return engine::make<InsetLayer>(); }

    void setInsetItem(const UpGradeBag& cell) override;
    bool insetDiamond(const UpGradeBag& gem) override;
    void setEquipment();
    void cleanSet();
    void menuRemoveBack(int socket);
    void menuRemove1Back() { menuRemoveBack(1); }
    void menuRemove2Back() { menuRemoveBack(2); }
    void menuRemove3Back() { menuRemoveBack(3); }
    void menuSocketsBack();
    /// The socket that a new gem goes to, or 0 when nothing is to be sent.
    static int targetSocket(const UserUpgrade& record, int gem);
    static std::string resultString(int oldGem, int newGem);

    UpBagLayer* picker() const { return picker_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void soltWeaponOver(const HttpPostJsonObject& reply, int tid, int socket, UpGradeBag gem);
    void delSoltOver(const HttpPostJsonObject& reply, int tid, int socket);
    void openSoltOver(const HttpPostJsonObject& reply, int tid, int price);
    bool failed(const HttpPostJsonObject& reply);
    void send(const std::string& path, HttpParams params, float delay,
              std::function<void(const HttpPostJsonObject&)> settle);
    void burst(const char* animation, engine::Vec2 at, int tag);
    engine::Node* forge() const { return parent(); }

    UpBagLayer* picker_ = nullptr;
    engine::Menu* menu_ = nullptr;
    PlacedEquipment work_;
    std::array<engine::Sprite*, 3> sockets_{};
    std::array<engine::MenuItem*, 3> removers_{};
    engine::MenuItem* opener_ = nullptr;
    engine::Sprite* lock_ = nullptr;
    PendingRequest request_;
};
