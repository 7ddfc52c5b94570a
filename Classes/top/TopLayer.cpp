/*
 * Builds the rankings window and redraws its player panel when another player is chosen. Pressing
 * a tab changes the captions and passes the tab's list id to the list, which reads or downloads
 * its rows and then calls showRole with the leader; a tapped row comes back the same way. showRole
 * draws the player's card at once if the cache has it, and otherwise asks the server and draws it
 * when the reply arrives. That path shares two values: the chosen position decides the medal, and
 * the chosen uid is what the profile button looks up.
 */
#include "top/TopLayer.h"

#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/RoleViewSprite.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "friend/RoleInfo.h"
#include "friend/RoleTips.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "top/TopListLayer.h"

namespace {

constexpr int kShadeOpacity = 200;
constexpr int kListTag = 200;
constexpr int kPortraitTag = 100;
constexpr int kLevelTag = 201;
constexpr int kMedalTag = 202;
constexpr int kDialogZ = 50;
constexpr int kDialogTag = 50;
constexpr float kSpinnerSeconds = 30;
constexpr float kReplyDelay = 0.1f;
constexpr engine::Size kTableSize{440, 300};
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Color kCaptionColour{255, 246, 223};
constexpr engine::Color kPowerColour{2, 19, 30};
constexpr engine::Color kPowerCaptionColour{124, 69, 214};
constexpr float kNameSize = 28;
// The room on the plate beside the level badge; a longer name is cut there.
constexpr float kNameWidth = 180;
// The title plate's face, which a long translation of the title must not overrun.
constexpr float kTitleRoom = 196;
// Shown as the player's own place when user->rankMap has no entry for the list.
constexpr const char* kNoPlace = "999+";

// Offsets from the visible centre: the player panel on the left, the list on the right.
constexpr engine::Vec2 kTitleAt{0, 262};
constexpr engine::Vec2 kCloseAt{420, 258};
constexpr engine::Vec2 kTableOrigin{-40, -205};
constexpr float kTabsY = 172;
constexpr float kFirstTabX = -48;
constexpr float kTabStep = 112;
constexpr float kHeadersY = 118;
constexpr float kFooterY = -238;
constexpr engine::Vec2 kPortraitAt{-258, 40};
constexpr engine::Vec2 kNamePlateAt{-258, -92};
constexpr engine::Vec2 kLevelBadgeAt{-348, -92};
constexpr engine::Vec2 kPowerCaptionAt{-300, -140};
constexpr engine::Vec2 kPowerAt{-210, -140};
constexpr engine::Vec2 kProfileAt{-258, -200};
constexpr engine::Vec2 kMedalAt{-350, 150};

struct Tab {
    int tag;
    int listId;
    const char* header;
    const char* ownCaption;
};
// init opens the first entry but writes the header TOP_SCORES and the caption TOP_MY_SCORES
// itself, so a new first entry needs those two texts changed as well. List ids do not follow the
// tags: tag 102 opens list 1.
constexpr Tab kTabs[] = {
    {101, 4, "TOP_SCORES", "TOP_MY_SCORES"},
    {102, 1, "TOP_POWER", "TOP_MY_POWER"},
    {103, 2, "TOP_LEVEL", "TOP_MY_LEVEL"},
    {104, 3, "TOP_WEALTH", "TOP_MY_WEALTH"},
};

// The value comes from the local user data and not from the ranking rows, so it can be shown while
// a list is still downloading. A list id added to kTabs needs a case here, or its own value reads
// 0.
int ownValue(int listId) {
    switch (listId) {
        case 1: return user->getXp();
        case 2: return user->getLevel();
        case 3: return user->getMoney1();
        case 4: return user->getScores();
    }
    return 0;
}

}  // namespace

TopLayer::TopLayer() : ModalLayer({.priority = TouchPriority::kForm}) {}
TopLayer::~TopLayer() = default;

