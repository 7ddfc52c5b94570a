/*
 * Shows one ranking list at a time from the local database and downloads it first when the stored
 * copy is out of date. reload decides between the two; a good reply is written to the database,
 * stamped and then read back, so both ways end in showCachedRows. That call refills the table and
 * starts the rows sliding in one after another. When the parent is the tagged rankings window, the
 * first row or a tapped one is also reported to it.
 */
#include "top/TopListLayer.h"

#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/ServerClock.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "socket/ErrorLogin.h"
#include "top/TopLayer.h"

namespace {

constexpr int kStreakList = 5;
constexpr int kTurnOverHour = 2;  // lists downloaded at 02:59 or earlier are stale from 03:00
constexpr int kAreaFileOffset = 1000;
constexpr float kSpinnerSeconds = 30;
constexpr float kReplyDelay = 0.1f;
constexpr engine::Size kCellSize{436, 64};
constexpr int kCellBackTag = 100;
constexpr int kDialogZ = 50;
constexpr int kDialogTag = 50;
constexpr int kPositionTag = 101;
constexpr int kNameTag = 102;
constexpr int kValueTag = 103;
constexpr float kCellTextSize = 32;
constexpr engine::Color kCellTextColour{56, 56, 56};
constexpr float kPositionX = 40;
constexpr float kValueX = 370;
constexpr float kNameWidth = 190;
constexpr float kSlideTick = 0.02f;
constexpr float kSlideSeconds = 0.2f;

}  // namespace

bool topListIsStale(int stamp, int now) {
    const int today = now / 100;
    const int hour = now % 100;
    const int day = stamp / 100;
    const int storedHour = stamp % 100;
    // A list stored today at hour 2 is stale once the hour is 3, while one stored at hour 3 is
    // kept for the rest of the day.
    if (day == today) return hour > kTurnOverHour && storedHour <= kTurnOverHour;
    if (today - day == 1) return hour > kTurnOverHour;
    // A stamp of 0 gives day 0 and so a very large gap, which makes a list that was never stored
    // stale at any hour.
    return today - day > 1;
}

void saveTop(int areaId, int listId, const Json::Value& data) {
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    // The old rows go first, so a shorter new list leaves no rows of the old one behind.
    database->delRank(areaId, listId);
    int order = 0;
    // The place is the entry's order in the file, counted from 1; the values are not sorted or
    // compared. Data that is not an array is replaced by an empty one, so nothing is inserted.
    for (const Json::Value& entry : data.isArray() ? data : Json::Value(Json::arrayValue)) {
        database->insertRank(areaId, listId, ++order, json::getString(entry, "n"), json::getInt(entry, "u"),
                             json::getInt(entry, "v"), 0);
    }
}

TopListLayer::TopListLayer()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}
TopListLayer::~TopListLayer() = default;

bool TopListLayer::init() {
    if (TopReloadTimeMap.empty()) {
        const std::pair<int, int> times[] = {{8, 30}, {9, 0}, {9, 30}, {10, 0}, {20, 30}, {21, 0}, {21, 30}, {22, 0}};
        int key = 0;
        for (const auto& [hour, minute] : times) TopReloadTimeMap[++key] = {hour, minute, 0};
    }
    return true;
}

void TopListLayer::onExit() {
    request_.cancel();
    rows_.clear();
    sliding_.clear();
}

const DBTop* TopListLayer::row(int position) const {
    const auto found = rows_.find(position);
    // The pointer leads into rows_, so it must not be kept across a reload, which replaces the
    // map.
    return found == rows_.end() ? nullptr : &found->second;
}

void TopListLayer::reload(int listId, float width, float height) {
    listId_ = listId;
    // The table asks for its rows through these callbacks, so later calls keep it and just change
    // rows_. Its indexes start at 0 and the positions at 1, hence index + 1.
    if (!table_) {
        table_ = addChild(engine::TableView::create(
            {width, height}, {.cellSize = kCellSize,
                              .count = [this] { return rowCount(); },
                              .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                              .tapped =
                                  [this](engine::Node&, int index) {
                                      auto* const window = dynamic_cast<TopLayer*>(parent());
                                      const DBTop* picked = row(index + 1);
                                      if (window && window->tag() == kTopWindowTag && picked)
                                          window->showRole(index + 1, picked->uid);
                                  }}));
        table_->setTouchPriority(std::nullopt);
        driveByHand(table_);
    }
    const std::string now = timeSystemNow(TimeForm::kMinute);
    // The first ten characters are the yyyyMMddHH stamp. It is taken when the list is asked for,
    // not when the reply comes: a download begun at 02:59 and answered at 03:01 is stored with
    // hour 2 and counts as stale afterwards.
    stamp_ = std::atoi(now.substr(0, 10).c_str());
    bool fetch = false;
    if (listId == kStreakList) {
        // One slot that is due and not yet done is enough. The mark is set in listOver after a
        // good reply, so a failed download is tried again at the next reload.
        for (const auto& [key, time] : TopReloadTimeMap) {
            if (time.done == 0 && timeCellComparisonSec(time.hour, time.minute) == -1) {
                fetch = true;
                break;
            }
        }
    } else {
        fetch = topListIsStale(SQLite3DB::getSQLite3DB()->getRankTime(listId, areaRegin), stamp_);
    }
    if (fetch) {
        download();
        return;
    }
    showCachedRows();
    selectFirst();
}

