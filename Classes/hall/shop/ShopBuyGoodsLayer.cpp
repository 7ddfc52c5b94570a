/*
 * Sells one shop item in a modal dialog: the player picks a number of days or pieces, the price
 * follows, and OK sends the purchase. createBuyGoodsLayer reads row_ and item_, so they have to be
 * set before it runs. A choice goes through selectedByNum into chosen_, which the price labels and
 * buyItemFun multiply by the unit price in coins or diamonds. A successful reply books the price,
 * refreshes the shop's figures and removes the dialog. Touches are steered by hand between the
 * option boxes and the menu.
 */
#include "hall/shop/ShopBuyGoodsLayer.h"

#include <algorithm>
#include <array>

#include "chat/ChatBuySpeaker.h"
#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Owner.h"
#include "hall/shop/ShopLayer.h"
#include "items/RequestFailure.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "socket/HttpPostJsonObject.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kDimOpacity = 100;
// Over the shop's list and menus.
constexpr int kPopZ = 50;
constexpr float kRequestSeconds = 30;
constexpr int kMostChosen = 99;
constexpr Color kYellow{253, 255, 76};
constexpr Color kGold{255, 214, 65};
constexpr Color kRed{255, 0, 0};
constexpr std::array kDayValues{3, 7, 30};
constexpr std::array kUnitValues{1, 10, 50, 100};
constexpr std::array kDayTexts{"COMMEN_DAY3", "COMMEN_DAY7", "COMMEN_DAY30"};
constexpr std::array kDayTextAt{Vec2{208, 240}, Vec2{392, 240}, Vec2{582, 240}};
constexpr std::array kUnitPictures{"buy_num_1.png", "buy_num_10.png", "buy_num_50.png", "buy_num_100.png"};
constexpr std::array kUnitPictureAt{Vec2{213, 239}, Vec2{343, 239}, Vec2{474, 239}, Vec2{611, 239}};

// Writes the balances held in user, so it has to run after a purchase is booked. A label that the
// shop lacks is skipped.
void showBalances(engine::Node* shop) {
    if (!shop) return;
    if (auto* const coins = shop->childByTag<engine::Label>(ShopLayer::kCoinsTag)) {
        coins->setText(formatText("%d", user->getMoney1()));
    }
    if (auto* const diamonds = shop->childByTag<engine::Label>(ShopLayer::kDiamondsTag)) {
        diamonds->setText(formatText("%d", user->getMoney2()));
    }
}

}  // namespace

// The base's click sound is turned off because the touch methods play it themselves, just for an
// option or a menu press.
ShopBuyGoodsLayer::ShopBuyGoodsLayer() : ModalLayer({.priority = kTouchPriority, .clickSound = false}) {}