bool TopLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    // The negative z orders keep the shade below the background and both below the panel picture,
    // which is added at the default order.
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -2);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg"), -1))
        back->setPosition(centre);
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("top_panel_960.png"))) panel->setPosition(centre);

    engine::Label* const title = addChild(engine::Label::create(langText("TOP_TOP"), 30));
    title->setColor(kTitleColour);
    title->setOutline(2, engine::kBlack);
    title->setMaxWidth(kTitleRoom);
    title->setPosition(centre + kTitleAt);

    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const close =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { closeWin(); }))) {
        close->setScale(0.9f);
        close->setPosition(centre + kCloseAt);
    }
    if (engine::MenuItem* const profile =
            menu_->addChild(engine::MenuItem::create("cat_info_1.png", "cat_info_2.png", [this] { showRoleTips(); }))) {
        profile->setPosition(centre + kProfileAt);
    }
    float x = kFirstTabX;
    // The step is added after a button is placed, so the tabs stand at -48, 64, 176 and 288 from
    // the centre, and a button that could not be made leaves no gap.
    for (const Tab& tab : kTabs) {
        engine::MenuItem* const button =
            menu_->addChild(MutiLangUtil::getControlButton(langText(tab.header), FONT_A, 11, engine::kWhite,
                                                           engine::kBlack, "button_1_120_80.png", "button_2_120_80.png",
                                                           "button_2_120_80.png", nullptr),
                            0, tab.tag);
        if (!button) continue;
        button->setCallback([this, button] { showItem(button); });
        button->setPosition({centre.x + x, centre.y + kTabsY});
        // The open tab is the disabled one, so it cannot be pressed again; init starts with the
        // first tab in that state and showItem moves it on.
        button->setEnabled(tab.tag != kTabs[0].tag);
        x += kTabStep;
    }
    driveByHand(menu_);

    // The captions are measured from the table's left edge to stand over the cell columns: 40 and
    // 370 are the x of the place and the value in a cell, and 218 is half the cell width of 436,
    // where the name is centred.
    const float tableLeft = centre.x + kTableOrigin.x;
    const auto caption = [&](const std::string& text, engine::Vec2 at, engine::Color tint = kCaptionColour) {
        engine::Label* const label = addChild(engine::Label::create(text, 22));
        label->setColor(tint);
        label->setOutline(2, engine::kBlack);
        label->setPosition(at);
        return label;
    };
    caption(langText("T_RANKING"), {tableLeft + 40, centre.y + kHeadersY});
    caption(langText("T_NICKNAME"), {tableLeft + 218, centre.y + kHeadersY});
    header_ = caption(langText("TOP_SCORES"), {tableLeft + 370, centre.y + kHeadersY});
    caption(langText("T_MY_RANKING"), {tableLeft + 60, centre.y + kFooterY});
    ownPosition_ = caption("", {tableLeft + 160, centre.y + kFooterY}, kTitleColour);
    ownCaption_ = caption(langText("TOP_MY_SCORES"), {tableLeft + 280, centre.y + kFooterY});
    ownValue_ = caption("", {tableLeft + 390, centre.y + kFooterY}, kTitleColour);

    panel_ = addChild(engine::Node::create(), 1);
    if (engine::Sprite* const plate = panel_->addChild(engine::Sprite::create("name_bg.png")))
        plate->setPosition(centre + kNamePlateAt);
    if (engine::Sprite* const badge = panel_->addChild(engine::Sprite::create("level_bg.png"), 1))
        badge->setPosition(centre + kLevelBadgeAt);
    nickname_ = panel_->addChild(engine::Label::create("", kNameSize), 2);
    nickname_->setColor(engine::kBlack);
    // Moved 18 to the right of the plate's centre, away from the level badge that covers the left
    // end.
    nickname_->setPosition(centre + kNamePlateAt + engine::Vec2{18, 0});
    engine::Label* const powerCaption = panel_->addChild(engine::Label::create(langText("TOP_POWER"), 22), 2);
    powerCaption->setColor(kPowerCaptionColour);
    powerCaption->setMaxWidth(110);
    powerCaption->setPosition(centre + kPowerCaptionAt);
    power_ = panel_->addChild(engine::Label::create("", 26), 2);
    power_->setColor(kPowerColour);
    power_->setPosition(centre + kPowerAt);

    // The list is made last because showing its leader writes to panel_, nickname_ and power_,
    // which must exist by then.
    list_ = addChild(TopListLayer::create(), 1, kListTag);
    list_->setPosition(centre + kTableOrigin);
    const Tab& first = kTabs[0];
    ownPosition_->setText(user->rankMap.contains(first.listId) ? formatText("%d", user->rankMap.at(first.listId))
                                                               : kNoPlace);
    ownValue_->setText(formatText("%d", ownValue(first.listId)));
    // If the rows came from the cache, row(1) is there now. If a download was started there is no
    // row yet, and the list selects the leader itself once the reply is stored.
    list_->reload(first.listId, kTableSize.width, kTableSize.height);
    // The lobby tags the window only once it is made, so the list could not select its leader itself.
    if (const DBTop* leader = list_->row(1)) showRole(1, leader->uid);
    return true;
}

void TopLayer::showItem(engine::Node* sender) {
    startMusic(Sound::kClick);
    const Tab* pressed = nullptr;
    for (const Tab& tab : kTabs) {
        if (sender && sender->tag() == tab.tag) pressed = &tab;
    }
    // A null sender or an unknown tag ends here, before the open tab or its captions are touched.
    if (!pressed) return;
    for (const Tab& tab : kTabs) {
        // pressed points into kTabs, so comparing addresses is enough to find the one tab to
        // disable; the others become pressable again.
        if (auto* const button = menu_->childByTag<engine::MenuItem>(tab.tag)) button->setEnabled(&tab != pressed);
    }
    header_->setText(langText(pressed->header));
    ownCaption_->setText(langText(pressed->ownCaption));
    // With cached rows this call runs showRole for the leader before it returns. With a download
    // the panel keeps the earlier player until the reply.
    list_->reload(pressed->listId, kTableSize.width, kTableSize.height);
    // showRole sets this too, but it is not called here while the list is downloading or when it
    // is empty.
    selectedPosition_ = 1;
    ownValue_->setText(formatText("%d", ownValue(pressed->listId)));
    const auto place = user->rankMap.find(pressed->listId);
    ownPosition_->setText(place == user->rankMap.end() ? std::string(kNoPlace) : formatText("%d", place->second));
}

