/*
 * Shows a dialog that sells loudspeakers by days or by quantity and takes the payment. createLayer
 * looks up the offer, builds the picture, options and totals, then selects the first option; a
 * touch selects another and rewrites the total. buySpeaker fixes the charge, checks it against the
 * user's balances and sends the request, and the reply passes through buy_back to settle. On
 * success the charge is deducted and the held message handed on; the other results show an error.
 */
#include "chat/ChatBuySpeaker.h"

#include "chat/ChatInfo.h"
#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/ErrorText.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/LoginReturn.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/ItemIds.h"

// The charge of the purchase under way, set by buySpeaker and deducted by settle once the server
// accepts. At most one of the two is not zero.
int payPrice1 = 0;
int payPrice2 = 0;

namespace {

constexpr int kDimOpacity = 60;
constexpr int kBusyZ = 100;
/// The button factory doubles it.
constexpr float kCaptionSize = 16;
constexpr engine::Vec2 kOkOffset{0, -160};
constexpr engine::Vec2 kCloseOffset{324, 163};
constexpr engine::Color kCaptionColour{253, 255, 76};
constexpr engine::Color kNameColour{255, 214, 65};
constexpr engine::Color kTotalColour{255, 0, 0};
/// The shop's type of the loudspeaker offer, whatever its row says.
constexpr int kShopTypeId = 2;

// Within the dialog picture. Captions are twice the size they are given as, as buttons' are.
constexpr float kTitleSize = 32;
constexpr float kDayOptionSize = 26;
constexpr float kNameSize = 40;
constexpr float kTotalSize = 36;
constexpr engine::Size kTotalBox{184, 44};
constexpr engine::Vec2 kTitleAt{406, 277};
constexpr engine::Vec2 kItemFrameAt{400, 350};
constexpr engine::Vec2 kItemIconAt{223, 348};
constexpr engine::Vec2 kItemNameAt{443, 350};
constexpr engine::Vec2 kPriceCaptionAt{140, 169};
constexpr engine::Vec2 kGoldFrameAt{266, 172};
constexpr engine::Vec2 kPaidFrameAt{510, 172};
constexpr engine::Vec2 kGoldIconAt{390, 172};
constexpr engine::Vec2 kPaidIconAt{634, 172};
constexpr engine::Vec2 kGoldTotalAt{286, 172};
constexpr engine::Vec2 kPaidTotalAt{530, 172};

// From the screen's centre: an option's mark, and the touch area above its lower-left corner.
constexpr float kMarkY = -28;
constexpr float kAreaY = -69;
constexpr float kFirstDayX = -260;
constexpr float kDayStep = 184;
constexpr engine::Size kDayArea{200, 82};
constexpr float kFirstQuantityX = -228;
constexpr float kQuantityStep = 131;
constexpr engine::Size kQuantityArea{184, 82};

// One choice on offer. The label is a text key in the days table but a picture name in the
// quantities table, so buildOptions must treat the two differently.
struct Option {
    const char* label;
    engine::Vec2 at;
    int count;
};

// The order matters: an entry's position is the option number selectedByNum takes, and entry 0 is
// chosen at the start.
constexpr Option kDays[] = {
    {"COMMEN_DAY3", {208, 240}, 3}, {"COMMEN_DAY7", {392, 240}, 7}, {"COMMEN_DAY30", {582, 240}, 30}};
constexpr Option kQuantities[] = {{"buy_num_1.png", {213, 239}, 1},
                                  {"buy_num_10.png", {343, 239}, 10},
                                  {"buy_num_50.png", {474, 239}, 50},
                                  {"buy_num_100.png", {611, 239}, 100}};

engine::Label* label(const std::string& text, float size, engine::Color colour, engine::Vec2 at, engine::Node& parent) {
    engine::Label* made = engine::Label::create(text, size);
    made->setColor(colour);
    made->setOutline(2);
    made->setPosition(at);
    parent.addChild(made);
    return made;
}

// A picture that cannot be made just leaves its place empty; the dialog goes on without it.
void sprite(const std::string& picture, engine::Vec2 at, engine::Node& parent) {
    if (engine::Sprite* made = engine::Sprite::create(picture)) {
        made->setPosition(at);
        parent.addChild(made);
    }
}

}  // namespace

