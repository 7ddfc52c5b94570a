/*
 * Builds the shop screen and the scrolling rows inside it. A tab press runs from showMenuAndItems
 * through showSecondMenu to showItemList, which creates the list once and afterwards refills it
 * through reloadData. The list copies its rows from WorldData for the player's sex and slides them
 * in one after another. A touch is sorted by where it began on the row, noted in
 * itemClickPosition, and tapped later reads that to try the item on or open the purchase dialog.
 * The list's first category travels through initSecondMenuTypeId, so that must be set before the
 * list is created.
 */
#include "hall/shop/ShopLayer.h"

#include <algorithm>
#include <array>

#include "common/EqUtils.h"
#include "common/Fonts.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/RoleViewSprite.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Owner.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/ShopBuyGoodsLayer.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"

// Written by showSecondMenu and read by createListViewData, because the list's create() takes no
// category.
int initSecondMenuTypeId = 0;
int itemClickPosition = 0;

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kWindowPriority = -130;
// One step past the window's -130 and one short of the purchase dialog's -132, so each of the
// three has a place of its own.
constexpr int kListPriority = -131;
// Runs parallel to getBigTypeIdList: init pairs entry i with id i, so both need the same order and
// length.
constexpr std::array kTabTexts{"SHOP_RECOMM", "SHOP_ITEMS", "SHOP_ADORN", "SHOP_PROPS", "SHOP_GCOIN"};
constexpr Color kTabText{253, 255, 76};
// A category's name keeps this much of its button clear, with its outline.
constexpr float kCategoryMargin = 20;
constexpr Color kValueColor{255, 248, 170};
constexpr Color kCaptionColor{34, 91, 92};
constexpr Color kValueRed{255, 0, 0};
// A bar starts every 0.02 s but travels for 0.2 s, so the slides overlap: the fourth starts at
// about 0.08 s, while the first is still moving.
constexpr float kSlideStep = 0.02f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kStatisticGap = 2;
constexpr float kNextCaptionGap = 10;
constexpr float kStatisticSize = 20;
constexpr int kIapZ = 2025;

}  // namespace

// The order fixes both the tab positions and the index that places the marker. The static vector
// is built on the first call, and callers share it by reference.
const std::vector<int>& getBigTypeIdList() {
    static const std::vector<int> bigTypeIdList{1, 4, 8, 12, 15};
    return bigTypeIdList;
}

// Any quality other than 2, 3 or 4, including 0 and 1, gets the default green.
engine::Color ShopNewItemListView::getColorByItem(int quality) {
    switch (quality) {
        case 2: return {182, 0, 228};
        case 3: return {236, 91, 3};
        case 4: return {0, 96, 255};
        default: return {0, 95, 22};
    }
}

bool ShopNewItemListView::init() {
    setSize(kViewSize);
    createListViewData();
    return true;
}

void ShopNewItemListView::onEnter() {
    Node::onEnter();
    claimTouches(kListPriority, false);
}

// Undoes onEnter's claim. The click position is a global that outlives the list, so it is cleared
// here and a later list doesn't start with an old value.
void ShopNewItemListView::onExit() {
    releaseTouches();
    itemClickPosition = 0;
    Node::onExit();
}

// Fills rows_ before the table exists, since the table's count and fill callbacks read it. The
// rows are copied by value, so a cell or a tap works on the list's own data.
void ShopNewItemListView::createListViewData() {
    rows_.clear();
    for (const DBShopItem* row : WorldData::getWorld_shopItem(initSecondMenuTypeId, user->getRevertSex())) {
        rows_.push_back(*row);
    }
    sliding_.clear();
    // Cells filled while this is false park to the right and wait for their slide; doCellActions
    // sets it once the table is built.
    slideStarted_ = false;
    table_ = addChild(
        engine::TableView::create(kViewSize, {.cellSize = kCellSize,
                                              .count = [this] { return static_cast<int>(rows_.size()); },
                                              .fill = [this](engine::Node& cell, int index) { fill(cell, index); },
                                              .tapped = [this](engine::Node&, int index) { tapped(index); }}));
    // The table gets no priority of its own. The list's handlers hand it the touches, which lets
    // onTouchBegan note the part of the row first.
    table_->setTouchPriority(std::nullopt);
    doCellActions();
}

