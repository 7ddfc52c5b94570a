/*
 * Draws the win-streak ranking and the list of streak prize records, and claims a prize when its
 * row is touched. RoomBaomRank is complete after init, while RoomBaomRe draws just its frame and
 * gets its rows when initListView hands over the records. The list works on its own copy of them,
 * and the table asks that copy for its row count and cells. A touch runs claim, which sends the
 * record's id; on success buy_back drops the record and schedules getRewardTimer, which shows the
 * notice and reloads the table.
 */
#include "room/RoomBaomRank.h"

#include <algorithm>

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomExits.h"
#include "room/RoomTools.h"
#include "socket/HttpPostJsonObject.h"

namespace {

constexpr engine::Color kYellow{253, 255, 76};
constexpr int kStreakList = 5;

// The ranking, from the screen's centre.
constexpr int kRankShade = 130;
constexpr engine::Vec2 kRankCloseAt{290, 240};
constexpr engine::Vec2 kRankTitleAt{0, 216};
constexpr engine::Vec2 kRenewAt{0, 176};
constexpr float kHeadsY = 138;
constexpr float kPlaceHeadX = -180;
constexpr float kNameHeadX = 0;
constexpr float kTimesHeadX = 130;
// -220 is half of the 440 width of kTableSize, which centres the table, so the two have to change
// together.
constexpr engine::Vec2 kTableAt{-220, -186};
constexpr engine::Size kTableSize{440, 300};
constexpr engine::Vec2 kMyPlaceAt{-60, -214};
constexpr engine::Vec2 kMyPlaceValueAt{20, -214};

// The records.
constexpr int kRecordsShade = 180;
constexpr engine::Vec2 kRecordsCloseAt{362, 228};
constexpr engine::Vec2 kRecordsTitleAt{0, 196};
constexpr engine::Vec2 kWellAt{0, -58};
// With rows 81 high, 284 shows three full rows and about half of a fourth, a hint that the list
// scrolls.
constexpr engine::Size kListSize{450, 284};
constexpr engine::Vec2 kListAt{-225, -200};
constexpr engine::Size kRowSize{450, 81};
constexpr float kIconX = 52;
constexpr float kIconScale = 0.7f;
constexpr engine::Size kRecordTextBox{240, 80};
constexpr float kRecordTextX = 110;
constexpr int kSpinnerZ = 300;
constexpr float kToastSize = 40;
constexpr int kToastZ = 400;

// The offset counts from the screen's centre, so {0, 216} lands 216 above it. The label is
// returned so that a caller can still change its anchor, as the line with the player's own place
// does.
engine::Label* heading(engine::Node& parent, const std::string& text, float size, engine::Vec2 offset) {
    engine::Label* const label = parent.addChild(engine::Label::create(text, size), 3);
    label->setColor(kYellow);
    label->setOutline(2, engine::kBlack);
    label->setPosition(VisibleRect::center() + offset);
    return label;
}

// The menu sits at the origin, so its button can be placed in screen coordinates. It is returned
// even when no button could be made, and the caller passes it on to driveByHand.
engine::Menu* closeMenu(engine::Node& parent, const char* normal, const char* pressed, engine::Vec2 offset,
                        engine::MenuCallback callback) {
    engine::Menu* const menu = parent.addChild(engine::Menu::create(), 4);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer = menu->addChild(engine::MenuItem::create(normal, pressed, std::move(callback))))
        closer->setPosition(VisibleRect::center() + offset);
    return menu;
}

}  // namespace

// Returns string literals, so the pointer stays valid, and an unknown pack gives an empty text
// rather than null. That lets fillCell make a label from the result without a test.
const char* streakRecordText(int packTid) {
    switch (packTid) {
        case 147: return "5 streak wins";
        case 148: return "10 streak wins";
        case 149: return "20 streak wins";
        case 150: return "35 streak wins";
        case 151: return "50 streak wins";
        default: return "";
    }
}

RoomBaomRank::RoomBaomRank() : ModalLayer({.priority = TouchPriority::kMenu}) {}

bool RoomBaomRank::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kRankShade), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_baom_rank_bg.png")))
        back->setPosition(VisibleRect::center());
    driveByHand(closeMenu(*this, "close_1.png", "close_2.png", kRankCloseAt, [this] { close(); }));
    heading(*this, langText("T_RANKING"), 52, kRankTitleAt);
    heading(*this, langText("T_ROOM_RANK_RENEW"), 20, kRenewAt);
    heading(*this, langText("T_RANKING"), 26, {kPlaceHeadX, kHeadsY});
    heading(*this, langText("T_NICKNAME"), 26, {kNameHeadX, kHeadsY});
    heading(*this, langText("T_ROOM_TIMES"), 26, {kTimesHeadX + 20, kHeadsY});
    // The caption is anchored at its right edge and the value at its left, so both grow away from
    // the gap between x = -60 and x = 20, however long the translation or the number is.
    heading(*this, langText("T_MY_RANKING"), 26, kMyPlaceAt)->setAnchor({1, 0.5f});
    // The place is looked up under the same list number that the table below is asked for. A
    // player without an entry there is shown as "999+".
    const auto place = user->rankMap.find(kStreakList);
    heading(*this, place != user->rankMap.end() ? formatText("%d", place->second) : std::string("999+"), 26,
            kMyPlaceValueAt)
        ->setAnchor({0, 0.5f});
    // The table comes from a hook that may be unset or return null; the ranking then opens without
    // rows.
    if (RoomExits::addRankingTable) {
        if (engine::Node* const list = RoomExits::addRankingTable(*this, 2, kStreakList, kTableSize))
            list->setPosition(VisibleRect::center() + kTableAt);
    }
    return true;
}

