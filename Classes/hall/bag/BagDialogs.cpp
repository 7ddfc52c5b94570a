/*
 * Builds the two dialogs and turns taps into a choice. The sale dialog keeps a quantity between 1
 * and the size of the entry; the renewal dialog takes a price per day from the shop rows of the
 * item and multiplies it by the chosen days. In both, init() lays out pictures, labels and
 * buttons, and the matching initBag method has to follow, because it fills in what init() created.
 */
#include "hall/bag/BagDialogs.h"

#include <algorithm>
#include <array>

#include "common/EqUtils.h"
#include "common/Fonts.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/WorldData.h"
#include "hall/bag/PackageLayer.h"
#include "protocol/Format.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSellPriority = -132;
constexpr int kRenewPriority = -131;
constexpr int kDimOpacity = 200;
constexpr Vec2 kCloseAt{324, 163};
constexpr Vec2 kOkAt{-7, -165};
constexpr Color kGold{255, 214, 65};
constexpr Color kNameColor{255, 215, 65};

// This table and the three arrays of positions below share one index, 0 to 2, for the rows of the
// renewal dialog: index 1 is 7 days, with its point at (496, 228) and its price at (477, 228).
constexpr std::array kDays{3, 7, 30};
constexpr std::array kDurationAt{Vec2{496, 275}, Vec2{496, 228}, Vec2{496, 182}};
constexpr std::array kPriceAt{Vec2{477, 275}, Vec2{477, 228}, Vec2{477, 182}};
constexpr std::array kCurrencyPictureAt{Vec2{545, 278}, Vec2{545, 229}, Vec2{545, 183}};
constexpr Vec2 kCoinOptionAt{204, 262};
constexpr Vec2 kDiamondOptionAt{204, 204};

// The dimming layer goes in at z -1, behind the dialog picture. The result is null when that
// picture is not available.
engine::Sprite* dialogOn(engine::Node* layer) {
    layer->addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
    engine::Sprite* const dialog = layer->addChild(engine::Sprite::create("dialog.png"));
    if (dialog) dialog->setPosition(VisibleRect::center());
    return dialog;
}

// A missing parent or picture gives null and nothing is added, so calls can be nested without a
// check. The position is in the parent's coordinates, unlike that of the menu buttons, which are
// placed from the visible centre.
engine::Sprite* placeOn(engine::Node* parent, engine::Sprite* sprite, Vec2 at, int z = 0) {
    if (!parent || !sprite) return nullptr;
    parent->addChild(sprite, z);
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

BagSellLayer::BagSellLayer() : ModalLayer({.priority = kSellPriority}) {}

bool BagSellLayer::init() {
    const Vec2 centre = VisibleRect::center();
    dialog_ = dialogOn(this);
    placeOn(dialog_, engine::Sprite::create("tips_sell_name.png"), {400, 349});
    placeOn(dialog_, engine::Sprite::create("tips_sell_num_bar.png"), {490, 248});
    placeOn(dialog_, MutiLangUtil::getSpriteByLanguageType("tips_sell_quantity_price"), {207, 215});
    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_11.png", "close_21.png", [this] { menuClose(); })) {
        close->setPosition(centre + kCloseAt);
        menu->addChild(close);
    }
    if (engine::MenuItem* const ok =
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, 16, kGold, engine::kBlack,
                                           "button_1_178_84.png", "button_2_178_84.png", [this] { menuOk(); })) {
        ok->setPosition(centre + kOkAt);
        menu->addChild(ok);
    }
    // The stem gives the two pictures of an arrow, such as tips_sell_left_1.png and
    // tips_sell_left_2.png; the sign of the step only picks the handler.
    for (const auto& [stem, at, step] :
         {std::tuple{"tips_sell_left", Vec2{-45, -17}, -1}, std::tuple{"tips_sell_right", Vec2{237, -17}, 1}}) {
        const std::string base = stem;
        engine::MenuItem* const arrow = engine::MenuItem::create(
            base + "_1.png", base + "_2.png", [this, step = step] { step < 0 ? menuLeft() : menuRight(); });
        if (!arrow) continue;
        arrow->setPosition(centre + at);
        menu->addChild(arrow);
    }
    driveByHand(menu);
    quantity_ = addChild(engine::Label::create("", 36), 1);
    quantity_->setColor(engine::kBlack);
    quantity_->setPosition(centre + Vec2{96, -20});
    price_ = addChild(engine::Label::create("", 40), 1);
    price_->setColor(kGold);
    price_->setOutline(2, engine::kBlack);
    price_->setPosition(centre + Vec2{96, -84});
    return true;
}

