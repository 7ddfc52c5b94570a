/*
 * Shows what pack 154 holds and lets the player claim it. init lays out the contents and three
 * buttons; a tap on the claim button runs toGetGift, whose reply arrives in giftFirst_back and
 * either shows the refusal or records the gift as taken. The claim button follows the first-gift
 * state kept in user, which recheckGetGiftBt reads when the form opens and again through the
 * callback handed to the recharge layer.
 */
#include "gift/FirstRechargeGift.h"

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gift/ClaimError.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/VipSence.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"

namespace {

constexpr float kReplyTimeout = 30;
constexpr int kNoticeZ = 50;
constexpr int kIapParentType = 4;
constexpr int kGiftAvailable = 1;
constexpr int kGiftTaken = 2;
// Items of a higher type show how many the pack gives; types up to this one show the icon alone.
constexpr int kLastEquipmentType = 6;
constexpr engine::Color kButtonColour{253, 255, 76};
constexpr engine::Color kClaimColour{255, 255, 0};
constexpr engine::Color kCountColour{255, 248, 170};
// Offsets from the screen centre, three to a row. One place is needed for each of kMostContents.
constexpr engine::Vec2 kContentsAt[FirstRechargeGift::kMostContents] = {{98, -23},  {225, -23},  {351, -23},
                                                                        {98, -124}, {225, -124}, {351, -124}};
constexpr float kButtonsBelow = 60;
constexpr float kButtonsInset = 110;

}  // namespace

FirstRechargeGift::FirstRechargeGift() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool FirstRechargeGift::init() {
    const engine::Vec2 centre = VisibleRect::center();
    engine::Sprite* const back = addChild(MutiLangUtil::getSpriteByLanguageType("first_recharge_bg"));
    // If the background picture is missing, the size is zero and the corner falls on the centre,
    // so later positions can still be computed.
    const engine::Size size = back ? back->size() : engine::Size{};
    if (back) back->setPosition(centre);
    const engine::Vec2 corner{centre.x - size.width / 2, centre.y - size.height / 2};

    engine::Menu* const menu = addChild(engine::Menu::create(), 3);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); })))
        closer->setPosition({corner.x + size.width - 20, corner.y + size.height - 20});

    int shown = 0;
    for (const DBItemGift* content : WorldData::getWorld_itemGift(kPack)) {
        if (shown == kMostContents) break;
        engine::Sprite* const frame = addChild(engine::Sprite::create("first_recharge_equ.png"), 1);
        if (!frame) continue;
        // The place is used up only once a frame exists: a frame that fails leaves no gap, and the
        // next item takes its place. An item without an icon keeps its empty frame.
        frame->setPosition(centre + kContentsAt[shown++]);
        engine::Sprite* const icon = frame->addChild(getEqSprite(content->gift_id));
        if (!icon) continue;
        icon->setPosition({frame->width() / 2, frame->height() / 2});
        const Item* item = WorldData::getWorld_item(content->gift_id);
        if (item && item->type > kLastEquipmentType) {
            engine::Label* const count = icon->addChild(engine::Label::create(formatText("%d", content->num), 32), 1);
            count->setColor(kCountColour);
            count->setOutline(2, engine::kBlack);
            count->setPosition({icon->width() / 2, 12});
        }
    }

    const float buttonsY = corner.y + kButtonsBelow;
    if (engine::MenuItem* const vip = menu->addChild(
            MutiLangUtil::getControlButton(langText("GIFT_VIP"), FONT_A, 13, kButtonColour, engine::kBlack,
                                           "button_1_154_72.png", "button_2_154_72.png", [this] { showVipLayer(); })))
        vip->setPosition({corner.x + kButtonsInset, buttonsY});
    if ((claim_ = menu->addChild(MutiLangUtil::getControlButton(langText("GIFT_GET_GIFT"), FONT_A, 26, kClaimColour,
                                                                engine::kBlack, "room_join_1.png", "room_join_2.png",
                                                                "room_join_2.png", [this] { toGetGift(); }),
                                 1, 1))) {
        claim_->setPosition({centre.x, buttonsY});
    }
    if (engine::MenuItem* const recharge = menu->addChild(MutiLangUtil::getControlButton(
            langText("GIFT_RECHARGE"), FONT_A, 13, kButtonColour, engine::kBlack, "button_1_154_72.png",
            "button_2_154_72.png", "button_3_154_72.png", [this] { showRechargeLayer(); }))) {
        recharge->setPosition({corner.x + size.width - kButtonsInset, buttonsY});
        // There is no payment service to top up with.
        recharge->setEnabled(false);
    }
    recheckGetGiftBt();
    driveByHand(menu);
    return true;
}

void FirstRechargeGift::recheckGetGiftBt() {
    // Only state 1 enables the button, so the 2 written after a claim keeps it grey.
    if (claim_) claim_->setEnabled(user->getFirstGift() == kGiftAvailable);
}

void FirstRechargeGift::toGetGift() {
    // A second tap while a claim is under way must not send another or stack a second overlay.
    if (request_.pending()) return;
    addChild(Progress::create(), 20, SharedTag::kBusyOverlay);
    request_.send(HttpServer::Hall, "/hall/getGiftFirst.do", {},
                  [this](const HttpPostJsonObject& reply) { giftFirst_back(reply); }, {.timeout = kReplyTimeout});
}

void FirstRechargeGift::giftFirst_back(const HttpPostJsonObject& reply) {
    // The overlay goes first, on success and refusal alike; otherwise a refusal would leave it
    // over the form.
    removeChildByTag(SharedTag::kBusyOverlay);
    const int code = reply.get_msg();
    if (code != status::kOk) {
        // A refusal changes neither the stored state nor the button, so the claim can be tried
        // again.
        showClaimError(this, code, kNoticeZ);
        return;
    }
    // The state lives in user and not in the button, so it must be written there for a later
    // recheckGetGiftBt or a reopened form.
    user->setFirstGift(kGiftTaken);
    saveUserInfo(reply.get_data());
    if (claim_) claim_->setEnabled(false);
    DialogUtils::showPopArticle(this, status::kGiftsReceived, kNoticeZ, kNoticeZ);
}

void FirstRechargeGift::showVipLayer() {
    addChild(VipSence::create(), 10);
}

void FirstRechargeGift::showRechargeLayer() {
    addChild(IapLayer::create(kIapParentType, this,
                              [self = engine::Weak<FirstRechargeGift>(this)] {
                                  if (self) self->recheckGetGiftBt();
                              }),
             10);
}

void FirstRechargeGift::close() {
    removeFromParent();
}