// With reload false only rows_ changes and the table is not told, so the cells already drawn stay
// as they are.
void ShopNewItemListView::reloadData(int typeId, bool reload) {
    rows_.clear();
    for (const DBShopItem* row : WorldData::getWorld_shopItem(typeId, user->getRevertSex())) rows_.push_back(*row);
    if (!reload) return;
    // Both resets must come before the table reloads: fill reads the flag and adds to the map, and
    // the map still holds bars of the cells about to be replaced.
    slideStarted_ = false;
    sliding_.clear();
    table_->reload();
    doCellActions();
}

// Draws one row: bar, icon, name, then statistics or a description, and the buy sign. Positions
// are relative to the bar, whose left edge rests on the cell's left edge.
void ShopNewItemListView::fill(engine::Node& cell, int index) {
    const DBShopItem& row = rows_.at(index);
    engine::Sprite* const bar = cell.addChild(engine::Sprite::create("shop_item_bar.png"));
    if (!bar) return;
    const Vec2 rest{bar->width() / 2, bar->height() / 2};
    if (slideStarted_) {
        bar->setPosition(rest);
    } else {
        // One full bar width to the right of the rest position: a bar 600 wide rests at x 300 and
        // starts at 900.
        bar->setPosition({bar->width() * 1.5f, rest.y});
        sliding_[index] = bar;
    }
    const Item* const item = WorldData::getWorld_item(row.tid);
    if (engine::Sprite* const icon = bar->addChild(getEqSprite(row.tid), 1)) icon->setPosition({54, 53});
    // A row whose item is unknown keeps its bar and icon but gets no name or buy sign; tapped
    // ignores it too.
    if (!item) return;
    engine::Label* const name = bar->addChild(
        engine::Label::create(item->name, 28, {400, 35}, engine::HAlign::Left, engine::VAlign::Center), 1);
    name->setColor(getColorByItem(item->rank));
    name->setPosition({rest.x - 6, rest.y + 24});
    // Relies on the wearable types lying together from kWeapon to kOther1, as changeEqu does.
    // These show numbers, all others their description.
    if (item->type >= ItemType::kWeapon && item->type <= ItemType::kOther1) {
        float x = rest.x - 186;
        const float y = rest.y - 6;
        // x walks along the line, moved on by each text's measured width plus a gap. With a
        // caption 40 wide and a number 20 wide, the number begins 42 after the caption and the
        // next caption 72 after it.
        for (const auto& [caption, value] : {std::pair{"SHOP_ATK", item->ap}, std::pair{"SHOP_DEF", item->dp},
                                             std::pair{"SHOP_HP", item->hp}, std::pair{"SHOP_CP", item->cp}}) {
            engine::Label* const label = bar->addChild(engine::Label::create(langText(caption), kStatisticSize), 1);
            label->setColor(kCaptionColor);
            label->setAnchor({0, 0.5f});
            label->setPosition({x, y});
            x += engine::textWidth(label->text(), kStatisticSize) + kStatisticGap;
            engine::Label* const number =
                bar->addChild(engine::Label::create(formatText("%d", value), kStatisticSize), 1);
            number->setColor(kValueRed);
            number->setAnchor({0, 0.5f});
            number->setPosition({x, y});
            x += engine::textWidth(number->text(), kStatisticSize) + kNextCaptionGap;
        }
    } else {
        engine::Label* const description =
            bar->addChild(engine::Label::create(item->description, kStatisticSize, {380, 60}, engine::HAlign::Left,
                                                engine::VAlign::Top),
                          1);
        description->setColor(engine::kBlack);
        description->setPosition({rest.x - 16, rest.y - 22});
    }
    // No press callback is passed here. The purchase is recognised by the touch's x instead, so
    // this sign at 550 has to stay within the part that starts at kBuyPartStart, 460.
    MutiLangUtil::addControlLabelSprite("COMMEN_BUY", FONT_A, 14.5f, kTabText, kTabText, bar, {550, 50}, 3,
                                        "button_1_136_88.png", 0, 7);
}

