/*
 * Builds the notice window, whose three tabs show the activities, the help pages and a field for
 * gift codes. Only one tab's content exists at a time: selectTab removes the old layer by its tag,
 * and the tab's handler then adds a new one under its own tag. The help pages are laid out from
 * the language texts, the activity tab loads its own data, and the gift tab sends its code and
 * waits under a busy overlay. The window's owner is handed to the activity tab, which puts its
 * spinner and messages there.
 */
#include "notice/NoticeLayer.h"

#include "notice/ActivityScrollView.h"

#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "socket/Channel.h"
#include "socket/ErrorLogin.h"
#include "socket/ServerAddress.h"

namespace {

constexpr int kShadeOpacity = 100;
constexpr int kGiftPriority = -131;
constexpr float kReplyDelay = 0.1f;
constexpr float kOverlaySeconds = 30;
constexpr int kNoticeZ = 50;
constexpr engine::Size kViewSize{740, 430};
constexpr float kTallContent = 3050;
constexpr float kContent = 2600;
constexpr float kTitleGap = 60;
constexpr float kBodyGap = 40;
// Bodies stand 10 points right of the titles; this keeps their right edge inside the view.
constexpr float kBodyInset = 20;
constexpr float kBytesPerBlock = 60;
constexpr float kBlockHeight = 60;
constexpr engine::Color kTitleColour{207, 30, 53};
constexpr engine::Color kTabColour{255, 214, 65};
constexpr engine::Color kCodeColour{255, 246, 0};
// Half the view's width, 740 / 2, to the left, so the view stands centred across the window.
constexpr engine::Vec2 kViewAt{-370, -245};
// The activity view is 742 wide, hence 371 instead of 370.
constexpr engine::Vec2 kActivityViewAt{-371, -236};
constexpr float kTabsAbove = 0;
constexpr engine::Vec2 kGiftPanelAt{0, 20};
constexpr engine::Vec2 kGiftTextAt{0, 120};
constexpr engine::Vec2 kGiftOkAt{0, -110};

}  // namespace

// The height is chosen by channel and not summed from the texts, so longer help texts need larger
// constants.
float NoticeScrollView::contentHeight(int channel) {
    return channel == 3 || channel == 13 || channel == 14 ? kTallContent : kContent;
}

float NoticeScrollView::bodyHeight(const std::string& body) {
    // Counts bytes, not characters, and whole blocks only: 150 bytes are 2.5 blocks, cut to 2, so
    // 120 points.
    return kBlockHeight * static_cast<float>(static_cast<int>(body.size() / kBytesPerBlock));
}

NoticeScrollView::NoticeScrollView()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

// Collects the texts first, then stacks titles and bodies downwards from the content's top edge.
bool NoticeScrollView::init() {
    for (int page = 1; page <= kPages; ++page) {
        const std::string key = formatText("NOTICE_ACTTIVITY%d", page);
        // The body's key is the title's key with a 1 added: page 2 reads NOTICE_ACTTIVITY2 and
        // NOTICE_ACTTIVITY21.
        pages_[page] = NoticeItem{langText(key), {{1, langText(key + "1")}}};
    }
    const float height = contentHeight(channel_id);
    view_ = addChild(engine::ScrollView::create(kViewSize, engine::Direction::Vertical));
    view_->setTouchPriority(std::nullopt);
    view_->setContentSize({kViewSize.width, height});
    engine::Node* const content = view_->container();
    // The lower edge of what is placed so far. From 2600 the first title stands at 2540 and its
    // body starts at 2500; a body 120 high is centred at 2440 and leaves 2380 for the next page.
    float bottom = height;
    for (const auto& [number, page] : pages_) {
        const float titleY = bottom - kTitleGap;
        engine::Label* const title = content->addChild(
            engine::Label::create(page.title, 30, {kViewSize.width, 40}, engine::HAlign::Left, engine::VAlign::Center));
        title->setColor(kTitleColour);
        title->setPosition({kViewSize.width / 2, titleY});
        // The loop above gives each page a body under 1, so at finds it.
        const std::string& body = page.bodies.at(1);
        const float bodyHigh = bodyHeight(body);
        engine::Label* const text = content->addChild(engine::Label::create(
            body, 30, {kViewSize.width - kBodyInset, bodyHigh}, engine::HAlign::Left, engine::VAlign::Top));
        text->setColor(engine::kBlack);
        const float bodyTop = titleY - kBodyGap;
        text->setPosition({kViewSize.width / 2 + 10, bodyTop - bodyHigh / 2});
        bottom = bodyTop - bodyHigh;
    }
    // Opens at the top: 430 - 2600 = -2170 moves the content down until its upper edge meets the
    // view's.
    view_->setOffset({0, kViewSize.height - height});
    driveByHand(view_);
    return true;
}

