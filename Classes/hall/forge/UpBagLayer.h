#pragma once

#include <array>
#include <map>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/BagPacking.h"

class ForgeTab;

/// The item picker of a forge tab: a paged 3 by 3 grid of what the tab works on, from which the player drags a cell
/// to the left, onto the tab. It keeps its lists, and the player's bag counts, in step with what the tab takes out
/// and gives back, until the server's record is next merged.
class UpBagLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -131;
    // The lists.
    static constexpr int kEquipment = 1;
    static constexpr int kGems = 2;
    static constexpr int kCombine = 3;

    static UpBagLayer* create(ForgeTab* tab, int tabTag) { return engine::make<UpBagLayer>(tab, tabTag); }
    UpBagLayer(ForgeTab* tab, int tabTag) : tab_(tab), tabTag_(tabTag) {}

    void setBagType(int type);
    void setPage(int list, int page);
    /// The entry in a cell of the shown page, or null.
    UpGradeBag* getUpGradeBag(int list, int cell);
    void addUpGradeBag(const UpGradeBag& record, int n);
    /// True when the whole entry was taken.
    bool subUpGradeBag(UpGradeBag& record, int n);
    void addDiGradeBag2(int tid, int bagId, int n);
    void addDiGradeBag3(int tid, int bagId, int n, bool addToBag);
    void setTouchTmpUpGradeBagEmpty() { touched_ = -1; }
    void clearEQSprite();

    void menuBagTabEQ();
    void menuBagTabPR();
    void menuBagLeft();
    void menuBagRight();

    int shownList() const { return shown_; }
    int page() const { return page_; }
    const std::map<int, UpGradeBag>& list(int which) const { return lists_.at(which - 1); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    std::map<int, UpGradeBag>& entries(int which) { return lists_.at(which - 1); }
    int pageCount(int list) const;
    void initItemMap();
    void drawEntry(int list, UpGradeBag& entry);
    void removeIcon(int list, int key);
    void showPageLabel();
    int freeKey(const std::map<int, UpGradeBag>& entries) const;

    ForgeTab* tab_;
    int tabTag_;
    int bagType_ = 1;
    int shown_ = kEquipment;
    int page_ = 1;
    std::array<engine::Sprite*, BagPacking::kCellsPerPage> cells_{};
    std::array<std::map<int, UpGradeBag>, 3> lists_;
    // The icons of the lists, by list and key.
    std::array<std::map<int, engine::Sprite*>, 3> icons_;
    engine::Menu* menu_ = nullptr;
    // Held here, since a bag type leaves some of them out of the menu.
    engine::Ref<engine::MenuItem> equipmentTab_;
    engine::Ref<engine::MenuItem> gemsTab_;
    engine::Ref<engine::MenuItem> left_;
    engine::Ref<engine::MenuItem> right_;
    engine::Label* pageLabel_ = nullptr;
    bool menuTouch_ = false;
    int touched_ = -1;
    int touchedCell_ = -1;
};
