/*
 * Shows the friends window, whose three tabs share one FriendList that is refilled from the maps
 * in `user`. The friends tab fills at once from the record; the online and fans tabs send a
 * request through ChatSocket and change only when a notification, observed from onEnter() on,
 * reports the answer. FriendList draws from its own sorted copy, so a change to the maps appears
 * only after setUserList() or reloadList(). Tapping a row opens a FriendBtLayer, whose callback
 * triggers that reload.
 */
#include "friend/FriendLayer.h"

#include "chat/ChatSocket.h"
#include "chat/SystemAnnouncement.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "friend/AddFriendLayer.h"
#include "friend/FriendBtLayer.h"
#include "protocol/Format.h"

namespace {

constexpr float kOverlaySeconds = 30;
constexpr engine::Vec2 kBackAt{286, 3};
constexpr engine::Vec2 kTitleAt{230, 275};
constexpr engine::Vec2 kCloseAt{443, 278};
constexpr engine::Vec2 kAddAt{285, -265};
constexpr engine::Vec2 kListAt{110, -220};
constexpr float kTabsY = 210;
constexpr engine::Vec2 kNewFanAt{100, 45};
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Size kListSize{350, 390};
constexpr engine::Size kCellSize{350, 86};
constexpr engine::Color kOffline{100, 100, 100};
constexpr engine::Color kLevelColour{255, 214, 65};
constexpr engine::Color kPowerColour{0, 255, 6};
constexpr float kPopupX = 180;
constexpr float kPopupDrop = 80;
// Over the list, under the window's notices (z 10), which tell why an addition was refused.
constexpr int kAddDialogZ = 5;

// The mode also serves as the button's tag in the menu, which is how selectTab() and the new-fan
// film find their button. x counts from the centre of the screen.
struct Tab {
    int mode;
    const char* key;
    float x;
};
constexpr Tab kTabs[] = {{FriendList::kFriends, "FRIEND_ITEN_MYFRIEND", 170},
                         {FriendList::kOnline, "FRIEND_ITEN_ONLINE", 285},
                         {FriendList::kFans, "FRIEND_ITEN_FENSI", 400}};

// Each mode other than online and fans falls through to the friends' map.
const std::map<int, UserFriend>& entriesOf(int mode) {
    switch (mode) {
        case FriendList::kOnline: return user->onlineMap;
        case FriendList::kFans: return user->fansMap;
    }
    return user->friendMap;
}

engine::Label* rowText(engine::Node* parent, const std::string& text, engine::Size box, engine::Color colour,
                       engine::Vec2 at) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, 25, box, engine::HAlign::Center, engine::VAlign::Center));
    label->setColor(colour);
    label->setMaxWidth(box.width);
    label->setPosition(at);
    return label;
}

}  // namespace

FriendList::FriendList()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

// The table counts and draws shown_, never the map itself, so rows and indices stay in step until
// the next setUserList().
bool FriendList::init() {
    table_ = addChild(
        engine::TableView::create(kListSize, {.cellSize = kCellSize,
                                              .count = [this] { return static_cast<int>(shown_.size()); },
                                              .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                                              .tapped = [this](engine::Node&, int index) { openActions(index); }}));
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    return true;
}

// The point is kept before the base class handles the touch, because openActions() places the
// popup by it. A touch that the list takes also closes the popup of an earlier row.
bool FriendList::onTouchBegan(const engine::Touch& touch) {
    engine::log("[FriendList::onTouchBegan]");
    touchPoint_ = toLocal(touch.location);
    const bool took = ModalLayer::onTouchBegan(touch);
    if (took && table_) removeChildByTag(kPopupTag);
    return took;
}

// Online players are put in at the front and the rest at the back, which reverses the online ones.
// With ids 3 and 7 online and 5 and 9 offline, the list grows as 3; 3 5; 7 3 5; 7 3 5 9. The mode
// is remembered for reloadList().
void FriendList::setUserList(const std::map<int, UserFriend>& entries, int mode) {
    mode_ = mode;
    shown_.clear();
    for (const auto& [id, entry] : entries) {
        if (entry.online) {
            shown_.insert(shown_.begin(), entry);
        } else {
            shown_.push_back(entry);
        }
    }
    if (table_) table_->reload();
}