void BagSellLayer::initBagSellLayer(int bagId, int tid, int count, PackageLayer* window) {
    window_ = window;
    bagId_ = bagId;
    tid_ = tid;
    // A count of zero or less still leaves a range of 1 to 1. The dialog opens on the whole entry:
    // with a count of 5 it starts at 5, and the arrows move it between 1 and 5.
    most_ = std::max(1, count);
    chosen_ = most_;
    // placeOn hands back null for a missing icon, and the level background is then left out too.
    if (engine::Sprite* const icon = placeOn(dialog_, getEqSprite(tid), {223, 348}, 1))
        EqUtils::setEqLevelBG(icon, tid);
    if (const Item* const item = WorldData::getWorld_item(tid)) {
        engine::Label* const name = dialog_->addChild(
            engine::Label::create(item->name, 40, {400, 50}, engine::HAlign::Center, engine::VAlign::Center), 1);
        name->setColor(kNameColor);
        name->setPosition({440, 348});
    }
    showCount();
}

void BagSellLayer::showCount() {
    quantity_->setText(formatText("%d", chosen_));
    // A coin a unit.
    price_->setText(formatText("%d", chosen_));
}

// Stops at 1, so a sale of nothing cannot be chosen.
void BagSellLayer::menuLeft() {
    if (chosen_ >= 2) --chosen_;
    showCount();
}

// Stops at most_, the size that the entry had when the dialog was filled.
void BagSellLayer::menuRight() {
    if (chosen_ < most_) ++chosen_;
    showCount();
}

// Passes on both the bag entry and the item id. The dialog leaves the bag itself alone; that is up
// to the window.
void BagSellLayer::menuOk() {
    if (window_) window_->sellEuipment(bagId_, tid_, chosen_);
    removeFromParent();
}

BagRenewLayer::BagRenewLayer() : ModalLayer({.priority = kRenewPriority}) {}

bool BagRenewLayer::init() {
    const Vec2 centre = VisibleRect::center();
    dialog_ = dialogOn(this);
    placeOn(dialog_, MutiLangUtil::getSpriteByLanguageType("green_1"), {220, 230});
    placeOn(dialog_, MutiLangUtil::getSpriteByLanguageType("green_2"), {535, 230});
    if (dialog_) {
        engine::Label* const title = engine::Label::create(langText("BAG_CHOOSE_HOW_TO_RECHARGE"), 40, {300, 50},
                                                           engine::HAlign::Center, engine::VAlign::Center);
        title->setColor({255, 255, 95});
        title->setPosition({dialog_->width() / 2 + 40, dialog_->height() - 180});
        // The stroke lies at z 2 and the title at z 3, which keeps the outline behind the letters.
        if (engine::RenderTexture* const stroke = Fonts::createStroke(title, 1, engine::kBlack))
            dialog_->addChild(stroke, 2);
        dialog_->addChild(title, 3);
    }
    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_11.png", "close_21.png", [this] { menuClose(); })) {
        close->setPosition(centre + kCloseAt);
        menu->addChild(close);
    }
    if (engine::MenuItem* const ok =
            MutiLangUtil::getControlButton(langText("T_OK"), FONT_A, 16, engine::kWhite, engine::kBlack,
                                           "button_1_120_80.png", "button_2_120_80.png", [this] { menuOk(); })) {
        ok->setPosition(centre + kOkAt);
        menu->addChild(ok);
    }
    driveByHand(menu);
    // Options count from 1 in durationOptions_ and duration_, but from 0 in the tables and in
    // prices_. The price labels stay empty until setMoney() knows a currency.
    for (int option = 0; option < 3; ++option) {
        durationOptions_[option + 1] =
            placeOn(dialog_, engine::Sprite::create("blue_point.png"), kDurationAt[option], 1);
        engine::Label* const label =
            engine::Label::create("", 32, {90, 40}, engine::HAlign::Center, engine::VAlign::Center);
        label->setColor(kGold);
        label->setOutline(2, engine::kBlack);
        if (dialog_) dialog_->addChild(label, 3);
        label->setPosition(kPriceAt[option]);
        prices_[option] = label;
    }
    // Starts on the first row, to match duration_, which begins at 1.
    durationMarker_ = placeOn(dialog_, engine::Sprite::create("red_point.png"), kDurationAt[0], 2);
    return true;
}

// Files the point under its currency, so that onTouchBegan() can turn a touch on it into a call of
// setMoney().
void BagRenewLayer::addCurrencyOption(int currency, const char* picture) {
    currencyOptions_[currency] =
        placeOn(dialog_, engine::Sprite::create(picture), currency == kCoins ? kCoinOptionAt : kDiamondOptionAt, 1);
}

