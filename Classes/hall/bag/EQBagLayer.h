#pragma once

#include <array>
#include <map>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/BagPacking.h"

class ItemTipOwner;

/// The bag grid of the bag window: three tabs of three pages of nine cells. A tap opens an item's tip on the
/// window; an equipment item dragged left of the grid, over the role panel, is worn. It changes the player's bag only
/// when the window reports an outcome, and never asks the server itself.
class EQBagLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -131;
    static constexpr int kCountTag = 100;
    static constexpr int kOverdueTag = 200;

    /// `window` carries out wearing and the tip's buttons; the tips go on `tipParent`.
    static EQBagLayer* create(ItemTipOwner* window, engine::Node* tipParent) {
        return engine::make<EQBagLayer>(window, tipParent);
    }
    EQBagLayer(ItemTipOwner* window, engine::Node* tipParent) : window_(window), tipParent_(tipParent) {}

    void arrangeBag();
    void flashBag() { setLatticeGoods(tab_, page_); }
    void setLatticeGoods(int tab, int page);
    void cleanLatticeGoods();
    /// Packs the first bag entry that the arrangement lacks, under the key it lacks; null when none is missing.
    const UpGradeBag* addArrangeBag();
    /// `addArrangeBag`, and draws what it packed if its key is on the page.
    void addBagGoods(const UserBag& entry, int n);
    /// Puts what was swapped out into the selected cell.
    void addBag(int tid);
    void addNewBag(int bagId, int tid);
    void removeBagGoods(int n) { takeFromEntry(selectedBagId_, n); }
    /// Lowers an entry of the bag; a used-up entry leaves its cell empty until the next packing.
    void takeFromEntry(int bagId, int n);
    void removeBagAllTouchGoods();
    void reSetOverdue();
    void restoreTouchGoods();
    int getTouchTid() const { return touchTid_; }
    int selectedBagId() const { return selectedBagId_; }
    int tab() const { return tab_; }
    int page() const { return page_; }
    const Arrangement& arrangement() const { return arrangement_; }

    void menuBagTabEQ() { showTab(1); }
    void menuBagTabDR() { showTab(2); }
    void menuBagTabPR() { showTab(3); }
    void menuBagLeft();
    void menuBagRight();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void showTab(int tab);
    void showPageLabel();
    void drawCell(const UpGradeBag& cell, bool withCount);
    int cellAt(engine::Vec2 world) const;
    void openTip(int count);

    ItemTipOwner* window_;
    engine::Weak<engine::Node> tipParent_;
    int tab_ = 1;
    int page_ = 1;
    std::array<engine::Sprite*, BagPacking::kCellsPerPage> cells_{};
    std::map<int, engine::Sprite*> icons_;
    Arrangement arrangement_;
    engine::Menu* menu_ = nullptr;
    std::array<engine::MenuItem*, BagPacking::kTabs> tabs_{};
    engine::Label* pageLabel_ = nullptr;

    // The touch in progress.
    int selectedBagId_ = 0;
    int touchTid_ = 0;
    int touchCell_ = -1;
    int touchCount_ = 1;
    int selectedKey_ = 0;
    engine::Sprite* dragged_ = nullptr;
    bool touching_ = false;
    bool menuTouch_ = false;
};