// Called from the popup after an addition, a deletion or a fetched card. It rereads the map of the
// list on display now, which need not be the one the popup was opened from.
void FriendList::reloadList() {
    setUserList(entriesOf(mode_), mode_);
}

void FriendList::fillCell(engine::Node& cell, int index) {
    const UserFriend& entry = shown_.at(static_cast<std::size_t>(index));
    engine::Sprite* const row = cell.addChild(engine::Sprite::create("friend_list.png"), 0, 10);
    if (!row) return;
    row->setPosition({kCellSize.width / 2, kCellSize.height / 2});
    // The picture's name is built from the entry, so a value of 12 loads eqs12.png. If the sprite
    // cannot be made, the row still gets its three texts.
    if (engine::Sprite* const icon = row->addChild(engine::Sprite::create(formatText("eqs%d.png", entry.w)))) {
        icon->setPosition({45, 45});
        icon->setScale(0.7f);
        if (!entry.online) icon->setColor(kOffline);
    }
    rowText(row, entry.name, {230, 30}, engine::kBlack, {215, 60});
    rowText(row, formatText("LV:%d", entry.l), {95, 30}, kLevelColour, {145, 20});
    rowText(row, formatText("%s%d", langText("UPGRADE_POWER"), entry.xp), {200, 30}, kPowerColour, {270, 20});
}

void FriendList::openActions(int index) {
    if (index < 0 || index >= static_cast<int>(shown_.size())) return;
    removeChildByTag(kPopupTag);
    const UserFriend entry = shown_[static_cast<std::size_t>(index)];
    // Passing this list as the parent makes FriendBtLayer::window() arrive at the FriendLayer,
    // where the messages and the card belong. The callback holds the list weakly, as a reply may
    // come after the window has closed.
    FriendBtLayer* const popup =
        FriendBtLayer::create(mode_, touchPoint_, entry.fid, entry.name, this, [self = engine::Weak<FriendList>(this)] {
            if (self) self->reloadList();
        });
    addChild(popup, 5, kPopupTag);
    // The popup keeps a fixed x and hangs 80 below the touch. For a touch at y 200 its origin is
    // at 120 and its buttons, at 23, 69 and 115, come to 143, 189 and 235, so the middle one lies
    // close to the finger.
    popup->setPosition({kPopupX, touchPoint_.y - kPopupDrop});
}

FriendLayer::FriendLayer() : ModalLayer({.priority = TouchPriority::kForm}) {}
FriendLayer::~FriendLayer() = default;

bool FriendLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("friend_bg.png")))
        back->setPosition(centre + kBackAt);
    engine::Label* const title = addChild(engine::Label::create(langText("FRIEND_TITLE"), 30), 1);
    title->setColor(kTitleColour);
    title->setOutline(2, engine::kBlack);
    title->setPosition(centre + kTitleAt);

    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const close =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { removeFromParent(); }))) {
        close->setScale(0.6f);
        close->setPosition(centre + kCloseAt);
    }
    if (engine::MenuItem* const add =
            menu_->addChild(engine::MenuItem::create("friend_bt_1.png", "friend_bt_2.png", [this] { addFriend(); }))) {
        add->setPosition(centre + kAddAt);
    }
    for (const Tab& tab : kTabs) {
        const int mode = tab.mode;
        engine::MenuItem* const button = menu_->addChild(
            MutiLangUtil::getControlButton(langText(tab.key), FONT_A, 10, engine::kWhite, engine::kBlack,
                                           "button_1_120_80.png", "button_2_120_80.png", "button_2_120_80.png",
                                           [this, mode] {
                                               if (mode == FriendList::kFriends) showFriends();
                                               if (mode == FriendList::kOnline) onLine();
                                               if (mode == FriendList::kFans) fenSi();
                                           }),
            0, mode);
        if (button) button->setPosition({centre.x + tab.x, centre.y + kTabsY});
    }
    // Must follow the loop above, since selectTab() finds the buttons by their tags.
    selectTab(FriendList::kFriends);
    // The film is a child of the fans button and moves with it. The pointer is kept so that
    // returnFenSi() can take it off once the fans have been seen.
    if (beNewFriend) {
        if (engine::MenuItem* const fans = menu_->childByTag<engine::MenuItem>(FriendList::kFans)) {
            if (ScmlPlayer* const film = ScmlPlayer::create("friend_new.scml")) {
                film->setPosition(kNewFanAt);
                newFanFilm_ = fans->addChild(film, 3);
            }
        }
    }
    driveByHand(menu_);

    // Above the tabs, so that a row's actions are never hidden under them.
    list_ = addChild(FriendList::create(), 3);
    list_->setPosition(centre + kListAt);
    // The friends already in the record are drawn straight away, so the list is not blank while
    // the request below is under way.
    list_->setUserList(user->friendMap, FriendList::kFriends);
    showProgress();
    ChatSocket::sendOnlineFriend();
    return true;
}

