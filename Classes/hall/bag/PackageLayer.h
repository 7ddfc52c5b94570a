#pragma once

#include <map>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemTipOwner.h"
#include "socket/PendingRequest.h"

class EQBagLayer;
class RoleViewSprite;
class HttpPostJsonObject;

/// The bag and equipment window: the character with its eight slots, statistics and buffs on the left, the bag grid
/// on the right. Items are worn by dragging them onto the character and taken off by dragging them over the grid;
/// the item tips and the sell and renew dialogs reach the server through this window.
class PackageLayer : public ModalLayer, public ItemTipOwner {
public:
    static constexpr int kTag = 51;

    static PackageLayer* create() { return engine::make<PackageLayer>(); }
    PackageLayer();
    ~PackageLayer() override;

    void showProg();
    void changeEuipmentProperty();
    void testOverdueBodyEq();
    void initBuff();

    // What the grid, the tips and the dialogs ask for.
    void changeEuipment(int tid) override;
    void dropEuipment(int tid);
    void useItem(int tid, int bagId) override;
    void renewEuipment(int tid, int typeId, int days, int currency, int price);
    void sellEuipment(int bagId, int tid, int num);
    void showSellDialog(int bagId, int tid, int num) override;
    void showRenewDialog(int tid) override;
    void showForge(int tid) override;

    void menuBagCloseBack();
    void menuBagBlackSmithBack();
    void menuBagBuyMoney();

    EQBagLayer* bag() const { return bag_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void buildRolePanel();
    void showSlot(int itemType);
    void showMoney();
    void showPortrait();
    /// Settles a reply: the session codes lead to login, -3002 forgets the entry, others are shown.
    bool failed(const HttpPostJsonObject& reply, int bagId, bool forgetsMissing);
    void send(const std::string& path, HttpParams params, float delay,
              std::function<void(const HttpPostJsonObject&, bool late)> settle);

    void changeEuipmentOver(const HttpPostJsonObject& reply, int tid, int bagId, bool late);
    /// What a worn piece changes once the server agreed; `late` when the spinner had gone.
    void changeEuipmentChange(int tid, int bagId, bool late);
    void dropEuipmentOver(const HttpPostJsonObject& reply, int tid, int itemType);
    void useItemOver(const HttpPostJsonObject& reply, int tid, int bagId);
    void renewEuipmentOver(const HttpPostJsonObject& reply, int tid, int currency, int price);
    void sellEuipmentOver(const HttpPostJsonObject& reply, int bagId, int num);

    EQBagLayer* bag_ = nullptr;
    engine::Layer* role_ = nullptr;
    engine::Menu* menu_ = nullptr;
    RoleViewSprite* portrait_ = nullptr;
    std::map<int, engine::Sprite*> slotIcons_;
    std::map<int, bool> stillValid_;
    std::map<const char*, engine::Label*> labels_;
    engine::Label* coins_ = nullptr;
    engine::Label* diamonds_ = nullptr;
    engine::Label* level_ = nullptr;
    engine::Label* experience_ = nullptr;
    engine::ProgressBar* experienceBar_ = nullptr;
    bool menuTouch_ = false;
    int touchedType_ = 0;
    int touchedTid_ = 0;
    PendingRequest request_;
};