// From here on, cells filled by scrolling appear at rest, and the timer starts releasing the
// parked bars.
void ShopNewItemListView::doCellActions() {
    slideStarted_ = true;
    schedule(&ShopNewItemListView::cellAction, kSlideStep);
}

// Releases one parked bar per tick and stops its own timer on the first tick that finds none left.
void ShopNewItemListView::cellAction() {
    if (sliding_.empty()) {
        unschedule(&ShopNewItemListView::cellAction);
        return;
    }
    // The map is ordered by row index, so the lowest waiting row always goes first.
    const auto first = sliding_.begin();
    engine::Sprite* const bar = first->second;
    sliding_.erase(first);
    bar->runAction(engine::act::moveTo(kSlideSeconds, {bar->width() / 2, bar->height() / 2}));
}

// Acts on the part noted when the touch began, not where it ended; position 0 does nothing.
void ShopNewItemListView::tapped(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const DBShopItem& row = rows_[index];
    const Item* const item = WorldData::getWorld_item(row.tid);
    if (!item) return;
    if (itemClickPosition == 1) {
        changeEqu(*item, row);
    } else if (itemClickPosition == 2) {
        startMusic(Sound::kClick);
        ShopBuyGoodsLayer* const dialog = ShopBuyGoodsLayer::create();
        dialog->setItem(*item);
        dialog->setShopItem(row);
        dialog->createBuyGoodsLayer();
        // The dialog hangs on the shop rather than on the list, at 20, above the menus at 5 and
        // the balances at 6.
        if (engine::Node* const shop = parent()) shop->addChild(dialog, 20);
    }
}

// Changes only the figure on the shop screen, found through its tag on the parent; the user's own
// equipment is not written here. A weapon passes the range check but has no case, so the figure
// stays as it is.
void ShopNewItemListView::changeEqu(const Item& item, const DBShopItem& row) {
    if (item.type < ItemType::kWeapon || item.type > ItemType::kOther1 || row.tid == 0) return;
    engine::Node* const shop = parent();
    auto* const portrait = shop ? shop->childByTag<RoleViewSprite>(ShopLayer::kPortraitTag) : nullptr;
    if (!portrait) return;
    switch (item.type) {
        case ItemType::kCoat: portrait->changeCoatByTid(row.tid); break;
        case ItemType::kShoe: portrait->changeShoeByTid(row.tid); break;
        case ItemType::kHair: portrait->changeHairByTid(row.tid); break;
        case ItemType::kFace: portrait->changeFaceByTid(row.tid); break;
        case ItemType::kOther1: portrait->changeOther1ByTid(row.tid); break;
        default: break;
    }
}

bool ShopNewItemListView::onTouchBegan(const engine::Touch& touch) {
    const Vec2 at = toLocal(touch.location);
    const bool inside = at.y >= 0 && at.y < kViewSize.height;
    // In the list's own coordinates, x 459 gives 1 and x 460 gives 2. This is noted before the
    // table sees the touch, so tapped finds it ready.
    itemClickPosition = inside && at.x >= 0 && at.x < kBuyPartStart                     ? 1
                        : inside && at.x >= kBuyPartStart && at.x < kBuyPartStart + 200 ? 2
                                                                                        : 0;
    return table_->onTouchBegan(touch);
}

void ShopNewItemListView::onTouchMoved(const engine::Touch& touch) {
    table_->onTouchMoved(touch);
}

void ShopNewItemListView::onTouchEnded(const engine::Touch& touch) {
    table_->onTouchEnded(touch);
}

void ShopNewItemListView::onTouchCancelled(const engine::Touch& touch) {
    table_->onTouchCancelled(touch);
}

