/*
 * Shows the three login packs and hands out the one that is due. LoginGift::init picks the pack
 * with loginGiftPack and gives only that day a button; the button opens a GetGift dialog as a
 * child of the window. GetGift lists the contents, sends the claim and, on success, updates user
 * and tells its parent window to grey the button. The pack id links the parts: it selects the
 * contents and serves as the button's tag.
 */
#include "gift/LoginGift.h"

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
#include "protocol/ErrorCodes.h"

namespace {

constexpr int kShadeOpacity = 100;
constexpr float kReplyTimeout = 30;
constexpr int kMostContents = 4;
constexpr int kNoticeZ = 50;
constexpr engine::Color kGold{253, 255, 76};
constexpr engine::Color kHintColour{0, 228, 163};
constexpr engine::Color kOkColour{255, 214, 65};
constexpr engine::Vec2 kTitleAt{0, 238};
// The face of the title plate, which a long translation must not overrun.
constexpr float kTitleRoom = 200;
constexpr engine::Vec2 kHintAt{40, 172};
constexpr engine::Vec2 kCloseAt{392, 238};
constexpr engine::Vec2 kBunnyAt{-300, -10};
constexpr float kDaysY = 10;
constexpr float kCaptionsY = 118;
constexpr float kClaimY = -150;
constexpr engine::Vec2 kDialogTitleAt{0, 170};
constexpr engine::Vec2 kDialogCloseAt{300, 170};
constexpr engine::Vec2 kDialogOkAt{0, -165};
constexpr engine::Vec2 kContentsAt[kMostContents] = {{-155, 75}, {135, 75}, {-155, -55}, {135, -55}};

struct Day {
    const char* caption;
    const char* picture;
    float x;
    int pack;
};
// The pack ids must match those that loginGiftPack returns, because init compares the two; an id
// that matched nothing would leave its day without a button.
constexpr Day kDays[] = {{"COMMEN_DAY1", "gift_one.png", -110, 141},
                         {"COMMEN_DAY3", "gift_two.png", 80, 142},
                         {"COMMEN_DAY5", "gift_three.png", 270, 143}};

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Color colour,
                       engine::Vec2 at) {
    engine::Label* const label = parent->addChild(engine::Label::create(text, size), 2);
    label->setColor(colour);
    label->setOutline(2, engine::kBlack);
    label->setPosition(at);
    return label;
}

}  // namespace

// Rounds a run of days down to the last step reached, 1, 3 or 5: 4 days give 142, while 5 days or
// 30 give 143.
int loginGiftPack(int loginDays) {
    if (loginDays <= 0) return 0;
    if (loginDays <= 2) return 141;
    if (loginDays <= 4) return 142;
    return 143;
}

LoginGift::LoginGift() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool LoginGift::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("gift_bg.jpg"))) back->setPosition(centre);
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("gift_contains.png"), 1))
        panel->setPosition(centre);
    addText(this, langText("GIFT_CONTINUOUS_LANDING_GIFT"), 36, kGold, centre + kTitleAt)->setMaxWidth(kTitleRoom);
    addText(this, langText("GIFT_LOGIN_TIPS"), 24, kHintColour, centre + kHintAt)->setMaxWidth(600);
    if (engine::Sprite* const bunny = addChild(engine::Sprite::create("gift_Bunny.png"), 2))
        bunny->setPosition(centre + kBunnyAt);
    menu_ = addChild(engine::Menu::create(), 3, kMenuTag);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("set_close.png", "set_close_2.png", [this] { close(); })))
        closer->setPosition(centre + kCloseAt);
    // With no login days yet this is 0, which matches no pack, so no claim button is made.
    const int due = loginGiftPack(user->getLoginDay());
    for (const Day& day : kDays) {
        if (engine::Sprite* const picture = addChild(engine::Sprite::create(day.picture), 2))
            picture->setPosition({centre.x + day.x, centre.y + kDaysY});
        addText(this, langText(day.caption), 30, kGold, {centre.x + day.x, centre.y + kCaptionsY});
        // Every day shows its picture and caption; what follows is for the due day alone.
        if (day.pack != due) continue;
        const int pack = day.pack;
        // The pack id doubles as the tag by which giftTaken finds this button.
        engine::MenuItem* const claim =
            menu_->addChild(MutiLangUtil::getControlButton(langText("GIFT_REWARDS"), FONT_A, 11, kGold, engine::kBlack,
                                                           "button_1_140_90.png", "button_2_140_90.png",
                                                           "button_3_140_90.png", [this, pack] { showGetGift(pack); }),
                            0, pack);
        if (!claim) continue;
        claim->setPosition({centre.x + day.x, centre.y + kClaimY});
        claim->setEnabled(user->getLoginGift() != 1);
    }
    driveByHand(menu_);
    return true;
}

