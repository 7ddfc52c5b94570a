/*
 * Scrolls a container inside a view by touch, and fills a table's visible rows from reused cells.
 * While a touch lasts measureSpeed runs each frame, and when it ends coast takes over. Both
 * dragging and coasting go through moveContainer, whose onScrolled hook lets TableView renew its
 * cells. Offsets are container positions: from start to end they rise vertically but fall
 * horizontally, which decides the order of the clamp bounds.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDragThreshold = 8;
/// How much of a drag past an end the content follows.
constexpr float kOverdragShare = 0.35f;
// Rates of exponential decay, per second.
constexpr float kFriction = 4;
constexpr float kSpring = 16;
constexpr float kSpeedSmoothing = 25;
/// In points per second.
constexpr float kRestingSpeed = 15;

float decayed(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

}  // namespace

ScrollView::ScrollView(Size viewSize, Direction direction)
    : container_(addChild(Node::create())), direction_(direction) {
    setSize(viewSize);
    setContentSize(viewSize);
}

Vec2 ScrollView::alongAxis(Vec2 vector) const {
    return direction_ == Direction::Vertical ? Vec2(0, vector.y) : Vec2(vector.x, 0);
}

// With a view 100 high, content of 300 gives a start of -200 and an end of 0. Content of 40 gives
// 60 for both, which holds it at the top.
Vec2 ScrollView::startOffset() const {
    return alongAxis({0, height() - contentSize().height});
}

Vec2 ScrollView::endOffset() const {
    return alongAxis({std::min(0.0f, width() - contentSize().width), std::max(0.0f, height() - contentSize().height)});
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    if (direction_ == Direction::Vertical) return {offset.x, std::clamp(offset.y, startOffset().y, endOffset().y)};
    return {std::clamp(offset.x, endOffset().x, startOffset().x), offset.y};
}

void ScrollView::moveContainer(Vec2 offset) {
    container_->setPosition(offset);
    onScrolled();
}

void ScrollView::setOffset(Vec2 offset) {
    // A coast still running would pull the container back into range or carry it on. The drag uses
    // moveContainer directly, having stopped the coast when it began.
    unschedule(&ScrollView::coast);
    moveContainer(offset);
}

void ScrollView::scrollBy(float distance) {
    setOffset(clamped(offset() + alongAxis({-distance, distance})));
}

void ScrollView::setTouchPriority(std::optional<int> priority) {
    priority_ = priority;
    releaseTouches();
    if (priority_ && isOnStage()) claimTouches(*priority_, false);
}

void ScrollView::onEnter() {
    if (priority_) claimTouches(*priority_, false);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    // A second finger is refused while the first holds the view.
    if ((touchId_ && *touchId_ != touch.id) || !isShown() || !contains(touch.location)) return false;
    touchId_ = touch.id;
    dragged_ = false;
    grabPoint_ = toLocal(touch.location);
    grabOffset_ = measuredOffset_ = offset();
    velocity_ = {};
    unschedule(&ScrollView::coast);
    schedule(&ScrollView::measureSpeed);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (touchId_ != touch.id) return;
    const Vec2 travel = alongAxis(toLocal(touch.location) - grabPoint_);
    // Once set it stays set, so a drag that returns to its start does not become a tap.
    dragged_ |= travel.length() > kDragThreshold;
    if (!dragged_) return;
    const Vec2 wanted = grabOffset_ + travel;
    const Vec2 inRange = clamped(wanted);
    // With bouncing on, a pull of 40 points past the end shows as 14.
    moveContainer(bounces_ ? inRange + (wanted - inRange) * kOverdragShare : inRange);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    if (touchId_ != touch.id) return;
    // The moves may not have been passed on.
    dragged_ |= alongAxis(toLocal(touch.location) - grabPoint_).length() > kDragThreshold;
    // Lets go first, so that a setOffset made by the tap handler still stops the coast begun here.
    onTouchCancelled(touch);
    if (!dragged_ && contains(touch.location)) onTapped(touch);
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    if (touchId_ != touch.id) return;
    touchId_.reset();
    unschedule(&ScrollView::measureSpeed);
    schedule(&ScrollView::coast);
}

// Runs even while the finger rests, so holding still before letting go wears the speed down and
// prevents a fling. In a frame of 1/60 s about a third of the old speed is replaced by the new.
void ScrollView::measureSpeed(float seconds) {
    if (seconds <= 0) return;
    const Vec2 speed = (offset() - std::exchange(measuredOffset_, offset())) / seconds;
    velocity_ = speed + (velocity_ - speed) * decayed(kSpeedSmoothing, seconds);
}

// More than a point past an end, the content springs back and forgets its speed. Otherwise it
// glides until the speed is down to kRestingSpeed, then settles on whole points. A fling at 600
// points a second gets there in about 0.9 s.
void ScrollView::coast(float seconds) {
    const Vec2 inRange = clamped(offset());
    const Vec2 overshoot = offset() - inRange;
    if (overshoot.length() > 1) {
        velocity_ = {};
        moveContainer(inRange + overshoot * decayed(kSpring, seconds));
    } else if (velocity_.length() > kRestingSpeed) {
        velocity_ = velocity_ * decayed(kFriction, seconds);
        moveContainer(clamped(offset() + velocity_ * seconds));
    } else {
        // Rounding may step over a fractional end, hence the second clamp. setOffset also ends
        // this timer.
        setOffset(clamped({std::round(inRange.x), std::round(inRange.y)}));
    }
}

TableView::TableView(Size viewSize, Source source)
    : ScrollView(viewSize, source.direction), source_(std::move(source)) {}

bool TableView::init() {
    reload();
    return true;
}

void TableView::reload() {
    // Measured from the start, which shifts with the row count. In a vertical view of 100, content
    // of 300 at offset -150 is scrolled by 50; when the content grows to 400, the offset becomes
    // -250.
    const Vec2 scrolled = offset() - startOffset();
    for (const auto& cell : std::vector(container()->children())) retire(*cell);
    count_ = std::max(0, source_.count());
    const Size cell = source_.cellSize;
    setContentSize(direction() == Direction::Vertical ? Size(cell.width, cell.height * count_)
                                                      : Size(cell.width * count_, cell.height));
    setOffset(clamped(startOffset() + scrolled));
}

Rect TableView::cellArea(int index) const {
    const Size cell = source_.cellSize;
    if (direction() == Direction::Horizontal) return {{cell.width * index, 0}, cell};
    // Of ten rows 20 high, row 0 lies at 180, or at 0 when bottomUp is set.
    return {{0, cell.height * (source_.bottomUp ? index : count_ - 1 - index)}, cell};
}

void TableView::retire(Node& cell) {
    spareCells_.emplace_back(&cell);
    cell.removeFromParent();
    cell.removeAllChildren();
}

void TableView::onScrolled() {
    const Rect view{-offset(), size()};
    const auto isInView = [&](int index) { return !cellArea(index).intersection(view).empty(); };
    // Retiring comes first, so that cells leaving at one end can serve the rows arriving at the
    // other. The tag of a cell is its row.
    for (const auto& cell : std::vector(container()->children())) {
        if (!isInView(cell->tag())) retire(*cell);
    }
    for (int index = 0; index < count_; ++index) {
        if (!isInView(index) || cellAt(index)) continue;
        if (spareCells_.empty()) spareCells_.emplace_back(Node::create());
        Node* const cell = container()->addChild(spareCells_.back().get(), 0, index);
        spareCells_.pop_back();
        cell->setPosition(cellArea(index).origin());
        cell->setSize(source_.cellSize);
        source_.fill(*cell, index);
    }
}

void TableView::onTapped(const Touch& touch) {
    if (!source_.tapped) return;
    for (const auto& cell : container()->children()) {
        // Returns at once, as the handler may reload and so change the children being walked.
        if (cell->contains(touch.location)) return source_.tapped(*cell, cell->tag());
    }
}

}  // namespace engine