// The layer's general click sound is off because onTouchEnded plays one only for touches a menu
// took.
ShopLayer::ShopLayer() : ModalLayer({.priority = kWindowPriority, .clickSound = false}) {}

bool ShopLayer::init() {
    setTag(kTag);
    const Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg")))
        back->setPosition(centre);
    if (engine::Sprite* const left = addChild(engine::Sprite::create("shop_bg_1.png")))
        left->setPosition(centre + Vec2{-323, 0});
    if (engine::Sprite* const right = addChild(engine::Sprite::create("shop_bg_2.png")))
        right->setPosition(centre + Vec2{148, 0});
    // Menu 0 holds the tabs, 1 the categories, which are rebuilt for each tab, and 2 the close and
    // top-up buttons. None has its own priority; the layer forwards touches to them.
    for (engine::Menu*& menu : menus_) {
        menu = addChild(engine::Menu::create(), 5);
        menu->setPosition({0, 0});
        menu->setTouchPriority(std::nullopt);
    }
    if (engine::MenuItem* const close =
            engine::MenuItem::create("shop_close_1.png", "shop_close_2.png", [this] { closeShopLayerFun(); })) {
        close->setPosition(centre + Vec2{430, 262});
        menus_[2]->addChild(close);
    }
    marker_ = addChild(engine::Sprite::create("shop_link_corner.png"), 4);
    if (marker_) marker_->setPosition(centre + Vec2{-100, 207});
    const std::vector<int>& tabs = getBigTypeIdList();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The tag is the big-type id, by which showMenuAndItems finds the tab again. The place
        // comes from i: offsets -120, -10, 100, 210 and 320.
        const int tag = tabs[i];
        engine::MenuItem* const tab = MutiLangUtil::getControlButton(
            langText(kTabTexts[i]), FONT_A, 11, kTabText, engine::kBlack, "button_1_96_70.png", "button_2_96_70.png",
            "button_2_96_70.png", [this, tag] { mainMenuButtonFun(tag); });
        if (!tab) continue;
        tab->setPosition(centre + Vec2{-120 + 110 * static_cast<float>(i), 257});
        menus_[0]->addChild(tab, 0, tag);
    }
    for (const auto& [y, tag, reading] :
         {std::tuple{-242.f, kCoinsTag, &User::getMoney1}, std::tuple{-293.f, kDiamondsTag, &User::getMoney2}}) {
        if (engine::MenuItem* const money = engine::MenuItem::create(
                "shop_money_button_1.png", "shop_money_button_2.png", [this] { showIapLayer(); })) {
            money->setPosition(centre + Vec2{-216, y});
            menus_[2]->addChild(money);
        }
        // From the left, so that a long balance grows away from the top-up sign.
        engine::Label* const label =
            addChild(engine::Label::create(formatText("%d", ((*user).*reading)()), 36, {312, 44}, engine::HAlign::Left,
                                           engine::VAlign::Center),
                     6, tag);
        label->setColor(kValueColor);
        label->setOutline(2, engine::kBlack);
        label->setPosition(centre + Vec2{-240, y});
    }
    if (RoleViewSprite* const portrait = RoleViewSprite::initUserRoleSprite(
            user->getSex(), user->getWeapon(), user->getHair(), user->getFace(), user->getCoat(), user->getShoe(),
            user->getOther1(), user->getOther2(), user->getOther3())) {
        addChild(portrait, 3, kPortraitTag);
        portrait->setPosition(centre + Vec2{-325, -10});
    }
    // Comes last, since it needs the tabs, the marker and the category menu in place; it also
    // creates the list.
    showMenuAndItems(getBigTypeIdList().front());
    return true;
}