void FriendLayer::onEnter() {
    ModalLayer::onEnter();
    observe("FriendLayer::myFriend", [this] { myFriend(); });
    observe("FriendLayer::returnOnlineList", [this] { returnOnlineList(); });
    observe("FriendLayer::returnFenSi", [this] { returnFenSi(); });
}

void FriendLayer::onExit() {
    stopObservingAll();
}

// The current tab's button is disabled, which marks it and also keeps it from being pressed again;
// the other two are enabled.
void FriendLayer::selectTab(int mode) {
    for (const Tab& tab : kTabs) {
        if (auto* const button = menu_->childByTag<engine::MenuItem>(tab.mode)) button->setEnabled(tab.mode != mode);
    }
}

// Clearing first keeps a single overlay when requests follow each other. After 30 s without an
// answer only the overlay goes: the observers remain, so a late answer still fills the list.
void FriendLayer::showProgress() {
    removeProgress();
    addChild(Progress::create(), 10, SharedTag::kBusyOverlay);
    scheduleOnce("FriendLayer::removeProgress", kOverlaySeconds, [this] { removeProgress(); });
}

void FriendLayer::removeProgress() {
    removeChildByTag(SharedTag::kBusyOverlay);
}

void FriendLayer::myFriend() {
    removeProgress();
    selectTab(FriendList::kFriends);
    list_->setUserList(user->friendMap, FriendList::kFriends);
}

// The tab changes here and not at the press, so the buttons and the rows switch together. Storing
// the online mode in the list also makes a later reloadList() read onlineMap.
void FriendLayer::returnOnlineList() {
    selectTab(FriendList::kOnline);
    list_->setUserList(user->onlineMap, FriendList::kOnline);
    removeProgress();
}

// Seeing the fans clears the mark, so the next window opens without the film. The pointer is set
// to null because this handler can run again after the film has been removed.
void FriendLayer::returnFenSi() {
    beNewFriend = false;
    if (newFanFilm_) newFanFilm_->removeFromParent();
    newFanFilm_ = nullptr;
    selectTab(FriendList::kFans);
    list_->setUserList(user->fansMap, FriendList::kFans);
    removeProgress();
}

// Needs no request and no overlay, unlike the other two tabs, because the record already holds the
// friends.
void FriendLayer::showFriends() {
    selectTab(FriendList::kFriends);
    list_->setUserList(user->friendMap, FriendList::kFriends);
}

// Only asks: without an answer the window keeps the tab and rows it had.
void FriendLayer::onLine() {
    showProgress();
    ChatSocket::sendOnlinePlayer();
}

// The new-fan mark and its film stay until the answer reaches returnFenSi(), so a request without
// a reply leaves them in place.
void FriendLayer::fenSi() {
    showProgress();
    ChatSocket::sendFenSi();
}

void FriendLayer::addFriend() {
    addChild(AddFriendLayer::create(), kAddDialogZ);
}
