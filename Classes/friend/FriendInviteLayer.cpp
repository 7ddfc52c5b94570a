/*
 * Lets the player pick from the friends in user->friendMap and hands the pick to callback_ as a
 * ChatSomeInfoEntity. FriendInviteLayer draws the frame, title and close button and owns an
 * InviteList, which holds the rows; a tap travels from InviteList::tapped() through chosen_ to
 * choose(). In invite mode the picker stays open and marks each friend it has reported. In whisper
 * mode the first pick closes it, and closing it without a pick is reported too.
 */
#include "friend/FriendInviteLayer.h"

#include "chat/ChatInfo.h"
#include "common/LangText.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace {

constexpr int kPickerPriority = -142;
constexpr int kShadeOpacity = 100;
constexpr engine::Vec2 kBackAt{8, 0};
constexpr engine::Vec2 kTitleAt{15, 175};
constexpr engine::Vec2 kInviteListAt{-220, -240};
constexpr engine::Vec2 kWhisperListAt{-220, -180};
constexpr engine::Vec2 kCloseAt{280, 225};
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Color kActionColour{255, 214, 65};
constexpr engine::Size kListSize{450, 380};
/// The whisper picker's list stands higher; it ends where the invite picker's does, under the title.
constexpr float kWhisperListHeight = 320;

// Used both for the table and for the touch test in onTouchBegan(), so the two cannot drift apart
// when a height changes.
engine::Size listSize(int mode) {
    return {kListSize.width, mode == FriendInviteLayer::kWhisper ? kWhisperListHeight : kListSize.height};
}
constexpr engine::Size kRowSize{450, 60};
constexpr float kActionLeft = 300;
constexpr float kActionRight = 445;
constexpr int kRowTag = 10;

// Row numbers follow the map's order, so the entry is found by stepping from its beginning. An
// index outside the map gives null, which fillCell() has to check.
const UserFriend* friendAt(int index) {
    if (index < 0 || index >= static_cast<int>(user->friendMap.size())) return nullptr;
    return &std::next(user->friendMap.begin(), index)->second;
}

}  // namespace

InviteList::InviteList(int mode, Chosen chosen)
    : ModalLayer({.priority = kPickerPriority, .blocksBelow = false, .clickSound = true, .forwardsMoves = true}),
      mode_(mode),
      chosen_(std::move(chosen)) {}

// The list keeps no copy of the friends: count and fill read the map whenever the table asks, so a
// map that changes size needs a table reload to match.
bool InviteList::init() {
    table_ = addChild(engine::TableView::create(
        listSize(mode_), {.cellSize = kRowSize,
                          .count = [] { return static_cast<int>(user->friendMap.size()); },
                          .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                          .tapped = [this](engine::Node& cell, int index) { tapped(cell, index); }}));
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    return true;
}

// tapped() learns only the cell and the index, so the column is judged here, before the base class
// passes the touch on. Rows are 450 wide: a touch at x 375, the middle of the action text, counts,
// while one at x 160 on the name picks nothing.
bool InviteList::onTouchBegan(const engine::Touch& touch) {
    engine::log("[InviteList::onTouchBegan]");
    const engine::Vec2 at = toLocal(touch.location);
    inActionColumn_ = at.x >= kActionLeft && at.x <= kActionRight && at.y >= 0 && at.y <= listSize(mode_).height;
    return ModalLayer::onTouchBegan(touch);
}

void InviteList::fillCell(engine::Node& cell, int index) {
    const UserFriend* entry = friendAt(index);
    engine::Sprite* const row = cell.addChild(engine::Sprite::create("friend_invite_bg.png"), 0, kRowTag);
    if (!row || !entry) return;
    row->setPosition({kRowSize.width / 2, kRowSize.height / 2});
    engine::Label* const name = row->addChild(
        engine::Label::create(entry->name, 25, {230, 30}, engine::HAlign::Center, engine::VAlign::Center));
    name->setColor(engine::kBlack);
    name->setMaxWidth(230);
    name->setPosition({160, 30});
    const char* key = mode_ == FriendInviteLayer::kWhisper ? "FRIEND_INVITED_CHAT"
                      : entry->invited                     ? "FRIEND_INVITED"
                                                           : "FRIEND_INVITE";
    // The text carries the same tag inside the row as the row does inside its cell; tapped()
    // follows the two tags to find it again.
    engine::Label* const action = row->addChild(engine::Label::create(langText(key), 20), 1, kRowTag);
    action->setColor(kActionColour);
    action->setOutline(2, engine::kBlack);
    action->setMaxWidth(130);
    action->setPosition({375, 30});
}

void InviteList::tapped(engine::Node& cell, int index) {
    if (!inActionColumn_) return;
    const auto entry = std::next(user->friendMap.begin(), index);
    if (entry == user->friendMap.end()) return;
    // The mark is set in the record, so a row filled again later still reads as invited. The
    // visible text is changed directly, which spares a reload of the table.
    if (mode_ == FriendInviteLayer::kInvite) {
        // One invitation a friend while the room lasts.
        if (entry->second.invited) return;
        entry->second.invited = true;
        if (engine::Node* const row = cell.childByTag(kRowTag)) {
            if (auto* const action = row->childByTag<engine::Label>(kRowTag))
                action->setText(langText("FRIEND_INVITED"));
        }
    }
    // Both values are copied out before the call, so they stay valid even if the receiver changes
    // the map or closes the picker.
    const int uid = entry->first;
    const std::string nickname = entry->second.name;
    if (chosen_) chosen_(uid, nickname);
}

FriendInviteLayer::FriendInviteLayer(int mode, Callback callback)
    : ModalLayer({.priority = kPickerPriority}), mode_(mode), callback_(std::move(callback)) {}

bool FriendInviteLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_baom_rank_bg.png")))
        back->setPosition(centre + kBackAt);
    engine::Label* const title = addChild(engine::Label::create(langText("FRIEND_TITLE"), 30), 1);
    title->setColor(kTitleColour);
    title->setOutline(2, engine::kBlack);
    title->setPosition(centre + kTitleAt);
    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); })))
        closer->setPosition(centre + kCloseAt);
    driveByHand(menu);
    InviteList* const list =
        addChild(InviteList::create(mode_, [this](int uid, const std::string& nickname) { choose(uid, nickname); }), 1);
    // Both lists have their top 140 above the centre, just below the title at 175: -240 + 380 when
    // inviting, -180 + 320 when whispering. A change of height therefore needs a matching change
    // of position.
    list->setPosition(centre + (mode_ == kInvite ? kInviteListAt : kWhisperListAt));
    return true;
}

// The callback runs before the removal, since the layer and its callback_ may be gone afterwards.
void FriendInviteLayer::choose(int uid, const std::string& nickname) {
    ChatSomeInfoEntity* const pick = ChatSomeInfoEntity::create();
    pick->uid = uid;
    pick->name = nickname;
    if (callback_) callback_(pick);
    if (mode_ == kWhisper) removeFromParent();
}

// A whisper caller waits for one answer, so closing sends an entity with uid -1 and an empty name,
// which it can tell from a real pick. Invite mode closes without a call.
void FriendInviteLayer::close() {
    if (mode_ == kWhisper && callback_) {
        ChatSomeInfoEntity* const none = ChatSomeInfoEntity::create();
        none->uid = -1;
        none->name.clear();
        callback_(none);
    }
    removeFromParent();
}
