/*
 * Draws the area's activities as one scrolling column and lets the player claim their rewards. The
 * rows come from the local database; when their stamp is stale or there are none, they are
 * fetched, stored and read back into the shared ActivityMap. Network callbacks record the outcome
 * in state_, errorCode_ or list_ and leave drawing and messages to a timer that polls them ten
 * times a second. Loading and claiming share that timer and one request. Touches are passed by
 * hand, first to the scroll view and then to the button menu.
 */
#include "notice/ActivityScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/ErrorText.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/ServerClock.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/ServerAddress.h"
#include "top/TopListLayer.h"

namespace {

constexpr int kSpinnerZ = 3008;
constexpr int kToastZ = 3009;
constexpr float kPollSeconds = 0.1f;
// The count starts at 0 and is tested before it is raised, so 101 ticks wait and the 102nd gives
// up, about 10.2 seconds after the start.
constexpr int kMostPolls = 101;
constexpr int kRankId = RefreshId::kActivities;

constexpr engine::Size kViewSize{742, 430};
constexpr float kContentWidth = 490;
constexpr float kTopMargin = 60;
constexpr float kTitleBlock = 68;
constexpr float kTimeBlock = 50;
constexpr float kLineHeight = 44;
constexpr float kRewardBlock = 90;
// Counted below each page, while kTopMargin lowers the first title by 60: the difference of 30
// points stays free under the last activity.
constexpr float kGap = 90;
// Must stay the sum of kTitleBlock and kTimeBlock, 68 + 50: pageHeight adds those two, createLayer
// steps down by this one, and a difference would shift the pages against the content's height.
constexpr float kContentTop = 118;
constexpr float kContentCaptionDrop = 140;
constexpr int kMinimumLines = 7;
constexpr int kSpareLines = 2;
constexpr int kUnitsPerLine = 57;
constexpr int kMultiByteUnits = 3;
constexpr int kIndent = 18;
constexpr float kContentFont = 36;
constexpr float kContentBoxWidth = 700;
constexpr float kContentX = 355;
constexpr float kContentCaptionX = 120;
constexpr float kCaptionFont = 36;
constexpr float kCaptionGap = 12;
// The reward's text boxes are 90 high and centred 30 above the lower edge of the description's
// box, so they reach 75 points into it. The two spare lines, 88 points, leave room for that.
constexpr float kRewardRowRise = 30;
constexpr engine::Color kCaptionColour{207, 30, 53};
constexpr engine::Color kButtonColour{253, 255, 76};

// The list that nothing opens.
constexpr engine::Size kListSize{260, 360};
constexpr engine::Size kListCell{198, 56};

// Splits at line feeds and drops empty pieces: two line feeds in a row make no extra paragraph,
// and an empty text gives none.
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last line feed find returns npos, which min turns into the text's end; start
        // then passes the size and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

/// The lines that the label really needs at its size: the counting rule is made for Chinese, whose characters are
/// wide, and leaves Latin text too little room.
int measuredLines(const std::string& text) {
    int lines = 0;
    for (const std::string& piece : paragraphs(text)) {
        // A paragraph 1500 points wide takes ceil(1500 / 700) = 3 lines; one that measures nothing
        // still takes one.
        lines += std::max(1, static_cast<int>(std::ceil(engine::textWidth(piece, kContentFont) / kContentBoxWidth)));
    }
    return std::max(lines + kSpareLines, kMinimumLines);
}

engine::Label* label(engine::Node* parent, const std::string& text, float size, engine::Size box, engine::Color colour,
                     engine::HAlign hAlign = engine::HAlign::Center, engine::VAlign vAlign = engine::VAlign::Center) {
    engine::Label* const made = parent->addChild(engine::Label::create(text, size, box, hAlign, vAlign));
    made->setColor(colour);
    return made;
}

}  // namespace

