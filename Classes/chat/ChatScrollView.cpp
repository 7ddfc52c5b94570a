/*
 * Cuts chat lines into pieces that fit the width and shows them in a table filled from the bottom
 * up. Pieces go to the front of one list, so cell index 0 is the piece added last. The table
 * claims no touches itself: this layer claims them and hands them on, keeping the starting point
 * so that a tap on a row can open the sender's actions there. Reloading rebuilds the list, then
 * the table, then the scroll position.
 */
#include "chat/ChatScrollView.h"

#include "chat/ChatNavigation.h"
#include "common/LangText.h"
#include "common/UiConstants.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "protocol/Numbers.h"

namespace {

constexpr int kUidTag = 101;
constexpr int kNameTag = 102;
constexpr float kFaceScale = 0.7f;
constexpr float kRowTextMargin = 3;
constexpr float kCutMargin = 5;

}  // namespace

ChatScrollView* ChatScrollView::create(engine::Node* measuringNode, const std::list<ChatInfoEntity>& list,
                                       engine::Size size, engine::Vec2 position, const std::string& fontName,
                                       float fontSize, int rowsPerView) {
    ChatScrollView* view = engine::make<ChatScrollView>(measuringNode, fontName, fontSize, rowsPerView);
    if (view) view->initScrollView(list, size, position);
    return view;
}

ChatScrollView::ChatScrollView(engine::Node* measuringNode, std::string fontName, float fontSize, int rowsPerView)
    : measuringNode_(measuringNode), fontName_(std::move(fontName)), fontSize_(fontSize), rowsPerView_(rowsPerView) {}

void ChatScrollView::initScrollView(const std::list<ChatInfoEntity>& list, engine::Size size, engine::Vec2 position) {
    rows_.clear();
    // Set before any line is added, because the cutting reads this width.
    tableSize_ = size;
    for (const ChatInfoEntity& line : list) addTextToChatTextList(line);

    engine::TableView::Source source;
    // The rows share the height evenly: a view 300 high with 10 rows gives cells of 30.
    source.cellSize = {size.width, size.height / static_cast<float>(rowsPerView_)};
    source.count = [this] { return static_cast<int>(rows_.size()); };
    source.fill = [this](engine::Node& cell, int index) { fillCell(cell, index); };
    source.tapped = [this](engine::Node& cell, int) { cellTouched(cell); };
    source.bottomUp = true;
    tableView_ = engine::TableView::create(size, std::move(source));
    // No priority of its own, since touches reach the table through this layer's handlers.
    tableView_->setTouchPriority(std::nullopt);
    tableView_->setPosition(position);
    addChild(tableView_.get());
    showBottom();
}

void ChatScrollView::showBottom() {
    // With fewer rows than fill the view, the offset stays as the table has set it.
    if (tableView_->contentSize().height >= tableSize_.height) tableView_->setOffset({0, 0});
}

void ChatScrollView::reloadChatData(const std::list<ChatInfoEntity>& list) {
    // Keeps a reload that is triggered from within another one from clearing the rows halfway.
    if (reloading_) return;
    reloading_ = true;
    rows_.clear();
    for (const ChatInfoEntity& line : list) addTextToChatTextList(line);
    tableView_->reload();
    showBottom();
    reloading_ = false;
}

// Pieces are pushed to the front one by one, so a line cut into A, B, C is stored as C, B, A and
// reads downward in the right order in the bottom-up table. The table itself is not reloaded here.
void ChatScrollView::addTextToChatTextList(const ChatInfoEntity& line) {
    for (const std::string& piece :
         getCutUpText(measuringNode_, line.text, tableSize_.width - kCutMargin, FONT_A, fontSize_)) {
        // Each piece carries the whole line's sender, so a wrapped line can be tapped on whichever
        // row.
        rows_.push_front(
            ChatInfoEntity(line.type, -1, line.uid, line.vip, line.nickname, line.fid, line.fidName, piece));
    }
}

void ChatScrollView::fillCell(engine::Node& cell, int index) const {
    const ChatInfoEntity& row = *std::next(rows_.begin(), index);
    const engine::Size rowSize = cell.size();
    engine::Label* label =
        getShowLabel(row.text, fontName_, fontSize_, 0, {tableSize_.width, fontSize_ * 1.3f}, kFaceScale);
    // The row is cut to fit already; the label's own measure must not break it once more.
    label->setMaxWidth(tableSize_.width);
    label->setColor(row.colour);
    label->setOutline(2);
    label->setPosition({rowSize.width * 0.5f + kRowTextMargin, rowSize.height * 0.5f});
    cell.addChild(label);
    // The sender travels with the cell as two hidden labels, which cellTouched finds by their
    // tags.
    if (row.type != kNoChat) {
        engine::Label* uid = engine::Label::create(std::to_string(row.uid), 1);
        uid->setVisible(false);
        cell.addChild(uid, 0, kUidTag);
        engine::Label* name = engine::Label::create(row.nickname, 1);
        name->setVisible(false);
        cell.addChild(name, 0, kNameTag);
    }
}

void ChatScrollView::cellTouched(engine::Node& cell) {
    // Rows of battle chat carry no sender.
    auto* uidLabel = cell.childByTag<engine::Label>(kUidTag);
    auto* nameLabel = cell.childByTag<engine::Label>(kNameTag);
    if (!uidLabel || !nameLabel) return;
    const int uid = leadingInt(uidLabel->text());
    if (uid < 0 || !ChatNavigation::playerActions) return;
    if (engine::Node* popup = ChatNavigation::playerActions(uid, nameLabel->text())) {
        popup->setPosition(touchPoint_);
        addChild(popup);
    }
}

void ChatScrollView::onEnter() {
    engine::Layer::onEnter();
    claimTouches(TouchPriority::kChatLists, true);
}

void ChatScrollView::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

bool ChatScrollView::onTouchBegan(const engine::Touch& touch) {
    engine::log("[ChatScrollView::ccTouchBegan]");
    // Kept in this layer's coordinates, as the popup becomes a child of this layer.
    touchPoint_ = toLocal(touch.location);
    if (!isVisible() || (parent() && !parent()->isVisible()) || !isShown()) return false;
    return tableView_->onTouchBegan(touch);
}

void ChatScrollView::onTouchMoved(const engine::Touch& touch) {
    tableView_->onTouchMoved(touch);
}

void ChatScrollView::onTouchEnded(const engine::Touch& touch) {
    engine::log("[ChatScrollView::ccTouchEnded]");
    tableView_->onTouchEnded(touch);
}