void RoomBaomRank::close() {
    removeFromParent();
}

RoomBaomRe::RoomBaomRe() : ModalLayer({.priority = TouchPriority::kMenu}) {}

bool RoomBaomRe::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kRecordsShade), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("dialog.png")))
        back->setPosition(VisibleRect::center());
    driveByHand(closeMenu(*this, "close_11.png", "close_21.png", kRecordsCloseAt, [this] { close(); }));
    heading(*this, langText("T_RECORD"), 46, kRecordsTitleAt);
    if (engine::Sprite* const well = addChild(engine::Sprite::create("room_baom_re_well.png"), 1))
        well->setPosition(VisibleRect::center() + kWellAt);
    return true;
}

// Call this once for a frame: each call adds another list and removes none.
void RoomBaomRe::initListView(const std::vector<Json::Value>& records) {
    RoomBaomReList* const list = addChild(RoomBaomReList::create(), 2);
    list->createListViewData(records);
}

void RoomBaomRe::close() {
    removeFromParent();
}

// The layer's own click sound is off; claim plays one instead, and only for a touch that it
// accepts.
RoomBaomReList::RoomBaomReList()
    : ModalLayer({.priority = TouchPriority::kMenu, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

// The table's callbacks read records_ each time they run, so the copy must be filled before the
// reload at the end, and a later erase shows up with the next reload.
void RoomBaomReList::createListViewData(const std::vector<Json::Value>& records) {
    records_ = records;
    table_ = addChild(
        engine::TableView::create(kListSize, {.cellSize = kRowSize,
                                              .count = [this] { return recordCount(); },
                                              .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                                              .tapped = [this](engine::Node&, int index) { claim(index); }}));
    table_->setTouchPriority(std::nullopt);
    table_->setPosition(VisibleRect::center() + kListAt);
    driveByHand(table_);
    table_->reload();
}

void RoomBaomReList::fillCell(engine::Node& cell, int index) {
    if (index < 0 || index >= recordCount()) return;
    // "tid" picks the icon and the text of the row, whereas claim identifies the record to the
    // server by "id".
    const int pack = json::getInt(records_[static_cast<std::size_t>(index)], "tid");
    if (engine::Sprite* const back = cell.addChild(engine::Sprite::create("room_baom_re_bg.png")))
        back->setPosition({kRowSize.width / 2, kRowSize.height / 2});
    if (engine::Sprite* const icon = cell.addChild(getEqSprite(pack), 1)) {
        icon->setScale(kIconScale);
        icon->setPosition({kIconX, kRowSize.height / 2});
    }
    engine::Label* const text = cell.addChild(
        engine::Label::create(streakRecordText(pack), 28, kRecordTextBox, engine::HAlign::Left, engine::VAlign::Center),
        1);
    text->setColor(kYellow);
    text->setOutline(2, engine::kBlack);
    // kRecordTextX is the left edge of the text box and the label is placed by its middle: 110 +
    // 240 / 2 = 230, so the box spans 110 to 350 of the 450 wide row.
    text->setPosition({kRecordTextX + kRecordTextBox.width / 2, kRowSize.height / 2});
}

void RoomBaomReList::removeSpinner() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    spinner_ = {};
}

void RoomBaomReList::claim(int index) {
    // One claim runs at a time: while a reply is awaited, further touches are dropped without a
    // sound.
    if (request_.pending() || index < 0 || index >= recordCount()) return;
    startMusic(Sound::kClick);
    // The record itself is kept, not its index, and buy_back finds it again by value.
    claiming_ = records_[static_cast<std::size_t>(index)];
    // On the parent, the spinner's 300 puts it above the frame's list at 2 and close button at 4.
    // Inside this list it would rank only among the list's own children.
    engine::Node* const frame = parent() ? parent() : this;
    removeSpinner();
    spinner_ = frame->addChild(Progress::create(), kSpinnerZ, SharedTag::kBusyOverlay);
    request_.send(
        HttpServer::Hall, "/hall/getLianShenReward.do", {{"id", formatText("%d", json::getInt(claiming_, "id"))}},
        [this](const HttpPostJsonObject& reply) { buy_back(reply); }, {.timeout = RoomTools::kRequestSeconds});
}

void RoomBaomReList::buy_back(const HttpPostJsonObject& reply) {
    // The spinner goes before the code is looked at, so none of the early returns below can leave
    // it standing.
    removeSpinner();
    const int code = reply.get_msg();
    // A failed claim keeps its record; only a reply that never came is told.
    if (code == status::kTimeout) return RoomTools::showError(parent(), code);
    if (code != status::kOk) return;
    saveUserInfo(reply.get_data());
    claimed_ = true;
    // Only the first equal record is erased, so two identical ones take two claims to disappear.
    if (const auto first = std::ranges::find(records_, claiming_); first != records_.end()) records_.erase(first);
    scheduleOnce(&RoomBaomReList::getRewardTimer, 0);
}

void RoomBaomReList::getRewardTimer() {
    if (parent()) DialogUtils::showPopArticle(parent(), langText("ROOM_STREAK_REWARD"), kToastSize, kToastZ, kToastZ);
    if (table_) table_->reload();
}