namespace ActivityPages {

// Works on UTF-8 bytes without measuring a font. 171 Chinese characters in one paragraph are 513
// units, so 9 lines, and 11 with the spare ones; a short text ends at the minimum of 7.
int contentLines(const std::string& contents) {
    int lines = 0;
    for (const std::string& piece : paragraphs(contents)) {
        int units = 0;
        for (const unsigned char byte : piece) {
            if (byte < 0x80) {
                ++units;
            } else if ((byte & 0xC0) == 0xC0) {
                // Only the lead byte of a UTF-8 sequence (11xxxxxx) counts. Continuation bytes
                // (10xxxxxx) add nothing, so a character costs 3 units whether it has two, three
                // or four bytes.
                units += kMultiByteUnits;
            }
        }
        // Rounds up: 57 units give 113 / 57 = 1 line, 58 give 114 / 57 = 2.
        lines += (units + kUnitsPerLine - 1) / kUnitsPerLine;
    }
    return std::max(lines + kSpareLines, kMinimumLines);
}

// Seven lines take 68 + 50 + 308 + 90 = 516 points, or 606 with a reward. The reward test must
// match the one in createLayer, or the drawn pages no longer fill the height summed here.
float pageHeight(const DBActivity& activity, int lines) {
    const bool reward = activity.tids > 0 && activity.nums > 0;
    return kTitleBlock + kTimeBlock + kLineHeight * static_cast<float>(lines) + (reward ? kRewardBlock : 0) + kGap;
}

std::string indented(const std::string& contents) {
    return std::string(kIndent, ' ') + contents;
}

std::string indented(const std::string& contents, float clearing) {
    // Spaces are narrow in some fonts: as many more as the caption beside the first line needs.
    const float space = std::max(engine::textWidth(" ", kContentFont), 1.0F);
    // To clear 207 points with spaces 9 points wide takes 23 of them; with spaces 12 points wide
    // the usual 18 are enough. The lower bound of one point on the width keeps the division from
    // meeting zero.
    const int spaces = std::max(kIndent, static_cast<int>(std::ceil(clearing / space)));
    return std::string(static_cast<std::size_t>(spaces), ' ') + contents;
}

}  // namespace ActivityPages

// The owner is held weakly, because spinner and toasts are placed on it and it may go before this
// layer does.
ActivityScrollView::ActivityScrollView(engine::Node* owner)
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false}), owner_(owner) {}

bool ActivityScrollView::init() {
    // Set before isNeedUp, which compares the stored time with it; saveActivity later stores the
    // same value with the new list.
    stamp_ = std::atoi(timeSystemNow(TimeForm::kMinute).substr(0, 10).c_str());
    const bool refresh = isNeedUp();
    initData();
    // An empty map is fetched even under a fresh stamp. Until createLayer has run view_ stays
    // null, which the touch handlers allow for.
    if (refresh || ActivityMap.empty()) {
        getActivityList();
    } else {
        createLayer();
    }
    return true;
}

bool ActivityScrollView::isNeedUp() const {
    return topListIsStale(SQLite3DB::getSQLite3DB()->getRankTime(kRankId, areaRegin), stamp_);
}

void ActivityScrollView::initData() {
    ActivityMap = WorldData::getWorld_activity();
}

// Call it before sending: it resets state_ and polls_, so an outcome set earlier would be lost,
// and the result of the previous request must not be read as that of the new one.
void ActivityScrollView::startPolling() {
    if (engine::Node* const owner = owner_.get()) {
        Progress* const spinner = Progress::create();
        owner->addChild(spinner, kSpinnerZ);
        spinner_ = spinner;
    }
    state_ = State::kWaiting;
    polls_ = 0;
    schedule(&ActivityScrollView::checkActivityListRet, kPollSeconds);
}

void ActivityScrollView::stopPolling() {
    unschedule(&ActivityScrollView::checkActivityListRet);
    // The spinner belongs to the owner's tree and may have gone with it, hence the weak pointer.
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
}