void LoginGift::showGetGift(int packId) {
    // create makes a bare dialog; createLayer must follow to fill it. Being a child of this window
    // matters, since giftLogin_back reaches the window through parent().
    GetGift* const dialog = addChild(GetGift::create(), 10);
    dialog->createLayer(packId);
}

void LoginGift::giftTaken(int packId) {
    if (auto* const claim = menu_->childByTag<engine::MenuItem>(packId)) claim->setEnabled(false);
}

void LoginGift::close() {
    removeFromParent();
}

GetGift::GetGift() : ModalLayer({.priority = TouchPriority::kForm}) {}

// Builds the whole dialog, so it runs once per instance: a second call would add everything again
// on top.
void GetGift::createLayer(int packId) {
    packId_ = packId;
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("get_gift_bg.png"))) back->setPosition(centre);
    addText(this, langText("GIFT_RECEIVE_REWARDS"), 30, kGold, centre + kDialogTitleAt);
    engine::Menu* const menu = addChild(engine::Menu::create(), 3);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); })))
        closer->setPosition(centre + kDialogCloseAt);
    if (engine::MenuItem* const ok = menu->addChild(
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, 16, kOkColour, engine::kBlack,
                                           "button_1_178_84.png", "button_2_178_84.png", [this] { toGetGift(); })))
        ok->setPosition(centre + kDialogOkAt);
    driveByHand(menu);

    int shown = 0;
    // At most four items are shown, and further ones are left out of the view. A box that cannot
    // be made does not use up a place.
    for (const DBItemGift* content : WorldData::getWorld_itemGift(packId)) {
        if (shown == kMostContents) break;
        engine::Sprite* const box = addChild(engine::Sprite::create("get_gift_item_bg.png"), 1);
        if (!box) continue;
        box->setPosition(centre + kContentsAt[shown++]);
        if (engine::Sprite* const icon = box->addChild(getEqSprite(content->gift_id))) {
            icon->setScale(0.8f);
            icon->setPosition({50, box->height() / 2});
        }
        // An item missing from the table leaves an empty name beside its icon.
        const Item* item = WorldData::getWorld_item(content->gift_id);
        engine::Label* const name = box->addChild(engine::Label::create(
            item ? item->name : std::string(), 24, {150, 60}, engine::HAlign::Left, engine::VAlign::Center));
        name->setColor(engine::kBlack);
        // The name's box is 150 wide, so its middle at 175 puts its left edge at 100, to the right
        // of the icon's centre at 50.
        name->setPosition({100 + 75, box->height() / 2});
    }
}

void GetGift::toGetGift() {
    if (request_.pending()) return;
    addChild(Progress::create(), 20, SharedTag::kBusyOverlay);
    // The request names no pack: which one is granted is up to the server, and packId_ serves only
    // to find the button afterwards.
    request_.send(HttpServer::Hall, "/hall/getGiftLogin.do", {},
                  [this](const HttpPostJsonObject& reply) { giftLogin_back(reply); }, {.timeout = kReplyTimeout});
}

void GetGift::giftLogin_back(const HttpPostJsonObject& reply) {
    removeChildByTag(SharedTag::kBusyOverlay);
    const int code = reply.get_msg();
    if (code != status::kOk) {
        // The dialog stays open after a refusal, so OK can be pressed again.
        showClaimError(this, code, kNoticeZ);
        return;
    }
    // The same 1 that LoginGift::init tests, so a window opened later shows its button grey.
    user->setLoginGift(1);
    engine::notify("HallMenu::removeLoginGiftAction");
    saveUserInfo(reply.get_data());
    if (auto* const window = dynamic_cast<LoginGift*>(parent())) {
        window->giftTaken(packId_);
        // The notice hangs on the window because this dialog is removed just below and would take
        // it along.
        DialogUtils::showPopArticle(window, status::kGiftsReceived, kNoticeZ, kNoticeZ);
    }
    // Last, since members must not be used after the dialog has left its parent.
    removeFromParent();
}

void GetGift::close() {
    removeFromParent();
}