void BagRenewLayer::initBagRenewLayer(int tid, PackageLayer* window) {
    window_ = window;
    tid_ = tid;
    for (const DBShopItem* row : WorldData::getWorld_shopItem(tid)) offers_.push_back(*row);
    const bool coins = std::ranges::any_of(offers_, [](const DBShopItem& row) { return row.money1 > 0; });
    const bool diamonds = std::ranges::any_of(offers_, [](const DBShopItem& row) { return row.money2 > 0; });
    int chosen = 0;
    // With two or more rows, both currencies are offered if some row has a coin price and some row
    // a diamond price, and coins are chosen first. A single row offers one currency only, and
    // coins win: a row with money1 50 and money2 5 is offered for coins alone.
    if (offers_.size() >= 2) {
        if (coins && diamonds) {
            addCurrencyOption(kCoins, "blue_point.png");
            addCurrencyOption(kDiamonds, "blue_point.png");
            chosen = kCoins;
        } else if (coins) {
            addCurrencyOption(kCoins, "red_point.png");
            chosen = kCoins;
        } else if (diamonds) {
            addCurrencyOption(kDiamonds, "red_point.png");
            chosen = kDiamonds;
        }
    } else if (offers_.size() == 1) {
        if (offers_.front().money1 > 0) {
            addCurrencyOption(kCoins, "red_point.png");
            chosen = kCoins;
        } else if (offers_.front().money2 >= 1) {
            addCurrencyOption(kDiamonds, "red_point.png");
            chosen = kDiamonds;
        }
    }
    // Without a usable price currency_ stays 0, the price labels stay empty and price() gives 0.
    if (chosen == 0) return;
    // Made before setMoney(), which moves it from the coins to the chosen currency.
    currencyMarker_ = placeOn(dialog_, engine::Sprite::create("red_point.png"), kCoinOptionAt, 2);
    setMoney(chosen);
}

void BagRenewLayer::setMoney(int currency) {
    // Rows without a price in this currency are passed over. If several have one, the last of them
    // sets both the price per day and the category that goes out with the renewal.
    for (const DBShopItem& row : offers_) {
        const int price = currency == kCoins ? row.money1 : row.money2;
        if (price <= 0) continue;
        (currency == kCoins ? dayPrice1_ : dayPrice2_) = price;
        category_ = row.type_id;
    }
    currency_ = currency;
    const int perDay = currency == kCoins ? dayPrice1_ : dayPrice2_;
    for (int option = 0; option < 3; ++option) {
        // At 10 a day the three labels read 30, 70 and 300.
        prices_[option]->setText(formatText("%d", perDay * kDays[option]));
        // The picture of the former currency has to go first, or it would remain beneath the new
        // one.
        if (currencyPictures_[option]) currencyPictures_[option]->removeFromParent();
        currencyPictures_[option] =
            placeOn(dialog_, engine::Sprite::create(currency == kCoins ? "renew_money1.png" : "renew_money2.png"),
                    kCurrencyPictureAt[option], 3);
    }
    if (currencyMarker_) currencyMarker_->setPosition(currency == kCoins ? kCoinOptionAt : kDiamondOptionAt);
}

// The labels show the prices of all three lengths at once, so only the marker has to move.
void BagRenewLayer::setDuration(int option) {
    duration_ = option;
    if (durationMarker_) durationMarker_->setPosition(kDurationAt[option - 1]);
}

int BagRenewLayer::days() const {
    return kDays[duration_ - 1];
}

// With a price of 10 a day and option 2 this is 7 * 10 = 70, the figure on the label of that row.
int BagRenewLayer::price() const {
    if (currency_ == 0) return 0;
    return days() * (currency_ == kCoins ? dayPrice1_ : dayPrice2_);
}

// The base class goes first. If its relay is tracking the touch, the points are not tested, so one
// press cannot both work a button and change the choice. The touch is claimed in either case, even
// when it hits no point.
bool BagRenewLayer::onTouchBegan(const engine::Touch& touch) {
    if (ModalLayer::onTouchBegan(touch) && relay().isTracking()) return true;
    for (const auto& [currency, option] : currencyOptions_) {
        if (option && option->contains(touch.location)) setMoney(currency);
    }
    for (const auto& [duration, option] : durationOptions_) {
        if (option && option->contains(touch.location)) setDuration(duration);
    }
    return true;
}

// Sends the length in days, not the option number, together with the total price for that length.
void BagRenewLayer::menuOk() {
    if (window_) window_->renewEuipment(tid_, category_, days(), currency_, price());
    removeFromParent();
}