void ActivityScrollView::showToast(const std::string& text) {
    engine::Node* const owner = owner_.get();
    // Without an owner the message appears on this layer instead.
    DialogUtils::showPopArticle(owner ? owner : this, text, kToastZ, kToastZ);
}

void ActivityScrollView::getActivityList() {
    startPolling();
    // The poll gives up by itself, so the request waits as long as it must.
    request_.send(HttpServer::Config, GET_ACTIVITY, {},
                  [this](const HttpPostJsonObject& reply) {
                      errorCode_ = reply.get_msg();
                      if (errorCode_ == status::kOk) {
                          // state_ stays kWaiting here; the next tick finds list_ filled, stores
                          // it and moves the state on.
                          list_ = reply.get_data();
                      } else {
                          state_ = State::kFailed;
                      }
                  },
                  {.timeout = 0});
}

// Runs at each tick and ends the polling on any outcome. A received list is stored first, so that
// the switch below draws it in the same tick.
void ActivityScrollView::checkActivityListRet() {
    if (list_) {
        saveActivity(*list_);
        list_.reset();
        state_ = State::kListStored;
    }
    switch (state_) {
        case State::kFailed:
            stopPolling();
            // A failure without a code of its own, 0, gets the general message.
            showToast(errorCode_ == 0 ? langText("ERROR") : errorText(errorCode_));
            return;
        case State::kClaimed:
            stopPolling();
            showToast(langText("ERROR_RECEIVE_GIFTS_SUCCEED"));
            return;
        case State::kListStored:
            stopPolling();
            createLayer();
            return;
        case State::kWaiting: break;
    }
    if (polls_ >= kMostPolls) {
        stopPolling();
        // Polling has ended, so nothing would pick up a later reply.
        request_.cancel();
        showToast(langText("ERROR_CONNECTION_TIMEOUT"));
        return;
    }
    ++polls_;
}

// Replaces the whole stored list. The stamp is written even when the reply holds no array, but
// init fetches again next time as long as the map is empty.
void ActivityScrollView::saveActivity(const Json::Value& data) {
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    database->delActivity();
    // The table holds one area's list: another area's stamp would vouch for it.
    database->delRankTime(kRankId);
    database->setRankTime(kRankId, stamp_, areaRegin);
    if (data.isArray()) {
        for (const Json::Value& entry : data) {
            if (!entry.isObject()) continue;
            const int id = json::getInt(entry, "id");
            // try_emplace adds only unknown ids, so an activity already marked 1, claimed, keeps
            // its mark.
            user->activityMap.try_emplace(id, 0);
            database->insertActivity(StringUtils::underscoresToBlanks(json::getString(entry, "names")),
                                     StringUtils::underscoresToBlanks(json::getString(entry, "times")),
                                     StringUtils::underscoresToBlanks(json::getString(entry, "contents")),
                                     StringUtils::underscoresToBlanks(json::getString(entry, "rewardContent")),
                                     json::getInt(entry, "tids"), json::getInt(entry, "nums"), id);
        }
    }
    // Reads the rows back, so fresh and cached lists reach createLayer in the same form.
    initData();
}