ChatBuySpeaker* ChatBuySpeaker::create(SuccessCallback success, FailureCallback failure, std::string heldMessage) {
    ChatBuySpeaker* dialog = engine::make<ChatBuySpeaker>();
    if (dialog) dialog->createLayer(std::move(success), std::move(failure), std::move(heldMessage));
    return dialog;
}

// The dimming layer gets z -1 so that it stays behind whatever createLayer adds later.
ChatBuySpeaker::ChatBuySpeaker() : ModalLayer({.priority = TouchPriority::kChatLists}) {
    addChild(engine::ColorLayer::create(engine::kBlack, kDimOpacity), -1);
}

void ChatBuySpeaker::createLayer(SuccessCallback success, FailureCallback failure, std::string heldMessage) {
    success_ = std::move(success);
    failure_ = std::move(failure);
    heldMessage_ = std::move(heldMessage);
    itemId_ = ItemId::kLoudspeaker;
    typeId_ = kShopTypeId;
    const std::vector<const DBShopItem*> offers = WorldData::getWorld_shopItem(itemId_);
    // Only the first offer is used. Without one the dialog still opens, with prices of 0, and
    // buySpeaker refuses the purchase.
    shopItem_ = offers.empty() ? nullptr : offers.front();
    item_ = WorldData::getWorld_item(itemId_);

    const engine::Vec2 centre = VisibleRect::center();
    engine::Sprite* dialog = engine::Sprite::create("dialog.png");
    // An empty node stands in when the picture is missing, because the labels, icons and totals
    // below need a parent.
    engine::Node* frame = dialog ? static_cast<engine::Node*>(dialog) : engine::Node::create();
    frame->setPosition(centre);
    addChild(frame);

    menu_ = engine::Menu::create();
    driveByHand(menu_);
    if (engine::MenuItem* ok =
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, kCaptionSize, kNameColour, engine::kBlack,
                                           "button_1_178_84.png", "button_2_178_84.png", [this] { buySpeaker(); })) {
        ok->setPosition(centre + kOkOffset);
        menu_->addChild(ok);
    }
    if (engine::MenuItem* shut = engine::MenuItem::create("close_11.png", "close_21.png", [this] { close(); })) {
        shut->setPosition(centre + kCloseOffset);
        menu_->addChild(shut);
    }
    addChild(menu_.get());

    // The offer decides what a count means: days when it has a time limit, otherwise pieces. No
    // offer shows quantities.
    const bool days = shopItem_ && shopItem_->has_time_limit != 0;
    label(langText(days ? "SHOP_CHOOSE_DAYS" : "SHOP_CHOOSE_QUANTITY"), kTitleSize, kCaptionColour, kTitleAt, *frame);
    sprite("buy_eq_back.png", kItemFrameAt, *frame);
    sprite(getEqString(itemId_), kItemIconAt, *frame);
    label(item_ ? item_->name : std::string(), kNameSize, kNameColour, kItemNameAt, *frame);
    label(langText("SHOP_PAY"), kTitleSize, kCaptionColour, kPriceCaptionAt, *frame);
    sprite("buy_money_back.png", kGoldFrameAt, *frame);
    sprite("buy_money_back.png", kPaidFrameAt, *frame);
    sprite("buy_money1.png", kGoldIconAt, *frame);
    sprite("buy_money2.png", kPaidIconAt, *frame);
    buildOptions(days, *frame);

    goldPrice_ = shopItem_ ? shopItem_->money1 : 0;
    // Gold takes precedence. An offer with money1 500 and money2 30 costs 500 gold and nothing
    // else; the second price counts only when the first is 0.
    paidPrice_ = shopItem_ && goldPrice_ == 0 ? shopItem_->money2 : 0;
    goldTotal_ = engine::Label::create(std::to_string(goldPrice_), kTotalSize, kTotalBox, engine::HAlign::Center,
                                       engine::VAlign::Center);
    paidTotal_ = engine::Label::create(std::to_string(paidPrice_), kTotalSize, kTotalBox, engine::HAlign::Center,
                                       engine::VAlign::Center);
    for (const auto& [total, at] : {std::pair{goldTotal_.get(), kGoldTotalAt}, {paidTotal_.get(), kPaidTotalAt}}) {
        total->setColor(kTotalColour);
        total->setOutline(2, engine::kWhite);
        total->setPosition(at);
        frame->addChild(total);
    }
    // Has to come last: it reads the option lists and writes to a total label, so both must exist
    // by now.
    selectedByNum(0);
}

