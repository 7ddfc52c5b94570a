/*
 * Two modal dialogs that settle the details of a sale or a renewal for the bag window. Each is
 * made with create() and then given its item and its PackageLayer; OK hands the choice to that
 * window and closes, while the close button drops it.
 */
#pragma once

#include <map>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "protocol/TableRows.h"

class PackageLayer;

/// Chooses how many units of a bag entry to sell, a coin each.
class BagSellLayer : public ModalLayer {
public:
    static BagSellLayer* create() { return engine::make<BagSellLayer>(); }
    BagSellLayer();

    void initBagSellLayer(int bagId, int tid, int count, PackageLayer* window);
    void menuOk();
    void menuClose() { removeFromParent(); }
    void menuLeft();
    void menuRight();
    int chosen() const { return chosen_; }

protected:
    bool init() override;

private:
    void showCount();

    engine::Sprite* dialog_ = nullptr;
    engine::Label* quantity_ = nullptr;
    engine::Label* price_ = nullptr;
    // Not owned; it is used when OK is pressed, so it has to live until then.
    PackageLayer* window_ = nullptr;
    int bagId_ = 0;
    int tid_ = 0;
    int most_ = 1;
    int chosen_ = 1;
};

/// Chooses the currency and the length of a renewal.
class BagRenewLayer : public ModalLayer {
public:
    static constexpr int kCoins = 1;
    static constexpr int kDiamonds = 2;

    static BagRenewLayer* create() { return engine::make<BagRenewLayer>(); }
    BagRenewLayer();

    void initBagRenewLayer(int tid, PackageLayer* window);
    void setMoney(int currency);
    // The option runs from 1 to 3 and is a row of the dialog, not a number of days.
    void setDuration(int option);
    void menuOk();
    void menuClose() { removeFromParent(); }
    int currency() const { return currency_; }
    /// 3, 7 or 30.
    int days() const;
    int price() const;
    int category() const { return category_; }

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void addCurrencyOption(int currency, const char* picture);

    engine::Sprite* dialog_ = nullptr;
    PackageLayer* window_ = nullptr;
    int tid_ = 0;
    // Copies of the shop rows for the item.
    std::vector<DBShopItem> offers_;
    // 0 until setMoney() has run; price() is 0 for as long.
    int currency_ = 0;
    int duration_ = 1;
    int dayPrice1_ = 0;
    int dayPrice2_ = 0;
    // The type_id of the row that gave the current price.
    int category_ = 0;
    std::map<int, engine::Sprite*> currencyOptions_;
    std::map<int, engine::Sprite*> durationOptions_;
    engine::Sprite* currencyMarker_ = nullptr;
    engine::Sprite* durationMarker_ = nullptr;
    std::array<engine::Label*, 3> prices_{};
    std::array<engine::Sprite*, 3> currencyPictures_{};
};