NoticeGiftLayer::NoticeGiftLayer() : ModalLayer({.priority = kGiftPriority, .blocksBelow = false}) {}

// The input field hangs on its frame picture; without that picture field_ stays null, so the other
// methods test it.
bool NoticeGiftLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("notice_gift_bg.png")))
        panel->setPosition(centre + kGiftPanelAt);
    if (engine::Sprite* const frame = addChild(engine::Sprite::create("gift_input.png"), 1)) {
        frame->setPosition(centre + kGiftPanelAt);
        field_ = frame->addChild(TextFieldWrapper::textFieldWithPlaceHolder(langText("NOTICE_GIFT_TXT").c_str(), FONT_A,
                                                                            20, frame->bounds()));
        field_->setLimitLength(kLongestCode);
        field_->setTextColor(kCodeColour);
        field_->setCursorSpriteColor(kCodeColour);
    }
    engine::Label* const hint = addChild(engine::Label::create(langText("NOTICE_GIFT_TXT"), 48, {600, 56},
                                                               engine::HAlign::Center, engine::VAlign::Center),
                                         1);
    hint->setColor({255, 0, 0});
    hint->setOutline(2, engine::kWhite);
    hint->setPosition(centre + kGiftTextAt);
    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const ok = menu->addChild(MutiLangUtil::getControlButton(
            langText("NOTICE_GIFT_OK"), FONT_A, 14, kTabColour, engine::kBlack, "room_join_1.png", "room_join_2.png",
            "room_join_2.png", [this] { itemOkBack(); })))
        ok->setPosition(centre + kGiftOkAt);
    driveByHand(menu);
    return true;
}

// Leaving the tab or closing the window must not leave the keyboard open.
void NoticeGiftLayer::onExit() {
    if (field_) field_->closeIME();
}

bool NoticeGiftLayer::onTouchBegan(const engine::Touch& touch) {
    // Done before the layer's own handling, so a touch outside the field, on the button too,
    // closes the keyboard.
    if (field_) field_->isInTextField(touch) ? field_->openIME() : field_->closeIME();
    return ModalLayer::onTouchBegan(touch);
}

void NoticeGiftLayer::itemOkBack() {
    sendNoticeGift();
}

// Sends nothing for an empty code. The reply and a late reply after the time-out both go to
// getNoticeGift, so that method may run twice for one code.
void NoticeGiftLayer::sendNoticeGift() {
    const std::string code = field_ ? field_->getInputText() : std::string();
    if (code.empty()) return;
    // Takes away an overlay left by an earlier press, so that there is never more than one under
    // this tag.
    removeChildByTag(SharedTag::kBusyOverlay);
    addChild(Progress::create(), 20, SharedTag::kBusyOverlay);
    request_.send(HttpServer::Hall, "/hall/getCodeGift.do", {{"code", code}},
                  [this](const HttpPostJsonObject& reply) { getNoticeGift(reply); },
                  {.timeout = kOverlaySeconds,
                   .delay = kReplyDelay,
                   .onLateReply = [this](const HttpPostJsonObject& reply) { getNoticeGift(reply); }});
}

// Removes the overlay before looking at the code, since each outcome ends the waiting. Success
// updates the user before the message appears, a session error leads to the login scene, and other
// codes show their message.
void NoticeGiftLayer::getNoticeGift(const HttpPostJsonObject& reply) {
    removeChildByTag(SharedTag::kBusyOverlay);
    const int code = reply.get_msg();
    // The time-out only takes the spinner away: a reply that comes later is still shown.
    if (code == status::kTimeout) return;
    if (code == status::kOk) {
        saveUserInfo(reply.get_data());
        DialogUtils::showPopArticle(this, langText("ERROR_RECEIVE_GIFTS_SUCCEED"), kNoticeZ, kNoticeZ);
    } else if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            this, errorText(code), [] { ErrorLogin::jumpToLoginScene(); }, false, kNoticeZ, kNoticeZ);
    } else {
        DialogUtils::showPopArticle(this, code, kNoticeZ, kNoticeZ);
    }
}

NoticeLayer::NoticeLayer(engine::Node* owner) : ModalLayer({.priority = TouchPriority::kForm}), owner_(owner) {}