// Fills three lists side by side: mark, touch area and count of an option share one index. The
// captions go into the dialog picture, while marks and areas are placed from the screen's centre,
// since touches are compared with the areas directly.
void ChatBuySpeaker::buildOptions(bool days, engine::Node& dialog) {
    const engine::Vec2 centre = VisibleRect::center();
    const float firstX = days ? kFirstDayX : kFirstQuantityX;
    const float step = days ? kDayStep : kQuantityStep;
    const engine::Size area = days ? kDayArea : kQuantityArea;
    int index = 0;
    const auto add = [&](const Option& option) {
        if (days) {
            label(langText(option.label), kDayOptionSize, kCaptionColour, option.at, dialog);
        } else {
            sprite(option.label, option.at, dialog);
        }
        // The third day option lies at -260 + 184 * 2 = 108 from the centre.
        const float x = firstX + step * static_cast<float>(index);
        engine::MenuItem* mark =
            engine::MenuItem::create("buy_unchecked.png", "buy_unchecked.png", "buy_checked.png", nullptr);
        if (mark) {
            mark->setPosition(centre + engine::Vec2(x, kMarkY));
            mark->setTag(index);
            addChild(mark);
        }
        // Added even when the mark is null, or the later marks would slip out of step with their
        // areas and counts.
        optionMarks_.emplace_back(mark);
        // Day areas are 200 wide but 184 apart, so neighbours share 16 px; quantity areas share
        // 184 - 131 = 53 px.
        optionAreas_.emplace_back(centre + engine::Vec2(x, kAreaY), area);
        optionCounts_.push_back(option.count);
        ++index;
    };
    if (days) {
        for (const Option& option : kDays) add(option);
    } else {
        for (const Option& option : kQuantities) add(option);
    }
}

// Marks one option and takes over its count. A number outside the list leaves no mark chosen and
// keeps the previous count.
void ChatBuySpeaker::selectedByNum(int option) {
    for (std::size_t mark = 0; mark < optionMarks_.size(); ++mark) {
        const bool chosen = static_cast<int>(mark) == option;
        // The chosen mark is the disabled one, which gives it the checked picture.
        if (optionMarks_[mark]) optionMarks_[mark]->setEnabled(!chosen);
        if (chosen) chosenCount_ = optionCounts_[mark];
    }
    resetBuyLabel();
}

// Rewrites only the total of the currency in use; the other keeps the 0 it was created with. A
// gold price of 200 with 7 days chosen shows 1400.
void ChatBuySpeaker::resetBuyLabel() {
    if (goldPrice_ != 0) {
        goldTotal_->setText(std::to_string(goldPrice_ * chosenCount_));
    } else {
        paidTotal_->setText(std::to_string(paidPrice_ * chosenCount_));
    }
}

