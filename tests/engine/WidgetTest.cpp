/*
 * Checks how engine nodes are placed, ordered and looked up, and how the table, text field and
 * label widgets behave. A test builds a small tree, drives it through setters, direct calls or
 * touches sent to stage(), and compares positions, offsets or text. The table tests share a
 * fixture whose callbacks write down which rows were filled and tapped, so the view's inner work
 * can be read from its fields. Many expected numbers follow from the sizes set up beforehand, so
 * changing a size means working them out again.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using NodeTest = EngineTest;
using WidgetTest = EngineTest;

// One case of the placement table: place sets up a fresh parent and node, after which the node's
// point local must come out as world.
struct Placement {
    const char* what;
    std::function<void(Node& parent, Node& node)> place;
    Vec2 local;
    Vec2 world;
};

// The node is 40 by 20, so its middle anchor is the local point (20, 10), and the position says
// where that anchor lands. Turned: (40, 10) is 20 right of the anchor, a quarter clockwise makes
// that 20 down, and 20 - 20 gives (10, 0). Doubled: (40, 20) is (20, 10) off the anchor, twice
// that is (40, 20), and adding (10, 20) gives (50, 40).
TEST_F(NodeTest, TransformsPlaceFromTheBottomLeftTurnClockwiseAndScaleAboutTheAnchor) {
    const Placement cases[] = {
        {"plain",
         [](Node&, Node& node) {
             node.setPosition({10, 20});
         },
         {0, 0},
         {10, 20}},
        {"anchored",
         [](Node&, Node& node) {
             node.setPosition({10, 20});
             node.setAnchor({0.5f, 0.5f});
         },
         {20, 10},
         {10, 20}},
        {"turned a quarter clockwise",
         [](Node&, Node& node) {
             node.setPosition({10, 20});
             node.setAnchor({0.5f, 0.5f});
             node.setRotation(90);
         },
         {40, 10},
         {10, 0}},
        {"doubled",
         [](Node&, Node& node) {
             node.setPosition({10, 20});
             node.setAnchor({0.5f, 0.5f});
             node.setScale(2);
         },
         {40, 20},
         {50, 40}},
        {"inside a moved and scaled parent",
         [](Node& parent, Node& node) {
             // The child's own offset counts first, then the parent's scale and position: (5 + 1)
             // * 2 + 100 = 112 across and (5 + 1) * 3 + 100 = 118 up.
             parent.setPosition({100, 100});
             parent.setScale({2, 3});
             node.setPosition({5, 5});
         },
         {1, 1},
         {112, 118}},
    };
    for (const Placement& each : cases) {
        Ref<Node> parent = Node::create();
        parent->setSize({50, 50});
        Node* const node = parent->addChild(Node::create());
        node->setSize({40, 20});
        each.place(*parent, *node);
        const Vec2 world = node->toWorld(each.local);
        EXPECT_NEAR(world.x, each.world.x, 1e-4) << each.what;
        EXPECT_NEAR(world.y, each.world.y, 1e-4) << each.what;
        // toLocal must undo the same turn, scale and parent chain, so each case also checks the
        // way back.
        const Vec2 back = node->toLocal(world);
        EXPECT_NEAR(back.x, each.local.x, 1e-4) << each.what;
        EXPECT_NEAR(back.y, each.local.y, 1e-4) << each.what;
    }
    run(1);
}

TEST_F(NodeTest, ALayerIsWindowSizedAndPlacedByItsCornerButScalesAboutItsAnchor) {
    Layer* const layer = show(Layer::create());
    EXPECT_EQ(layer->size(), Size(kWidth, kHeight));
    layer->setPosition({10, 10});
    EXPECT_EQ(layer->toWorld({0, 0}), Vec2(10, 10));
    layer->setScale(2);
    // The anchor stays at 10 + kWidth / 2 while the corner moves to twice its distance from it: 10
    // + kWidth / 2 - kWidth.
    EXPECT_EQ(layer->toWorld({0, 0}), Vec2(10 - kWidth / 2, 10 - kHeight / 2));
    // Anchors above 1 occur: scaled about a point right of the layer.
    layer->setAnchor({1.5f, 0});
    EXPECT_EQ(layer->toWorld({0, 0}), Vec2(10 - kWidth * 1.5f, 10));
    // The two points lie one unit either side of the scaled left edge, so contains must use the
    // scaled box and not the unscaled one.
    EXPECT_TRUE(layer->contains({10 - kWidth * 1.5f + 1, 11}));
    EXPECT_FALSE(layer->contains({10 - kWidth * 1.5f - 1, 11}));
}

TEST_F(NodeTest, ZOrderTagsAndLooksArePerNode) {
    Ref<Node> parent = Node::create();
    const auto add = [&](int z, int tag) { return parent->addChild(Node::create(), z, tag); };
    Node* const a = add(0, 1);
    Node* const b = add(-1, 2);
    Node* const c = add(0, 1);
    Node* const d = add(-1, 3);
    std::vector<Node*> order;
    for (const auto& child : parent->children()) order.push_back(child.get());
    EXPECT_THAT(order, ElementsAre(b, d, a, c)) << "negative z first, equal z in the order added";
    // A node given a new z goes behind those already there: b, d, a, c. Sorted by the time of
    // adding, a would come first instead.
    a->setZ(-1);
    EXPECT_EQ(parent->children()[2].get(), a);

    // Tags repeat; lookup and removal see direct children only; a missing tag is harmless.
    c->addChild(Node::create(), 0, 9);
    EXPECT_EQ(parent->childByTag(1), a);
    EXPECT_EQ(parent->childByTag(9), nullptr);
    // Both a and c carry tag 1. Lookup and removal take the first in child order, so c is found
    // once a is gone.
    parent->removeChildByTag(1);
    EXPECT_EQ(parent->childByTag(1), c);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->children().size(), 3u);

    parent->setColor({10, 20, 30});
    // An opacity above the range is held at kOpaque rather than wrapping round.
    parent->setOpacity(300);
    EXPECT_EQ(parent->color(), (Color{10, 20, 30}));
    EXPECT_EQ(parent->opacity(), kOpaque);
    EXPECT_EQ(c->color(), kWhite) << "tint does not cascade";
    parent->setVisible(false);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isShown());
    run(1);
}

// Three rows of 20 fill the view of 60. The 50 rows make content 1000 high, so the offset runs
// from 60 - 1000 = -940 at the top end to 0 at the bottom.
class TableTest : public EngineTest {
protected:
    static constexpr int kRows = 50;
    static constexpr Size kCell{100, 20};
    static constexpr Size kView{100, 60};

    TableView* table(bool bottomUp = false) {
        Layer* const layer = show(Layer::create());
        TableView* const view =
            TableView::create(kView, {.cellSize = kCell,
                                      .count = [this] { return rows; },
                                      .fill =
                                          [this](Node& cell, int index) {
                                              // A reused cell must arrive without the children of
                                              // its earlier row, or the contents of several rows
                                              // would pile up in it.
                                              EXPECT_TRUE(cell.children().empty());
                                              // The row number is the child's tag, which lets a
                                              // test ask a cell which row it shows.
                                              cell.addChild(Node::create(), 0, index);
                                              cells.insert(&cell);
                                              filled.push_back(index);
                                          },
                                      .tapped = [this](Node&, int index) { tapped.push_back(index); },
                                      .bottomUp = bottomUp});
        // The view now covers 20 to 120 across and 20 to 80 up, which the touch points in the
        // tests rely on.
        view->setPosition({20, 20});
        return layer->addChild(view);
    }

    // Read through the count callback, so a test can change it and then call reload().
    int rows = kRows;
    // Distinct nodes handed to fill; the size tells how many cells were made, however often they
    // were refilled.
    std::set<Node*> cells;
    std::vector<int> filled;
    std::vector<int> tapped;
};

TEST_F(TableTest, OnlyVisibleCellsExistAndAreReused) {
    TableView* const view = table();
    EXPECT_THAT(filled, ElementsAre(0, 1, 2)) << "row 0 at the top";
    EXPECT_EQ(view->cellAt(3), nullptr);
    // Rows 10 to 12 lie 740 to 800 above the content's bottom.
    view->setOffset({0, -740});
    EXPECT_THAT(filled, ElementsAre(0, 1, 2, 10, 11, 12));
    EXPECT_EQ(view->cellAt(0), nullptr);
    EXPECT_EQ(view->cellAt(11)->childByTag(11)->parent(), view->cellAt(11));
    // Steps of 7 leave rows cut at the edges, so up to four are in view: at -733 the view spans
    // 733 to 793 and touches rows 10 to 13. The last step is -5, where the bottom row still shows.
    for (int offset = -740; offset <= 0; offset += 7) view->setOffset({0, float(offset)});
    EXPECT_LE(cells.size(), 4u) << "cells are reused";
    EXPECT_NE(view->cellAt(kRows - 1), nullptr);
}

TEST_F(TableTest, BottomUpPutsRowZeroAtTheBottomAndReloadBuildsCellsAtOnce) {
    TableView* const view = table(true);
    EXPECT_NE(view->cellAt(kRows - 1), nullptr) << "it opens at the top";
    view->setOffset({0, 0});
    ASSERT_NE(view->cellAt(0), nullptr);
    EXPECT_EQ(view->cellAt(0)->position(), Vec2(0, 0));

    // Two rows are 40 high in a view of 60, so the content rests 20 up. Row 1 starts 20 up within
    // it, which makes 20 + 20 + 20 = 60 in the window. Nothing runs between reload() and the
    // checks, because the cells must be there when it returns.
    rows = 2;
    filled.clear();
    view->reload();
    EXPECT_THAT(filled, ElementsAre(0, 1));
    EXPECT_EQ(view->offset(), view->startOffset()) << "content smaller than the view rests at the top";
    EXPECT_EQ(view->cellAt(1)->toWorld({0, 0}), Vec2(20, 20 + kView.height - kCell.height));
}

TEST_F(TableTest, ATapIsToldFromADrag) {
    TableView* const view = table();
    // The top row lies 40 to 60 above the view's corner.
    stage().touchBegan(0, {50, 70});
    // A move of 2 each way is small enough to remain a tap.
    stage().touchMoved(0, {52, 72});
    stage().touchEnded(0, {52, 72});
    EXPECT_THAT(tapped, ElementsAre(0));
    EXPECT_FALSE(view->wasDragged());

    stage().touchBegan(0, {50, 30});
    stage().touchMoved(0, {50, 50});
    stage().touchMoved(0, {50, 70});
    stage().touchEnded(0, {50, 70});
    EXPECT_THAT(tapped, ElementsAre(0));
    EXPECT_TRUE(view->wasDragged());
    // The whole 40 counts, including the stretch that first told the drag from a tap: -940 + 40 =
    // -900.
    EXPECT_FLOAT_EQ(view->offset().y, view->startOffset().y + 40);

    // Driven by hand with its moves left out, a long way between began and ended is still a drag.
    view->setTouchPriority(std::nullopt);
    // Without a priority the stage no longer reaches the view, but its handlers still work when
    // called directly.
    EXPECT_TRUE(view->onTouchBegan({0, {50, 30}}));
    view->onTouchEnded({0, {50, 70}});
    EXPECT_TRUE(view->wasDragged());
    EXPECT_FALSE(view->onTouchBegan({0, {50, 100}})) << "outside the view";
    stage().touchBegan(0, {50, 70});
    stage().touchEnded(0, {50, 70});
    EXPECT_THAT(tapped, ElementsAre(0)) << "its own touch handling is off";
}

TEST_F(TableTest, OffsetsMayBeSetOutOfRangeAndDragsPastTheEndSpringBack) {
    TableView* const view = table();
    // setOffset takes any value as it is, while scrollBy below stops at the ends of the range.
    view->setOffset({0, 500});
    run(60);
    EXPECT_EQ(view->offset().y, 500) << "set out of range, it stays there";
    view->scrollBy(-10000);
    EXPECT_EQ(view->offset(), view->startOffset());
    // A wheel notch over the view scrolls it towards its end; elsewhere, nothing.
    stage().wheel({50, 50}, 1);
    EXPECT_FLOAT_EQ(view->offset().y, view->startOffset().y + 60);
    stage().wheel({200, 50}, 1);
    // A notch is 60, so five back ask for 300 where only 60 is left, and the view stops at its
    // start.
    stage().wheel({50, 50}, -5);
    EXPECT_EQ(view->offset(), view->startOffset());

    stage().touchBegan(0, {50, 30});
    // The finger goes down 100 in all and leaves the view on the way, yet the touch stays with the
    // view that took it.
    for (int step = 1; step <= 5; ++step) {
        stage().touchMoved(0, {50, 30 - 20.0f * step});
        run(1);
    }
    stage().touchEnded(0, {50, -70});
    EXPECT_LT(view->offset().y, view->startOffset().y) << "pulled past its top end";
    run(120);
    EXPECT_EQ(view->offset(), view->startOffset());
}

class Field : public TextField {
public:
    static Field* create() { return make<Field>(); }
    Field() : TextField(20, {200, 30}) {}

    std::vector<std::string> refusals;
    int detached = 0;

protected:
    // Returning true refuses the piece; it must equal an entry of refusals as a whole.
    bool onInsert(std::string_view text) override { return refusals.end() != std::ranges::find(refusals, text); }
    bool onDeleteBackward(std::string_view last) override { return last == "!"; }
    void onKeyboardDetached() override { ++detached; }
};

TEST_F(WidgetTest, ATextFieldTakesKeysWithVetoesLineFeedsAndComposition) {
    Layer* const layer = show(Layer::create());
    Field* const first = layer->addChild(Field::create());
    Field* const second = layer->addChild(Field::create());
    first->attachKeyboard();
    second->attachKeyboard();
    EXPECT_EQ(TextField::attached(), second) << "one attached at a time";
    EXPECT_EQ(first->detached, 1);

    second->refusals = {"x"};
    second->insertText("aé");
    second->insertText("x");
    second->setComposition("zhong");
    EXPECT_EQ(second->text(), "aé") << "a composition is shown, not typed";
    second->insertText("中!");
    EXPECT_EQ(second->text(), "aé中!");
    second->deleteBackward();
    EXPECT_EQ(second->text(), "aé中!") << "vetoed";
    // setText replaces the text without asking the hooks, which gets rid of the "!" that
    // deleteBackward may not take.
    second->setText("aé中");
    second->deleteBackward();
    second->deleteBackward();
    EXPECT_EQ(second->text(), "a") << "whole characters";

    second->refusals = {"\n"};
    // The line feed is asked about apart from the text before it, so the b goes in although "\n"
    // is refused.
    second->insertText("b\n");
    EXPECT_TRUE(second->hasKeyboard()) << "a vetoed line feed keeps the keyboard";
    second->refusals.clear();
    // An accepted line feed puts the keyboard away and is not added to the text.
    second->insertText("\n");
    EXPECT_EQ(second->text(), "ab");
    EXPECT_FALSE(second->hasKeyboard());

    // The back key first puts the keyboard away; a field that leaves the stage gives it up.
    int backs = 0;
    stage().setBackKeyHandler([&] { ++backs; });
    first->attachKeyboard();
    stage().pressBack();
    EXPECT_EQ(TextField::attached(), nullptr);
    EXPECT_EQ(backs, 0);
    stage().pressBack();
    EXPECT_EQ(backs, 1);
    first->attachKeyboard();
    // The check below asks the static attached() and not first, which its parent has just let go.
    first->removeFromParent();
    EXPECT_EQ(TextField::attached(), nullptr);
}

TEST_F(WidgetTest, LabelsAreMeasuredAtOnceWrapAndTolerateBrokenText) {
    const int before = Label::rasterisations();
    Label* const line = Label::create("Hello, world", 20);
    EXPECT_GT(line->width(), 60);
    EXPECT_EQ(line->height(), lineHeight(20));
    EXPECT_EQ(Label::rasterisations(), before) << "measuring draws nothing";

    const std::string english = "The quick brown fox jumps over the lazy dog again and again";
    const std::string chinese = "坦克大战是一款回合制的炮弹射击游戏，玩家轮流开火";
    // The Chinese text has no spaces, so wrapping must also break between characters. A height of
    // 0 leaves the label free to grow.
    for (const std::string& text : {english, chinese}) {
        Label* const boxed = Label::create(text, 20, {120, 0});
        EXPECT_EQ(boxed->width(), 120);
        EXPECT_GE(boxed->height(), 3 * lineHeight(20)) << text;
        // Within a given height, the font shrinks until the text fits.
        Label* const fitted = Label::create(text, 20, {120, 50});
        EXPECT_EQ(fitted->size(), Size(120, 50));
        EXPECT_LT(fitted->shownText().size(), text.size() + 1);
    }
    // Empty or malformed text still measures as one line, and setText must get through a further
    // broken tail.
    for (const std::string broken : {"", "\xff\xfe", "ab\xe4\xb8", "\xe4\xb8\xadz\xc3"}) {
        Label* const label = Label::create(broken, 20);
        EXPECT_EQ(label->height(), lineHeight(20));
        label->setText(broken + "\xf0\x9f");
    }
    Label* const narrow = Label::create("Hello, world", 20);
    const float wide = narrow->width();
    // The lower bound of 0.6 catches a font shrunk much further than the limit asks.
    narrow->setMaxWidth(wide * 0.8f);
    EXPECT_LE(narrow->width(), wide * 0.8f);
    EXPECT_GT(narrow->width(), wide * 0.6f);
    EXPECT_LT(narrow->height(), lineHeight(20)) << "a width limit shrinks the font and never wraps";
    run(1);
}

}  // namespace
