#pragma once

#include <map>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/TableRows.h"

class RoleViewSprite;

/// The shop's big-type ids, the main tabs from left to right.
const std::vector<int>& getBigTypeIdList();
/// The first category of the tab shown last.
extern int initSecondMenuTypeId;
/// Where the last touch on the item list began: 1 the left part, 2 the right part, 0 elsewhere.
extern int itemClickPosition;

/// The scrolling rows of one shop category: the left of a row tries the item on, the right opens the purchase.
class ShopNewItemListView : public engine::Node {
public:
    static constexpr engine::Size kViewSize{630, 400};
    static constexpr engine::Size kCellSize{630, 106};
    static constexpr float kBuyPartStart = 460;

    static ShopNewItemListView* create() { return engine::make<ShopNewItemListView>(); }

    void reloadData(int typeId, bool reload);
    void createListViewData();
    void doCellActions();
    void changeEqu(const Item& item, const DBShopItem& row);
    static engine::Color getColorByItem(int quality);
    const std::vector<DBShopItem>& rows() const { return rows_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void fill(engine::Node& cell, int index);
    void tapped(int index);
    void cellAction();

    std::vector<DBShopItem> rows_;
    engine::TableView* table_ = nullptr;
    std::map<int, engine::Sprite*> sliding_;
    bool slideStarted_ = false;
};

/// The full-screen shop: five tabs, the categories of the chosen tab and the rows of the chosen category, with the
/// player's figure to try things on.
class ShopLayer : public ModalLayer {
public:
    static constexpr int kTag = 230;
    static constexpr int kPortraitTag = 233;
    static constexpr int kCoinsTag = 234;
    static constexpr int kDiamondsTag = 235;

    static ShopLayer* create() { return engine::make<ShopLayer>(); }
    ShopLayer();

    void showMenuAndItems(int bigType);
    void mainMenuButtonFun(int tag) { showMenuAndItems(tag); }
    void showSecondMenu(int bigType, int index);
    void showItemList(int typeId);
    void secondShopMenuClickFun(int tag) { showItemList(tag); }
    void showIapLayer();
    void closeShopLayerFun();
    ShopNewItemListView* list() const { return list_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    std::array<engine::Menu*, 3> menus_{};
    std::array<bool, 3> took_{};
    engine::Sprite* marker_ = nullptr;
    ShopNewItemListView* list_ = nullptr;
};