void ChatBuySpeaker::buySpeaker() {
    // Both are cleared first, so that a charge left by an earlier purchase in the other currency
    // is not deducted as well.
    payPrice1 = payPrice2 = 0;
    if (goldPrice_ != 0) {
        payPrice1 = goldPrice_ * chosenCount_;
    } else {
        payPrice2 = paidPrice_ * chosenCount_;
    }
    // The first reason found wins, and a missing offer is tested before the money because its
    // prices are 0 and would pass. A refusal sends nothing and leaves the dialog open for another
    // choice.
    int refusal = 0;
    if (!shopItem_) {
        refusal = status::kNoSuchItem;
    } else if (payPrice1 > 0 && user->getMoney1() < payPrice1) {
        refusal = status::kNotEnoughGold;
    } else if (payPrice2 > 0 && user->getMoney2() < payPrice2) {
        refusal = status::kNotEnoughDiamonds;
    }
    if (refusal != 0) {
        DialogUtils::showPopArticle(this, refusal);
        return;
    }
    showBusy(true);
    // The count goes out as the same field whether it means days or pieces. No price is sent; the
    // charge stays in payPrice1 and payPrice2 until the reply.
    request_.send(
        HttpServer::Hall, "/hall/buyItem.do",
        {{"tid", std::to_string(itemId_)}, {"num", std::to_string(chosenCount_)}, {"typeId", std::to_string(typeId_)}},
        [this](const HttpPostJsonObject& reply) { buy_back(reply); });
}

void ChatBuySpeaker::buy_back(const HttpPostJsonObject& reply) {
    showBusy(false);
    settle(reply);
}

// Ends the purchase in one of three ways: success closes the dialog and calls success_, a session
// error keeps it open under an error that leads to the login, and any other result closes it with
// a message.
void ChatBuySpeaker::settle(const HttpPostJsonObject& reply) {
    const int result = reply.get_msg();
    if (result == status::kOk) {
        saveUserInfo(reply.get_data());
        // Runs after saveUserInfo, so the charge comes off the balances as they stand once the
        // reply's data is saved.
        user->setMoney1(user->getMoney1() - payPrice1);
        user->setMoney2(user->getMoney2() - payPrice2);
        ChatSomeInfoEntity* item = ChatSomeInfoEntity::create();
        item->text = heldMessage_;
        // Keeps the dialog alive past its removal: the parent may hold the last reference, and
        // success_ is a member still to be called.
        engine::Ref<ChatBuySpeaker> self(this);
        removeFromParent();
        if (success_) success_(item);
        return;
    }
    if (status::isSessionError(result)) {
        DialogUtils::showErrorDialog(
            this, result, [] { returnToLogin(); }, false);
        return;
    }
    // Shown on the parent because this dialog is about to go, and done before the removal, while
    // parent() still names it.
    DialogUtils::showPopArticle(parent(), result);
    removeFromParent();
}

void ChatBuySpeaker::showBusy(bool busy) {
    // The old overlay is always removed first, so calling this twice with true still leaves only
    // one.
    removeChildByTag(SharedTag::kBusyOverlay);
    if (busy) addChild(Progress::create(), kBusyZ, SharedTag::kBusyOverlay);
}

void ChatBuySpeaker::close() {
    // Held for the same reason as in settle: failure_ is read after the removal.
    engine::Ref<ChatBuySpeaker> self(this);
    removeFromParent();
    if (failure_) failure_();
}

bool ChatBuySpeaker::onTouchBegan(const engine::Touch& touch) {
    // While a reply is awaited the touch is swallowed, so neither the options nor the base class
    // sees it.
    if (request_.pending()) return true;
    // The areas overlap: every one that holds the touch selects in turn, so the last of them wins.
    bool chosen = false;
    // A touch in the strip shared by the first two options selects 0 and then 1, and leaves 1
    // chosen.
    for (std::size_t option = 0; option < optionAreas_.size(); ++option) {
        if (!optionAreas_[option].contains(touch.location)) continue;
        selectedByNum(static_cast<int>(option));
        chosen = true;
    }
    // Touches outside the options are left to the base class.
    if (!chosen) return ModalLayer::onTouchBegan(touch);
    startMusic(Sound::kClick);
    return true;
}