void TopListLayer::download() {
    removeSpinner();
    if (parent()) parent()->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    // List 4 of area 3 gives "/p41003.json": the list id, then the area plus 1000.
    const std::string path = formatText("/p%d%d.json", listId_, areaRegin + kAreaFileOffset);
    // A reply settles the spinner's time-out too, so that it never removes a later request's spinner.
    request_.send(HttpServer::Config, path, {}, [this](const HttpPostJsonObject& reply) { listOver(reply); },
                  {.timeout = kSpinnerSeconds, .delay = kReplyDelay});
}

void TopListLayer::listOver(const HttpPostJsonObject& reply) {
    const int code = reply.get_msg();
    // After a time-out the stored rows are shown but not stamped, so the next reload still finds
    // the list out of date.
    if (code == status::kTimeout) {
        removeSpinner();
        showCachedRows();
        return;
    }
    if (code != status::kOk) {
        showError(code);
        return;
    }
    saveTop(areaRegin, listId_, reply.get_data());
    if (listId_ == kStreakList) {
        // Marks all slots that are due by now, so one download serves several missed times.
        for (auto& [key, time] : TopReloadTimeMap) {
            if (time.done == 0 && timeCellComparisonSec(time.hour, time.minute) == -1) time.done = 1;
        }
    }
    goTop();
}

void TopListLayer::goTop() {
    // The spinner must go before selectFirst, which may request a card and put up a new spinner
    // under the same tag; removing it later would take that one away.
    removeSpinner();
    SQLite3DB::getSQLite3DB()->setRankTime(listId_, stamp_, areaRegin);
    showCachedRows();
    selectFirst();
}

void TopListLayer::showError(int code) {
    engine::Node* const on = parent() ? parent() : this;
    if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            on, errorText(code), [] { ErrorLogin::jumpToLoginScene(); }, false, kDialogZ, kDialogTag);
    } else {
        DialogUtils::showErrorDialog(on, code, kDialogZ, kDialogTag);
    }
    removeSpinner();
}

void TopListLayer::removeSpinner() {
    if (parent()) parent()->removeChildByTag(SharedTag::kBusyOverlay);
}

void TopListLayer::selectFirst() {
    auto* const window = dynamic_cast<TopLayer*>(parent());
    const DBTop* first = row(1);
    // In any other parent the list selects nobody. The tag is also still unset while the window's
    // init runs, so this does nothing then.
    if (window && window->tag() == kTopWindowTag && first) window->showRole(1, first->uid);
}

void TopListLayer::showCachedRows() {
    rows_ = SQLite3DB::getSQLite3DB()->getRank(areaRegin, listId_);
    sliding_.clear();
    // Cells filled during the table's reload see false and start out of sight; cells filled later,
    // while scrolling, see true and appear in place.
    slideStarted_ = false;
    if (table_) table_->reload();
    slideStarted_ = true;
    schedule(&TopListLayer::slideNext, kSlideTick);
}

void TopListLayer::fillCell(engine::Node& cell, int index) {
    const DBTop* entry = row(index + 1);
    engine::Sprite* const back = cell.addChild(engine::Sprite::create("top_label.png"), 0, kCellBackTag);
    if (!back || !entry) return;
    const engine::Vec2 rest{back->width() / 2, back->height() / 2};
    if (slideStarted_) {
        back->setPosition(rest);
    } else {
        // One full width to the right of its resting place: a 436 wide back rests at 218 and
        // starts at 654.
        back->setPosition({back->width() * 1.5f, rest.y});
        // Held weakly because the table may drop the cell before its turn. The map is ordered by
        // index, so the rows slide in from the top.
        sliding_[index] = engine::Weak<engine::Node>(&cell);
    }
    const auto text = [&](const std::string& shown, float x, int tag, engine::Size box) {
        // The labels are children of the back, not of the cell, so they slide along with it.
        engine::Label* const label = back->addChild(
            engine::Label::create(shown, kCellTextSize, box, engine::HAlign::Center, engine::VAlign::Center), 0, tag);
        label->setColor(kCellTextColour);
        label->setMaxWidth(box.width);
        label->setPosition({x, rest.y});
    };
    text(formatText("%d", index + 1), kPositionX, kPositionTag, {70, 0});
    text(entry->nick_name, rest.x, kNameTag, {kNameWidth, 0});
    text(formatText("%d", entry->rank_value), kValueX, kValueTag, {100, 0});
}

void TopListLayer::slideNext() {
    // Starts one row per tick and passes over cells that are gone without losing a tick. A slide
    // takes 0.2 seconds and a tick 0.02, so about ten rows move at once. The tick that finds the
    // map empty ends the schedule.
    while (!sliding_.empty()) {
        const auto first = sliding_.begin();
        engine::Node* const cell = first->second.get();
        sliding_.erase(first);
        engine::Node* const back = cell ? cell->childByTag(kCellBackTag) : nullptr;
        if (!back) continue;
        back->runAction(engine::act::moveTo(kSlideSeconds, {back->width() / 2, back->height() / 2}));
        return;
    }
    unschedule(&TopListLayer::slideNext);
}