bool NoticeLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    engine::Sprite* const back = addChild(engine::Sprite::create("notice_bg2.png"));
    // Without the background picture only the shade is shown and menu_ stays null; no tab is
    // opened, because selectTab uses menu_ unchecked.
    if (!back) return true;
    back->setPosition(centre);
    menu_ = addChild(engine::Menu::create(), 5);
    // Puts the menu's origin at the background's lower left corner, from which the tabs and the
    // closing button are placed.
    menu_->setPosition({centre.x - back->width() / 2, centre.y - back->height() / 2});
    const std::tuple<int, const char*, void (NoticeLayer::*)()> tabs[] = {
        {kActivityTag, "NOTICE_ACTTIVITY", &NoticeLayer::activityBack},
        {kHelpTag, "NOTICE_HELP", &NoticeLayer::helpBack},
        {kGiftTag, "NOTICE_GIFT", &NoticeLayer::giftBack}};
    float x = 150;
    for (const auto& [tag, key, handler] : tabs) {
        // The lambda keeps its own copy of the method pointer, because the array of tabs ends with
        // init.
        const auto press = handler;
        if (engine::MenuItem* const tab =
                menu_->addChild(MutiLangUtil::getControlButton(
                                    langText(key), FONT_A, 12, kTabColour, engine::kBlack, "button_1_214_74.png",
                                    "button_2_214_74.png", "button_2_214_74.png", [this, press] { (this->*press)(); }),
                                0, tag)) {
            tab->setPosition({x, back->height() + kTabsAbove});
            // The tabs stand at 150, 380 and 610. The step is taken only for a button that was
            // made, so a missing one leaves no gap.
            x += 230;
        }
    }
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { closeBack(); })))
        closer->setPosition({back->width() - 20, back->height() - 20});
    driveByHand(menu_);
    // Comes last: selectTab needs the menu with its tabs to disable the one shown.
    activityBack();
    return true;
}

// A tag names both a button in menu_ and a content layer in this window; the two have different
// parents and do not clash. The chosen tab is disabled, so it cannot be pressed again while it is
// shown, and the content of all three is removed, so callers must add theirs afterwards.
void NoticeLayer::selectTab(int tag) {
    for (const int other : {kHelpTag, kActivityTag, kGiftTag}) {
        if (auto* const tab = menu_->childByTag<engine::MenuItem>(other)) tab->setEnabled(other != tag);
        removeChildByTag(other);
    }
}

void NoticeLayer::helpBack() {
    selectTab(kHelpTag);
    // The plain layer carries the tag that selectTab removes, and the pages go with it.
    engine::Node* const layer = addChild(engine::Layer::create(), 2, kHelpTag);
    NoticeScrollView* const pages = layer->addChild(NoticeScrollView::create());
    pages->setPosition(VisibleRect::center() + kViewAt);
}

void NoticeLayer::activityBack() {
    selectTab(kActivityTag);
    engine::Node* const layer = addChild(engine::Layer::create(), 2, kActivityTag);
    // The owner may be gone and the pointer null; the pages then show their messages on
    // themselves.
    ActivityScrollView* const pages = layer->addChild(ActivityScrollView::create(owner_.get()));
    pages->setPosition(VisibleRect::center() + kActivityViewAt);
}

// Loads the list for the simple ActivityList, under an overlay like the gift tab but without a
// handler for late replies.
void NoticeLayer::getActivityList() {
    removeChildByTag(SharedTag::kBusyOverlay);
    addChild(Progress::create(), 20, SharedTag::kBusyOverlay);
    listRequest_.send(HttpServer::Hall, GET_ACTIVITY, {},
                      [this](const HttpPostJsonObject& reply) { activityListOver(reply); },
                      {.timeout = kOverlaySeconds, .delay = kReplyDelay});
}

void NoticeLayer::activityListOver(const HttpPostJsonObject& reply) {
    removeChildByTag(SharedTag::kBusyOverlay);
    if (reply.get_msg() != status::kOk) return;
    // Cleared only after a good reply, so a failed one leaves the shared map as it was.
    ActivityMap.clear();
    int row = 0;
    for (const Json::Value& entry : reply.get_rows()) {
        const Json::Value& cell = json::getObject(entry, "cell");
        // Rows are numbered from 0 without gaps, as ActivityList looks them up by index. Each
        // entry keeps its fields in a nested "cell" object.
        ActivityMap[row++] = DBActivity{.id = json::getInt(cell, "id"),
                                        .times = json::getString(cell, "times"),
                                        .contents = json::getString(cell, "contents"),
                                        .names = json::getString(cell, "names"),
                                        .reward_content = json::getString(cell, "rewardContent")};
    }
    // The player may have changed tabs meanwhile; then only the map is updated and no list is
    // shown.
    if (engine::Node* const layer = childByTag(kActivityTag)) {
        ActivityList* const list = layer->addChild(ActivityList::create());
        list->setPosition(VisibleRect::center() + kActivityViewAt);
    }
}

void NoticeLayer::giftBack() {
    selectTab(kGiftTag);
    addChild(NoticeGiftLayer::create(), 2, kGiftTag);
}

void NoticeLayer::closeBack() {
    startMusic(Sound::kClick);
    // Must stay the last step, since the window may be destroyed by it.
    removeFromParent();
}