void TopLayer::showRole(int position, int uid) {
    // Stored before the card is looked up, because drawing the card reads it for the medal, and
    // that may happen only when a reply arrives, which does not carry the position.
    selectedPosition_ = position;
    if (const RoleInfo* card = findRoleInfo(uid)) {
        selectedUid_ = uid;
        showRole(*card);
        return;
    }
    // selectedUid_ stays on the earlier player until the reply, so the profile button keeps
    // opening a card that is already known.
    getRoleInfo(uid);
}

void TopLayer::getRoleInfo(int uid) {
    // Clearing the tag first keeps repeated requests from stacking spinners. The list puts its
    // download spinner on this same window under the same tag.
    removeChildByTag(SharedTag::kBusyOverlay);
    addChild(Progress::create(), 10, SharedTag::kBusyOverlay);
    // The reply and a late reply go through the same handler, so a card that arrives after the 30
    // seconds is stored and drawn like one in time.
    cardRequest_.send(HttpServer::Hall, "/hall/getUserInfo.do", {{"buid", uid}},
                      [this](const HttpPostJsonObject& reply) { goRoleTips(reply); },
                      {.timeout = kSpinnerSeconds,
                       .delay = kReplyDelay,
                       .onLateReply = [this](const HttpPostJsonObject& reply) { goRoleTips(reply); }});
}

void TopLayer::goRoleTips(const HttpPostJsonObject& reply) {
    removeChildByTag(SharedTag::kBusyOverlay);
    // The time-out only takes the spinner away; a later reply still fills the panel.
    if (reply.get_msg() == status::kTimeout) return;
    if (reply.get_msg() != status::kOk) {
        // No player counts as selected after a failed request; the error dialog is shown over the
        // window.
        selectedUid_ = 0;
        DialogUtils::showErrorDialog(this, reply.get_msg(), kDialogZ, kDialogTag);
        return;
    }
    // The card is stored first and then drawn from the cache's copy. The uid is taken from the
    // card itself, so the selection matches what is drawn.
    const RoleInfo& card = saveRoleInfo(reply.get_data());
    selectedUid_ = card.uid;
    showRole(card);
}

// Redraws the panel from the card and selectedPosition_, so the position must be set first. The
// portrait, level and medal are removed by tag and made anew, while the name and power labels are
// kept and get new text.
void TopLayer::showRole(const RoleInfo& card) {
    const engine::Vec2 centre = VisibleRect::center();
    panel_->removeChildByTag(kPortraitTag);
    if (RoleViewSprite* const figure =
            panel_->addChild(RoleViewSprite::initRoleSprite(card.sex, card.weapon, card.hair, card.face, card.coat,
                                                            card.shoe, card.other1, card.other2, card.other3),
                             1, kPortraitTag)) {
        figure->setPosition(centre + kPortraitAt);
    }
    nickname_->setText(StringUtils::getShortestString(card.nickname, kNameSize, kNameWidth));
    panel_->removeChildByTag(kLevelTag);
    engine::Label* const level =
        panel_->addChild(engine::Label::create(formatText("%d", card.level), 30), 3, kLevelTag);
    level->setColor(engine::kBlack);
    // A level of two or more digits is moved 2 to the left: level 9 is centred at -348, level 12
    // at -350.
    level->setPosition(centre + kLevelBadgeAt - engine::Vec2{card.level >= 10 ? 2.0f : 0.0f, 0});
    // Removed whatever the new position is; otherwise going from place 1 to place 4 would leave
    // the first medal standing.
    panel_->removeChildByTag(kMedalTag);
    const char* const medals[] = {"fir_icon.png", "sec_icon.png", "thr_icon.png"};
    // Positions start at 1 and the array at 0, so place 2 takes medals[1]. The range check also
    // guards the index.
    if (selectedPosition_ >= 1 && selectedPosition_ <= 3) {
        if (engine::Sprite* const medal =
                panel_->addChild(engine::Sprite::create(medals[selectedPosition_ - 1]), 3, kMedalTag))
            medal->setPosition(centre + kMedalAt);
    }
    power_->setText(formatText("%d", card.power));
}

void TopLayer::closeWin() {
    startMusic(Sound::kClick);
    // Kept as the last statement, since the window may no longer exist once its parent lets go of
    // it.
    removeFromParent();
}

void TopLayer::showRoleTips() {
    startMusic(Sound::kClick);
    // The card is looked up again by uid at each press instead of being held as a pointer. If none
    // is found, the press only makes the click sound.
    const RoleInfo* card = findRoleInfo(selectedUid_);
    if (!card) return;
    RoleTips* const tips = addChild(RoleTips::create(), 20);
    tips->initRoleTips(*card);
}
