#pragma once

#include <functional>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "protocol/TableRows.h"
#include "socket/PendingRequest.h"

class DialogA;

/// Buys one shop row: a number of units, or of days for a timed piece, in the one currency the row is priced in.
class ShopBuyGoodsLayer : public ModalLayer {
public:
    static constexpr int kTouchPriority = -132;

    static ShopBuyGoodsLayer* create() { return engine::make<ShopBuyGoodsLayer>(); }
    ShopBuyGoodsLayer();

    void setItem(const Item& item) { item_ = item; }
    void setShopItem(const DBShopItem& row) { row_ = row; }
    void createBuyGoodsLayer();

    void selectedByNum(int index);
    void selectedFun(int tag) { selectedByNum(tag); }
    void resetBuyLabel();
    void buyItemFun();
    void sendBuyInfo(int tid, int num, int typeId);
    void showIapLayer();
    void closeBuyLayerFun() { removeFromParent(); }
    /// The chosen value one down, not below 1, or one up, not above 99.
    void leftFun();
    void rightFun();
    /// Keeps a window and what to call on it.
    void setComposeLayer(engine::Object* target, std::function<void()> selector);

    int chosenValue() const { return chosen_; }
    const std::vector<int>& optionValues() const { return values_; }
    bool waiting() const { return request_.pending(); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    void buy_back(const HttpPostJsonObject& reply, int coins, int diamonds);

    Item item_;
    DBShopItem row_;
    std::vector<int> values_;
    std::vector<engine::MenuItem*> checks_;
    std::vector<engine::Rect> areas_;
    int chosen_ = 1;
    int coinPrice_ = 0;
    int paidPrice_ = 0;
    engine::Menu* menu_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* paidLabel_ = nullptr;
    engine::Weak<DialogA> topUpDialog_;
    engine::Weak<engine::Object> composeTarget_;
    std::function<void()> composeSelector_;
    bool touching_ = false;
    bool menuTouch_ = false;
    PendingRequest request_;
};
