/*
 * Keeps the scene graph: its tree, drawing order, transforms, actions and touch claims. A node on
 * stage goes through enter, finishEntry and exit, and its timers and actions are paused outside
 * that span. Parents hold children by Ref while parent_ is a plain pointer, so attach and
 * removeFromParent change both sides together. children_ stays sorted by z, which insertByZ and
 * render rely on.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Canvas.h"
#include "engine/Stage.h"
#include "engine/detail/TouchDispatcher.h"

namespace engine {

/// Runs one node's actions from a timer of its own, so that the node's `unscheduleAll` leaves them alone.
class Node::ActionPlayer : public Owner {
public:
    void run(Node& target, ActionPtr action, int tag) {
        // Starts at once, even off stage; the first advance comes with the timer.
        action->start(target);
        starting_.push_back(std::make_shared<Entry>(Entry{std::move(action), tag, {target}}));
        schedule(&ActionPlayer::advance);
    }

    template <class Predicate>
    void stopIf(Predicate matches) {
        for (auto* entries : {&running_, &starting_}) {
            // Entries are marked, not erased, since an action may call this while advance is
            // walking running_.
            for (const auto& entry : *entries) entry->run.stopped |= matches(entry->tag);
        }
    }

    bool isBusy() const {
        const auto alive = [](const auto& entry) { return !entry->run.stopped; };
        return std::ranges::any_of(running_, alive) || std::ranges::any_of(starting_, alive);
    }

private:
    struct Entry {
        ActionPtr action;
        int tag;
        ActionRun run;
    };

    void advance(float seconds) {
        running_.insert(running_.end(), starting_.begin(), starting_.end());
        starting_.clear();
        for (const auto& entry : running_) {
            if (!entry->run.stopped && entry->action->advance(entry->run, seconds)) entry->run.stopped = true;
        }
        std::erase_if(running_, [](const auto& entry) { return entry->run.stopped; });
        // isBusy also counts starting_, so an action begun during the walk keeps the timer going.
        if (!isBusy()) unscheduleAll();
    }

    std::vector<std::shared_ptr<Entry>> running_;
    /// Kept apart, since an action may start others while `running_` is walked.
    std::vector<std::shared_ptr<Entry>> starting_;
};

Node::Node() {
    setTimersPaused(true);
}

Node::~Node() {
    // A child still held by a Ref elsewhere outlives this node and must not keep a dangling
    // parent.
    for (const auto& child : children_) child->parent_ = nullptr;
}

bool Node::isShown() const {
    return visible_ && (!parent_ || parent_->isShown());
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, kOpaque);
}

void Node::insertByZ(Ref<Node> child) {
    // upper_bound puts a node after its equals: z 0 going into 0, 0, 5 lands at index 2.
    const auto place = std::ranges::upper_bound(children_, child->z_, {}, [](const auto& other) { return other->z_; });
    children_.insert(place, std::move(child));
}

void Node::setZ(int z) {
    z_ = z;
    if (!parent_) return;
    // Erasing may drop the last Ref, but objects are freed only when the frame ends. Setting the
    // same z again moves the node above its equals.
    std::erase(parent_->children_, this);
    parent_->insertByZ(this);
}

void Node::attach(Node& child, int z, int tag) {
    if (child.parent_) child.removeFromParent();
    child.parent_ = this;
    child.z_ = z;
    child.tag_ = tag;
    insertByZ(&child);
    // onStage_ is already true while onEnter runs, so a child added there enters here, and its
    // second enter returns early.
    if (onStage_) child.enter();
    if (entryFinished_) child.finishEntry();
}

Node* Node::findChild(int tag) const {
    const auto found = std::ranges::find_if(children_, [&](const auto& child) { return child->tag_ == tag; });
    return found == children_.end() ? nullptr : found->get();
}

void Node::removeFromParent() {
    if (!parent_) return;
    // Leaves the stage while parent_ is still set, so the onExit hooks can reach the parent.
    exit();
    stopEverything();
    // The exit hook may itself have removed the node.
    if (Node* const parent = std::exchange(parent_, nullptr)) std::erase(parent->children_, this);
}

void Node::removeChildByTag(int tag) {
    if (Node* const child = findChild(tag)) child->removeFromParent();
}

void Node::removeAllChildren() {
    for (const auto& child : std::vector(children_)) {
        if (child->parent_ == this) child->removeFromParent();
    }
}

// The hooks may add and remove nodes, so these three walk a copy and look again at each step.

void Node::enter() {
    if (std::exchange(onStage_, true)) return;
    setTimersPaused(false);
    if (actions_) actions_->setTimersPaused(false);
    onEnter();
    for (const auto& child : std::vector(children_)) {
        if (onStage_ && child->parent_ == this) child->enter();
    }
}

void Node::finishEntry() {
    if (!onStage_ || std::exchange(entryFinished_, true)) return;
    onEntryFinished();
    for (const auto& child : std::vector(children_)) child->finishEntry();
}

void Node::exit() {
    if (!std::exchange(onStage_, false)) return;
    entryFinished_ = false;
    for (const auto& child : std::vector(children_)) child->exit();
    onExit();
    setTimersPaused(true);
    if (actions_) actions_->setTimersPaused(true);
    // Claims end here, so a node must claim again each time it enters.
    if (std::exchange(handlesTouches_, false)) {
        releaseTouches();
        setMultiTouchEnabled(false);
    }
}

void Node::stopEverything() {
    unscheduleAll();
    stopObservingAll();
    stopAllActions();
    for (const auto& child : children_) child->stopEverything();
}

Transform Node::transform() const {
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    Transform result = Transform::placing(positionIgnoresAnchor_ ? position_ + pivot : position_, rotation_, scale_);
    // Moves the origin from the anchor to the bottom-left corner. With size 100 by 40, anchor
    // (0.5, 0.5) and position (200, 100), unscaled and unrotated, the pivot is (50, 20) and the
    // origin (150, 80). When the position ignores the anchor, the origin is (200, 100).
    result.origin = result(-pivot);
    return result;
}

Transform Node::worldTransform() const {
    return parent_ ? parent_->worldTransform() * transform() : transform();
}

void Node::runAction(ActionPtr action, int tag) {
    if (!actions_) {
        actions_ = std::make_unique<ActionPlayer>();
        // enter and exit switch only a player that exists, so a new one must take the current
        // state.
        actions_->setTimersPaused(!onStage_);
    }
    actions_->run(*this, std::move(action), tag);
}

void Node::stopAction(int tag) {
    if (actions_) actions_->stopIf([tag](int other) { return other == tag; });
}

void Node::stopAllActions() {
    if (actions_) actions_->stopIf([](int) { return true; });
}

bool Node::hasActions() const {
    return actions_ && actions_->isBusy();
}

void Node::claimTouches(int priority, bool swallow) {
    handlesTouches_ = true;
    detail::touchDispatcher().addTargeted(*this, priority, swallow);
}

void Node::releaseTouches() {
    // handlesTouches_ is left set, because a multi-touch registration may remain for exit to end.
    detail::touchDispatcher().removeTargeted(*this);
}

void Node::setMultiTouchEnabled(bool enabled) {
    if (!enabled) return detail::touchDispatcher().removeMulti(*this);
    handlesTouches_ = true;
    detail::touchDispatcher().addMulti(*this);
}

void Node::render(Canvas& canvas, const Transform& parentToWorld) {
    if (!visible_) return;
    const Transform toWorld = parentToWorld * transform();
    const auto renderAll = [&] {
        // One iterator runs through both loops, so draw must not add or remove children of this
        // node.
        auto child = children_.begin();
        for (; child != children_.end() && (*child)->z_ < 0; ++child) (*child)->render(canvas, toWorld);
        draw(canvas, toWorld);
        for (; child != children_.end(); ++child) (*child)->render(canvas, toWorld);
    };
    if (clipsChildren()) {
        // The node's own drawing is clipped too, and a rotated node clips to its upright box.
        canvas.clipped(toWorld(Rect({}, size_)), renderAll);
    } else {
        renderAll();
    }
}

Layer::Layer() {
    setSize(stage().size());
    setAnchor({0.5f, 0.5f});
    ignoreAnchorForPosition();
}

ColorLayer::ColorLayer(Color color, int opacity) {
    setColor(color);
    setOpacity(opacity);
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWorld) {
    canvas.fill({{}, size()}, toWorld, {color(), opacity()});
}

Scene* Scene::create(Node* mainLayer) {
    Scene* const scene = make<Scene>();
    scene->mainLayer_ = scene->addChild(mainLayer);
    return scene;
}

Node* Scene::mainLayer() const {
    // Null when no main layer was given or it has been freed; the first child in drawing order
    // then stands in.
    if (mainLayer_) return mainLayer_;
    return children().empty() ? nullptr : children().front().get();
}

}  // namespace engine
