#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Action;
class Canvas;

/// One finger, in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

inline constexpr int kNoTag = -1;

/// An element of the scene graph. Children are placed from its bottom-left corner; a negative z draws behind it, equal
/// z in the order added. Tint and opacity do not pass down to children.
class Node : public Object {
public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Placement. The anchor is the share of the size that lies at the position; rotation is in clockwise degrees.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    Size size() const { return size_; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    void setSize(Size size) { size_ = size; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale) { scale_ = scale; }
    void setScale(float scale) { scale_ = {scale, scale}; }

    // Look. A hidden node keeps its timers and its touches.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Whether this node and all its ancestors are visible.
    bool isShown() const;
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    int opacity() const { return opacity_; }
    /// From 0 to 255.
    virtual void setOpacity(int opacity);

    // The tree. Tags may repeat; they are looked up among the direct children only.
    Node* parent() const { return parent_; }
    /// In drawing order.
    const std::vector<Ref<Node>>& children() const { return children_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int z() const { return z_; }
    void setZ(int z);
    /// Returns the child. A null child, such as a sprite whose picture is missing, is ignored.
    template <class T>
    T* addChild(T* child) {
        if (child) attach(*child, child->Node::z(), child->Node::tag());
        return child;
    }
    template <class T>
    T* addChild(T* child, int z) {
        if (child) attach(*child, z, child->Node::tag());
        return child;
    }
    template <class T>
    T* addChild(T* child, int z, int tag) {
        if (child) attach(*child, z, tag);
        return child;
    }
    /// The first child with the tag, when it is a `T`.
    template <class T = Node>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(findChild(tag));
    }
    /// Also stops the timers, actions and observers of the node and of its descendants.
    void removeFromParent();
    void removeChildByTag(int tag);
    void removeAllChildren();
    bool isOnStage() const { return onStage_; }

    // Coordinates. "World" means the design coordinates of the window.
    Transform transform() const;
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 local) const { return worldTransform()(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse()(world); }
    /// The upright box around the node, in its parent's coordinates.
    Rect bounds() const { return transform()(Rect({}, size_)); }
    Rect worldBounds() const { return worldTransform()(Rect({}, size_)); }
    /// Whether a world point lies on the node, by its full transform.
    bool contains(Vec2 world) const { return Rect({}, size_).contains(toLocal(world)); }

    // Actions (see Action.h). Like timers, they wait until the node is on stage.
    void runAction(std::unique_ptr<Action> action, int tag = kNoTag);
    void stopAction(int tag);
    void stopAllActions();
    bool hasActions() const;

    /// Registers as a targeted touch handler, or registers anew. Lower priorities are asked first, and among equals
    /// the later registration. It takes effect while the node is on stage and ends when the node leaves.
    void claimTouches(int priority, bool swallow = true);
    void releaseTouches();
    /// Also receives, through the multi-touch hooks, every touch that no targeted handler swallowed.
    void setMultiTouchEnabled(bool enabled);

    /// True claims the touch: its moves and its end follow. Public, since windows also drive their parts by hand.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    virtual void onMultiTouchBegan(const Touch&) {}
    virtual void onMultiTouchMoved(const Touch&) {}
    virtual void onMultiTouchEnded(const Touch&) {}
    virtual void onMultiTouchCancelled(const Touch&) {}

    /// Draws the node and its children. A node may call this from `draw` on an unparented node, passing its own
    /// transform.
    void render(Canvas& canvas, const Transform& parentToWorld);

    /// The picture or animation file shown and the text shown, by which a driver finds things on screen.
    virtual std::string shownPicture() const { return {}; }
    virtual std::string shownText() const { return {}; }
    /// Whether the children are cut off at the node's edges.
    virtual bool clipsChildren() const { return false; }

protected:
    /// Runs before the children's.
    virtual void onEnter() {}
    /// Runs when the scene's fade has ended; at once after `onEnter` when there is none.
    virtual void onEntryFinished() {}
    /// Runs after the children's.
    virtual void onExit() {}
    /// Draws the node itself, between its children of negative z and the others.
    virtual void draw(Canvas&, const Transform& /*toWorld*/) {}

    /// The position then means the bottom-left corner, and the anchor only the centre of scaling and rotation.
    void ignoreAnchorForPosition() { positionIgnoresAnchor_ = true; }

private:
    friend class Stage;

    void attach(Node& child, int z, int tag);
    void insertByZ(Ref<Node> child);
    Node* findChild(int tag) const;
    void enter();
    void finishEntry();
    void exit();
    void stopEverything();

    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Size size_;
    float rotation_ = 0;
    Color color_ = kWhite;
    int opacity_ = kOpaque;
    int tag_ = kNoTag;
    int z_ = 0;
    bool visible_ = true;
    bool positionIgnoresAnchor_ = false;
    bool onStage_ = false;
    bool entryFinished_ = false;
    bool handlesTouches_ = false;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;

    class ActionPlayer;
    std::unique_ptr<ActionPlayer> actions_;
};

/// A window-sized node. Its position is its bottom-left corner; it scales about its anchor, the centre at first.
class Layer : public Node {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
};

/// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color color, int opacity = kOpaque) { return make<ColorLayer>(color, opacity); }
    ColorLayer(Color color, int opacity);

protected:
    void draw(Canvas& canvas, const Transform& toWorld) override;
};

/// The root of what is on stage.
class Scene : public Layer {
public:
    /// A scene around its main layer, by whose class it is known.
    static Scene* create(Node* mainLayer = nullptr);
    Node* mainLayer() const;

private:
    Weak<Node> mainLayer_;
};

}  // namespace engine
