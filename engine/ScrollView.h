#pragma once

#include <functional>
#include <optional>

#include "engine/Node.h"

namespace engine {

enum class Direction { Horizontal, Vertical };

/// A clipped view, placed by its bottom-left corner, onto a larger container that is dragged, flung or wheeled. It
/// registers for touches on entering, without swallowing, and may also be driven by hand through the touch hooks.
class ScrollView : public Node {
public:
    static ScrollView* create(Size viewSize, Direction direction) { return make<ScrollView>(viewSize, direction); }
    ScrollView(Size viewSize, Direction direction);

    /// Add what scrolls to this node.
    Node* container() const { return container_; }
    Size contentSize() const { return container_->size(); }
    void setContentSize(Size size) { container_->setSize(size); }

    /// The container's position in the view. It may be set out of range, and stays so until it is dragged.
    Vec2 offset() const { return container_->position(); }
    void setOffset(Vec2 offset);
    /// The offsets at which the top or left end, and the bottom or right end, are in view. Content smaller than the
    /// view rests at the top or the left.
    Vec2 startOffset() const;
    Vec2 endOffset() const;
    /// Moves towards the end, staying in range.
    void scrollBy(float distance);

    /// Nothing leaves the view to be driven by hand only.
    void setTouchPriority(std::optional<int> priority);
    /// Whether a drag may pull the content a little past its ends. On at first.
    void setBounces(bool bounces) { bounces_ = bounces; }
    /// Whether the present or latest touch went far enough to be a drag rather than a tap.
    bool wasDragged() const { return dragged_; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool clipsChildren() const override { return true; }

protected:
    Direction direction() const { return direction_; }
    Vec2 clamped(Vec2 offset) const;
    virtual void onScrolled() {}
    virtual void onTapped(const Touch&) {}
    void onEnter() override;

private:
    Vec2 alongAxis(Vec2 vector) const;
    void moveContainer(Vec2 offset);
    void measureSpeed(float seconds);
    void coast(float seconds);

    Ref<Node> container_;
    Direction direction_;
    std::optional<int> priority_ = 0;
    bool bounces_ = true;

    std::optional<int> touchId_;
    bool dragged_ = false;
    Vec2 grabPoint_;
    Vec2 grabOffset_;
    Vec2 measuredOffset_;
    Vec2 velocity_;
};

/// A scrolling list of equal cells, of which only the visible ones exist.
class TableView : public ScrollView {
public:
    struct Source {
        Size cellSize;
        std::function<int()> count;
        /// Builds row `index` in an empty cell, whose origin is its bottom-left corner.
        std::function<void(Node& cell, int index)> fill;
        /// A touch that ended on a cell without having been a drag.
        std::function<void(Node& cell, int index)> tapped;
        Direction direction = Direction::Vertical;
        /// Row 0 lies at the bottom.
        bool bottomUp = false;
    };

    /// Loads at once and shows the top or left end.
    static TableView* create(Size viewSize, Source source) { return make<TableView>(viewSize, std::move(source)); }
    TableView(Size viewSize, Source source);

    /// Counts again and rebuilds the visible cells before it returns, keeping the distance scrolled where it can.
    void reload();
    /// Null for a row that is out of view.
    Node* cellAt(int index) const { return container()->childByTag(index); }

protected:
    bool init() override;
    void onScrolled() override;
    void onTapped(const Touch& touch) override;

private:
    Rect cellArea(int index) const;
    void retire(Node& cell);

    Source source_;
    int count_ = 0;
    std::vector<Ref<Node>> spareCells_;
};

}  // namespace engine