// Works in two passes: the y axis points up from the content's lower edge, so the total height
// must be known before the first title can be placed. Texts and line counts are kept by row, so
// both passes use the same values.
void ActivityScrollView::createLayer() {
    if (view_) view_->removeFromParent();
    // The old buttons go with the old view, so their pointers must not stay in the map.
    buttons_.clear();
    std::map<int, int> lines;
    std::map<int, std::string> texts;
    const std::string& caption = langText("NOTICE_ACTTIVITY_CONTENT");
    // The distance from the text box's left edge, 355 - 350 = 5, to 12 points past the caption's
    // right end. A caption 160 points wide gives 120 + 80 + 12 - 5 = 207.
    const float clearing = kContentCaptionX + engine::textWidth(caption, kCaptionFont) / 2 + kCaptionGap -
                           (kContentX - kContentBoxWidth / 2);
    float height = 0;
    for (const auto& [row, activity] : ActivityMap) {
        const std::string& text = texts[row] = ActivityPages::indented(activity.contents, clearing);
        // The larger of the two counts wins, so neither wide Latin text nor Chinese text is cut
        // short.
        lines[row] = std::max(ActivityPages::contentLines(text), measuredLines(text));
        height += ActivityPages::pageHeight(activity, lines[row]);
    }
    view_ = addChild(engine::ScrollView::create(kViewSize, engine::Direction::Vertical));
    view_->setTouchPriority(std::nullopt);
    view_->setContentSize({kContentWidth, height});
    engine::Node* const content = view_->container();
    menu_ = content->addChild(engine::Menu::create(), 5);
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(std::nullopt);

    // At the start of each round y is the middle of the activity's title.
    float y = height - kTopMargin;
    for (const auto& [row, activity] : ActivityMap) {
        label(content, activity.names, 48, {600, 56}, engine::kBlack)->setPosition({370, y});
        label(content, langText("NOTICE_ACTTIVITY_TIME"), 36, {220, 44}, kCaptionColour)
            ->setPosition({110, y - kTitleBlock});
        label(content, activity.times, 36, {374, 44}, engine::kBlack)->setPosition({367, y - kTitleBlock});
        label(content, caption, kCaptionFont, {240, 44}, kCaptionColour, engine::HAlign::Center, engine::VAlign::Top)
            ->setPosition({kContentCaptionX, y - kContentCaptionDrop});
        const float textHeight = kLineHeight * static_cast<float>(lines[row]);
        label(content, texts[row], kContentFont, {kContentBoxWidth, textHeight}, engine::kBlack, engine::HAlign::Left,
              engine::VAlign::Top)
            ->setPosition({kContentX, y - kContentTop - textHeight / 2});
        // From here y is the lower edge of the description's box, from which the reward row is
        // placed.
        y -= kContentTop + textHeight;
        if (activity.tids > 0 && activity.nums > 0) {
            // Level with the reward's row, which stands a little above the line.
            label(content, langText("NOTICE_ACTTIVITY_REWARD"), 36, {216, 90}, kCaptionColour)
                ->setPosition({108, y + kRewardRowRise});
            if (engine::Sprite* const frame = content->addChild(engine::Sprite::create("room_skill_bg4.png"))) {
                frame->setPosition({216, y + kRewardRowRise});
            }
            if (engine::Sprite* const icon = content->addChild(getEqSprite(activity.tids), 1)) {
                icon->setPosition({214, y + kRewardRowRise});
            }
            label(content, activity.reward_content, 24, {300, 90}, engine::kBlack)
                ->setPosition({410, y + kRewardRowRise});
            // The id serves as the button's tag, which getActivityGiftBack reads, and as the key
            // in buttons_, where the handler looks the button up when pressed.
            const int id = activity.id;
            engine::MenuItem* button = nullptr;
            button = menu_->addChild(
                MutiLangUtil::getControlButton(langText("GET_ACTTIVITY_GIFT"), FONT_A, 16, kButtonColour,
                                               engine::kBlack, "room_join_1.png", "room_join_2.png", "room_join_2.png",
                                               [this, id] { getActivityGiftBack(buttons_[id]); }),
                0, id);
            if (button) {
                button->setPosition({600, y + kRewardRowRise});
                const auto claimed = user->activityMap.find(id);
                // An id without an entry counts as not yet claimed.
                button->setEnabled(!(claimed != user->activityMap.end() && claimed->second == 1));
                buttons_[id] = button;
            }
            y -= kRewardBlock;
        }
        y -= kGap;
    }
    // Opens at the top, whatever the content's height.
    view_->setOffset({0, kViewSize.height - height});
}