// Disables the chosen tab, which marks it and blocks a second press, and enables the others. An id
// not in the list leaves index 0.
void ShopLayer::showMenuAndItems(int bigType) {
    const std::vector<int>& tabs = getBigTypeIdList();
    int index = 0;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (auto* const tab = menus_[0]->childByTag<engine::MenuItem>(tabs[i])) tab->setEnabled(tabs[i] != bigType);
        if (tabs[i] == bigType) index = static_cast<int>(i);
    }
    showSecondMenu(bigType, index);
}

void ShopLayer::showSecondMenu(int bigType, int index) {
    const Vec2 centre = VisibleRect::center();
    if (marker_) marker_->setPosition(centre + Vec2{110 * static_cast<float>(index) - 120, 205});
    // The old category buttons go first, or the new ones would be laid over them.
    menus_[1]->removeAllChildren();
    int n = 0;
    for (const auto& [typeId, category] : WorldData::getWorld_shop(bigType)) {
        engine::MenuItem* const button =
            engine::MenuItem::create("shop_second_menu_1.png", "shop_second_menu_2.png", "shop_second_menu_2.png",
                                     [this, tag = typeId] { secondShopMenuClickFun(tag); });
        // A button that can't be made doesn't advance n, so no gap is left and the next one counts
        // as the first.
        if (!button) continue;
        button->setPosition(centre + Vec2{126 * static_cast<float>(n) - 104, 174});
        engine::Label* const name = engine::Label::create(category->type_name, 24);
        name->setColor(kTabText);
        name->setMaxWidth(button->width() - kCategoryMargin);
        name->setPosition(button->size().center() + Vec2{0, -2});
        // The stroke is made from the finished label and lies one level beneath it.
        if (engine::RenderTexture* const stroke = Fonts::createStroke(name, 2, engine::kBlack))
            button->addChild(stroke, 1);
        button->addChild(name, 2);
        menus_[1]->addChild(button, 0, typeId);
        if (n == 0) initSecondMenuTypeId = typeId;
        ++n;
    }
    showItemList(initSecondMenuTypeId);
}

void ShopLayer::showItemList(int typeId) {
    for (const auto& child : menus_[1]->children()) {
        if (auto* const button = dynamic_cast<engine::MenuItem*>(child.get()))
            button->setEnabled(button->tag() != typeId);
    }
    // The first call comes from init, where initSecondMenuTypeId equals typeId, so the new list
    // already shows the right rows. Later calls reuse the list.
    if (!list_) {
        list_ = addChild(ShopNewItemListView::create(), 4);
        list_->setPosition(VisibleRect::center() + Vec2{-165, -285});
        return;
    }
    list_->reloadData(typeId, true);
}

// The top-up layer goes on the shop's parent because the shop itself then leaves. Without a parent
// nothing happens, and the shop stays.
void ShopLayer::showIapLayer() {
    engine::Node* const owner = parent();
    if (!owner) return;
    owner->addChild(IapLayer::create(kIapFromLobby, nullptr, nullptr), kIapZ);
    removeFromParent();
}

void ShopLayer::closeShopLayerFun() {
    removeFromParent();
}

// Takes every touch, even one that hits no button. Only one menu can hold a touch at a time; while
// one does, further touches reach no menu.
bool ShopLayer::onTouchBegan(const engine::Touch& touch) {
    if (std::ranges::any_of(took_, [](bool took) { return took; })) return true;
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        took_[i] = menus_[i]->onTouchBegan(touch);
        if (took_[i]) break;
    }
    return true;
}

void ShopLayer::onTouchMoved(const engine::Touch& touch) {
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        if (took_[i]) menus_[i]->onTouchMoved(touch);
    }
}

void ShopLayer::onTouchEnded(const engine::Touch& touch) {
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        if (!took_[i]) continue;
        // Cleared before the menu acts, because the press may rebuild the categories or close the
        // shop.
        took_[i] = false;
        startMusic(Sound::kClick);
        menus_[i]->onTouchEnded(touch);
    }
}

void ShopLayer::onTouchCancelled(const engine::Touch& touch) {
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        if (!took_[i]) continue;
        took_[i] = false;
        menus_[i]->onTouchCancelled(touch);
    }
}