void ShopBuyGoodsLayer::createBuyGoodsLayer() {
    const Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
    engine::Sprite* const dialog = addChild(engine::Sprite::create("dialog.png"));
    if (dialog) dialog->setPosition(centre);
    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(std::nullopt);

    // has_time_limit decides what chosen_ means: days (3, 7, 30) or pieces (1, 10, 50, 100).
    const bool days = row_.has_time_limit != 0;
    values_ = days ? std::vector<int>(kDayValues.begin(), kDayValues.end())
                   : std::vector<int>(kUnitValues.begin(), kUnitValues.end());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const float x =
            days ? centre.x - 260 + 184 * static_cast<float>(i) : centre.x - 228 + 131 * static_cast<float>(i);
        const int index = static_cast<int>(i);
        engine::MenuItem* const check = engine::MenuItem::create(
            "buy_unchecked.png", "buy_checked.png", "buy_checked.png", [this, index] { selectedFun(index); });
        // Stored even when null, so that checks_ keeps the same index as values_ and areas_;
        // selectedByNum tests each entry.
        checks_.push_back(check);
        // The option's box starts at its mark's centre, so that it covers the mark's right half and its words.
        areas_.push_back({{x, centre.y - 69}, {days ? 200.f : 184.f, 82}});
        if (!check) continue;
        check->setPosition({x, centre.y - 28});
        menu_->addChild(check, 0, index);
        if (!dialog) continue;
        if (days) {
            MutiLangUtil::addControlLabel(kDayTexts[i], FONT_A, 13, kYellow, kYellow, dialog, kDayTextAt[i]);
        } else if (engine::Sprite* const count = dialog->addChild(engine::Sprite::create(kUnitPictures[i]))) {
            count->setPosition(kUnitPictureAt[i]);
        }
    }
    if (dialog) {
        MutiLangUtil::addControlLabel(days ? "SHOP_CHOOSE_DAYS" : "SHOP_CHOOSE_QUANTITY", FONT_A, 16, kYellow, kYellow,
                                      dialog, {406, 277});
        if (engine::Sprite* const back = dialog->addChild(engine::Sprite::create("buy_eq_back.png")))
            back->setPosition({400, 350});
        if (engine::Sprite* const icon = dialog->addChild(getEqSprite(item_.tid), 1)) icon->setPosition({223, 348});
        engine::Label* const name = dialog->addChild(engine::Label::create(item_.name, 40), 1);
        name->setColor(kGold);
        name->setOutline(2, engine::kBlack);
        name->setPosition({443, 350});
        MutiLangUtil::addControlLabel("SHOP_PAY", FONT_A, 16, kYellow, kYellow, dialog, {140, 169});
        for (const float x : {266.f, 510.f}) {
            if (engine::Sprite* const back = dialog->addChild(engine::Sprite::create("buy_money_back.png")))
                back->setPosition({x, 172});
        }
        if (engine::Sprite* const coin = dialog->addChild(engine::Sprite::create("buy_money1.png")))
            coin->setPosition({390, 172});
        if (engine::Sprite* const gem = dialog->addChild(engine::Sprite::create("buy_money2.png")))
            gem->setPosition({634, 172});
    }
    if (engine::MenuItem* const close =
            engine::MenuItem::create("close_11.png", "close_21.png", [this] { closeBuyLayerFun(); })) {
        close->setPosition(centre + Vec2{324, 163});
        menu_->addChild(close);
    }
    if (engine::MenuItem* const buy =
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, 16, kGold, engine::kBlack,
                                           "button_1_178_84.png", "button_2_178_84.png", [this] { buyItemFun(); })) {
        buy->setPosition(centre + Vec2{0, -170});
        menu_->addChild(buy);
    }
    // One currency is charged, coins first: a money1 of 500 with a money2 of 20 costs 500 coins
    // and 0 diamonds. money2 counts only when money1 is 0.
    coinPrice_ = row_.money1;
    paidPrice_ = row_.money1 == 0 ? row_.money2 : 0;
    for (auto& [label, x, price] :
         {std::tuple{&coinLabel_, 286.f, coinPrice_}, std::tuple{&paidLabel_, 530.f, paidPrice_}}) {
        *label = engine::Label::create(formatText("%d", price), 36, {184, 44}, engine::HAlign::Center,
                                       engine::VAlign::Center);
        (*label)->setColor(kRed);
        if (dialog) {
            dialog->addChild(*label, 1);
        } else {
            addChild(*label, 1);
        }
        (*label)->setPosition({x, 172});
    }
    // Comes last because it writes into the price labels made above. It starts chosen_ at 3 days
    // or 1 piece.
    selectedByNum(0);
}

void ShopBuyGoodsLayer::selectedByNum(int index) {
    if (index < 0 || index >= static_cast<int>(values_.size())) return;
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        // The chosen mark is disabled, so it cannot be pressed again, and the others are enabled,
        // which leaves one mark set at a time.
        if (checks_[i]) checks_[i]->setEnabled(static_cast<int>(i) != index);
    }
    chosen_ = values_[index];
    resetBuyLabel();
}

// Updates only the label of the currency in use; the other keeps the 0 it was made with. A unit
// price of 20 diamonds and 10 pieces shows 200.
void ShopBuyGoodsLayer::resetBuyLabel() {
    if (coinPrice_ != 0) {
        coinLabel_->setText(formatText("%d", coinPrice_ * chosen_));
    } else {
        paidLabel_->setText(formatText("%d", paidPrice_ * chosen_));
    }
}

void ShopBuyGoodsLayer::leftFun() {
    if (chosen_ > 1) --chosen_;
    resetBuyLabel();
}

// Single steps stop at 99, while the option of 100 sets chosen_ above that. From 100 this method
// changes nothing, and leftFun goes down to 99.
void ShopBuyGoodsLayer::rightFun() {
    if (chosen_ < kMostChosen) ++chosen_;
    resetBuyLabel();
}

void ShopBuyGoodsLayer::setComposeLayer(engine::Object* target, std::function<void()> selector) {
    composeTarget_ = target;
    composeSelector_ = std::move(selector);
}