engine::MenuItem* ActivityScrollView::claimButton(int activityId) const {
    const auto found = buttons_.find(activityId);
    return found == buttons_.end() ? nullptr : found->second;
}

// Uses the same request, state and timer as loading the list. The button is disabled before
// sending, so a second press cannot claim the same reward again meanwhile.
void ActivityScrollView::getActivityGiftBack(engine::MenuItem* sender) {
    if (!sender) return;
    sender->setEnabled(false);
    const int id = sender->tag();
    startPolling();
    request_.send(HttpServer::Hall, "/hall/getActitityGift.do", {{"actId", std::to_string(id)}},
                  [this](const HttpPostJsonObject& reply) {
                      errorCode_ = reply.get_msg();
                      if (errorCode_ != status::kOk) {
                          state_ = State::kFailed;
                          return;
                      }
                      const Json::Value& data = reply.get_data();
                      // The reply names the claimed activity in "a". The mark outlives this
                      // layer's buttons: createLayer reads it and draws the button disabled.
                      user->activityMap[json::getInt(data, "a")] = 1;
                      saveUserInfo(data);
                      state_ = State::kClaimed;
                  },
                  {.timeout = 0});
}

// The view is asked first and the menu only if the view takes the touch. Both flags are set anew
// here, and the later handlers rely on them.
bool ActivityScrollView::onTouchBegan(const engine::Touch& touch) {
    viewHoldsTouch_ = view_ && view_->onTouchBegan(touch);
    // A button scrolled out of sight lies outside the view, which does not take the touch.
    menuHoldsTouch_ = viewHoldsTouch_ && menu_ && menu_->onTouchBegan(touch);
    return viewHoldsTouch_;
}

// The menu gets no moves; whether the finger dragged is decided at the end of the touch.
void ActivityScrollView::onTouchMoved(const engine::Touch& touch) {
    if (viewHoldsTouch_) view_->onTouchMoved(touch);
}

void ActivityScrollView::onTouchEnded(const engine::Touch& touch) {
    if (!viewHoldsTouch_) return;
    view_->onTouchEnded(touch);
    // A drag scrolls the pages and presses nothing.
    if (menuHoldsTouch_) view_->wasDragged() ? menu_->onTouchCancelled(touch) : menu_->onTouchEnded(touch);
    viewHoldsTouch_ = menuHoldsTouch_ = false;
}

// Each part that took the touch is told of the cancel, so no button stays pressed.
void ActivityScrollView::onTouchCancelled(const engine::Touch& touch) {
    if (!viewHoldsTouch_) return;
    view_->onTouchCancelled(touch);
    if (menuHoldsTouch_) menu_->onTouchCancelled(touch);
    viewHoldsTouch_ = menuHoldsTouch_ = false;
}

ActivityList::ActivityList() : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false}) {}

bool ActivityList::init() {
    table_ = addChild(engine::TableView::create(
        kListSize, {.cellSize = kListCell,
                    .count = [] { return static_cast<int>(ActivityMap.size()); },
                    .fill =
                        [](engine::Node& cell, int index) {
                            // The row index is the map's key, which holds because ActivityMap is
                            // numbered from 0 without gaps. An index no longer in the map leaves
                            // the cell empty.
                            const auto found = ActivityMap.find(index);
                            if (found == ActivityMap.end()) return;
                            if (engine::Sprite* const back =
                                    cell.addChild(engine::Sprite::create("notice_list_bt.png"))) {
                                back->setPosition({kListCell.width / 2, kListCell.height / 2});
                            }
                            engine::Label* const name = cell.addChild(engine::Label::create(found->second.names, 32));
                            name->setColor(engine::kBlack);
                            name->setPosition({kListCell.width / 2, kListCell.height / 2});
                        },
                    // A touched row does nothing.
                    .tapped = [](engine::Node&, int) {}}));
    table_->setTouchPriority(std::nullopt);
    // The table has no touch priority of its own and gets its touches through this layer.
    driveByHand(table_);
    return true;
}