// Turns the choice into payPrice1 or payPrice2; both are zeroed first, so a price from an earlier
// try in the other currency cannot remain. sendBuyInfo reads them and therefore has to come last.
// A balance equal to the price is enough. Too few diamonds opens a dialog that leads to the
// top-up, too few coins gives only a message.
void ShopBuyGoodsLayer::buyItemFun() {
    payPrice1 = 0;
    payPrice2 = 0;
    if (coinPrice_ != 0) {
        payPrice1 = coinPrice_ * chosen_;
    } else {
        payPrice2 = paidPrice_ * chosen_;
    }
    if (payPrice2 > 0 && user->getMoney2() < payPrice2) {
        topUpDialog_ = DialogUtils::showErrorDialog(
            this, status::kTopUpNeeded, [this] { showIapLayer(); }, true);
        return;
    }
    if (payPrice1 > 0 && user->getMoney1() < payPrice1) {
        DialogUtils::showPopArticle(this, status::kNotEnoughGold);
        return;
    }
    sendBuyInfo(row_.tid, chosen_, row_.type_id);
}

void ShopBuyGoodsLayer::sendBuyInfo(int tid, int num, int typeId) {
    // Each purchase carries its own price, so that a late reply can book only what it bought.
    const int coins = payPrice1;
    const int diamonds = payPrice2;
    request_.send(HttpServer::Hall, "/hall/buyItem.do", {{"tid", tid}, {"num", num}, {"typeId", typeId}},
                  [this, coins, diamonds](const HttpPostJsonObject& reply) { buy_back(reply, coins, diamonds); },
                  {.timeout = kRequestSeconds,
                   .onLateReply =
                       [coins, diamonds](const HttpPostJsonObject& reply) {
                           // This handler captures the two prices and not the dialog, so it books
                           // the purchase without touching anything on screen. For a reply in
                           // time, buy_back does that work.
                           if (!reply.ok()) return;
                           saveUserInfo(reply.get_data());
                           user->setMoney1(user->getMoney1() - coins);
                           user->setMoney2(user->getMoney2() - diamonds);
                       },
                   .busyOn = this});
}

void ShopBuyGoodsLayer::buy_back(const HttpPostJsonObject& reply, int coins, int diamonds) {
    const int code = reply.get_msg();
    // A failure leaves the balances as they were and the dialog open, so the player can try again.
    if (code != status::kOk) {
        showRequestFailure(this, code);
        return;
    }
    saveUserInfo(reply.get_data());
    user->setMoney1(user->getMoney1() - coins);
    user->setMoney2(user->getMoney2() - diamonds);
    payPrice1 = 0;
    payPrice2 = 0;
    engine::Node* const shop = parent();
    // The purchase is already booked at this point; without a parent there is only nothing to show
    // it on.
    if (!shop) return;
    showBalances(shop);
    startMusic(Sound::kBuy);
    // Shown on the shop and not on this dialog, which is removed right after and would take the
    // message with it.
    DialogUtils::showPopArticle(shop, status::kBought, kPopZ, engine::kNoTag);
    removeFromParent();
}

void ShopBuyGoodsLayer::showIapLayer() {
    // The dialog may already have gone, so it is removed only if topUpDialog_ still finds it.
    if (DialogA* const dialog = topUpDialog_.get()) dialog->removeFromParent();
    engine::notify("HallMenu::showIapLayer", parent());
}

bool ShopBuyGoodsLayer::onTouchBegan(const engine::Touch& touch) {
    // A touch that begins while another is down is swallowed without effect.
    if (touching_) return true;
    touching_ = true;
    // The loop does not stop at a hit, and neighbouring boxes overlap: those for days are 200 wide
    // but 184 apart. A touch 190 to the right of the first box's left edge lies in two boxes, and
    // the later option stays chosen.
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        if (areas_[i].contains(touch.location)) {
            startMusic(Sound::kClick);
            selectedByNum(static_cast<int>(i));
        }
    }
    // The menu is asked only outside the option boxes, so one touch cannot both choose an option
    // and press a button.
    if (std::ranges::none_of(areas_, [&](const engine::Rect& area) { return area.contains(touch.location); })) {
        menuTouch_ = menu_->onTouchBegan(touch);
    }
    return true;
}

void ShopBuyGoodsLayer::onTouchEnded(const engine::Touch& touch) {
    // Only a touch that the menu took at its start is passed on. The flag is cleared before the
    // call, which may run a button's action.
    if (menuTouch_) {
        menuTouch_ = false;
        startMusic(Sound::kClick);
        menu_->onTouchEnded(touch);
    }
    touching_ = false;
}

// Lets the menu drop its press without a click sound, and frees touching_ so that the next touch
// counts.
void ShopBuyGoodsLayer::onTouchCancelled(const engine::Touch& touch) {
    if (menuTouch_) {
        menuTouch_ = false;
        menu_->onTouchCancelled(touch);
    }
    touching_ = false;
}
