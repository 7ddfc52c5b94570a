/*
 * Checks who hears a touch, in which order, and how menus turn touches into presses. Probes on a
 * common layer write what they hear into the fixture's list; a test registers them with
 * priorities, sends touches straight to the stage and compares the list. A touch is offered in
 * order of priority: whoever returns true from the first call hears its moves and its end, and a
 * swallowing claimer keeps it from those after it. Multi-touch handlers come last and need not
 * claim. Menus use the same dispatch, so a probe placed below one shows which touches got through.
 */
#include <gmock/gmock.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Events = std::vector<std::string>;

/// Writes what it is told into a shared list, and claims touches when asked to.
class Probe : public Node {
public:
    static Probe* create(std::string name, Events& events, bool claims = false) {
        return make<Probe>(std::move(name), events, claims);
    }
    Probe(std::string name, Events& events, bool claims) : name_(std::move(name)), events_(events), claims_(claims) {}

    bool onTouchBegan(const Touch&) override {
        note("began");
        // The hook runs in the middle of the dispatch, before the answer is given, so it can
        // change the registrations while the touch is still being handed round.
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(const Touch&) override { note("moved"); }
    void onTouchEnded(const Touch&) override {
        note("ended");
        if (onEnded) onEnded();
    }
    void onTouchCancelled(const Touch&) override { note("cancelled"); }
    void onMultiTouchBegan(const Touch&) override { note("multi began"); }
    void onMultiTouchMoved(const Touch&) override { note("multi moved"); }
    void onMultiTouchEnded(const Touch&) override { note("multi ended"); }

    std::function<void()> onBegan;
    std::function<void()> onEnded;

private:
    // The list belongs to the fixture and must outlive the probe, which may still be told of a
    // cancelled touch when the stage is cleared.
    void note(const std::string& what) { events_.push_back(name_ + ' ' + what); }

    std::string name_;
    Events& events_;
    bool claims_;
};

class TouchTest : public EngineTest {
protected:
    TouchTest() : layer(show(Layer::create())) {}
    // A touch still in progress is cancelled, which the probes write into `events`.
    ~TouchTest() override { stage().clear(); }

    Probe* probe(std::string name, bool claims = false) {
        return layer->addChild(Probe::create(std::move(name), events, claims));
    }
    // A whole touch by finger 0, with a move of one unit, so that a claimer gets one call of each
    // kind. No frame runs in between, so nodes removed on the way are not yet freed.
    void tap(Vec2 at = {10, 10}) {
        stage().touchBegan(0, at);
        stage().touchMoved(0, at + Vec2(1, 0));
        stage().touchEnded(0, at + Vec2(1, 0));
    }
    Events taken() { return std::exchange(events, {}); }

    Layer* layer;
    Events events;
};

TEST_F(TouchTest, LowerPriorityFirstAndAmongEqualsTheLaterRegistration) {
    probe("late")->claimTouches(0, false);
    probe("first")->claimTouches(-5, false);
    probe("last")->claimTouches(5, false);
    Probe* const early = probe("early");
    early->claimTouches(0, false);
    // Registering anew makes it the later one.
    layer->childByTag<Probe>(kNoTag)->claimTouches(0, false);
    tap();
    EXPECT_THAT(taken(), ElementsAre("first began", "late began", "early began", "last began"));
}

TEST_F(TouchTest, DeclineClaimAndSwallowDecideWhoHearsTheRest) {
    Probe* const declines = probe("declines");
    // Hidden nodes keep their touches.
    declines->setVisible(false);
    Probe* const claims = probe("claims", true);
    Probe* const swallows = probe("swallows", true);
    Probe* const below = probe("below", true);
    Probe* const multi = probe("multi");
    // Registered to swallow, which is the default, but this probe does not claim; swallowing takes
    // effect only with a claim, so the touch goes on.
    declines->claimTouches(1);
    claims->claimTouches(2, false);
    swallows->claimTouches(3, true);
    below->claimTouches(4);
    multi->setMultiTouchEnabled(true);
    tap();
    // "claims" takes the touch and lets it pass, "swallows" takes it and stops it, so "below" and
    // the multi-touch probe hear nothing. The moves and the end go to those two claimers alone.
    EXPECT_THAT(taken(), ElementsAre("declines began", "claims began", "swallows began", "claims moved",
                                     "swallows moved", "claims ended", "swallows ended"));

    // Without the swallower the touch goes on, and then to the multi-touch handlers; a node may be in both lists.
    swallows->releaseTouches();
    below->claimTouches(4, false);
    below->setMultiTouchEnabled(true);
    tap();
    // With nothing swallowed, "below" hears the touch twice over, once for each of its
    // registrations, and the single-touch calls come before the multi-touch ones.
    EXPECT_THAT(taken(),
                ElementsAre("declines began", "claims began", "below began", "below multi began", "multi multi began",
                            "claims moved", "below moved", "below multi moved", "multi multi moved", "claims ended",
                            "below ended", "below multi ended", "multi multi ended"));
}

TEST_F(TouchTest, HandlersComingAndGoingDuringDispatchNeverHearATouchTwice) {
    Probe* const first = probe("first");
    Probe* const second = probe("second");
    Probe* const third = probe("third");
    Probe* const newcomer = probe("newcomer");
    first->claimTouches(1, false);
    second->claimTouches(2, false);
    third->claimTouches(3, false);
    // Changes all three cases while a touch is under way: one handler leaves before its turn, one
    // arrives ahead of the current place, and the running one moves to a place still to come.
    first->onBegan = [&] {
        third->releaseTouches();
        newcomer->claimTouches(0, false);
        first->claimTouches(9, false);
    };
    tap();
    // The released probe is skipped, and neither the newcomer nor the new place of "first" counts
    // for this touch.
    EXPECT_THAT(taken(), ElementsAre("first began", "second began"));
    first->onBegan = nullptr;
    tap();
    // The next touch sees the new order, with priorities 0, 2 and 9.
    EXPECT_THAT(taken(), ElementsAre("newcomer began", "second began", "first began"));
}

TEST_F(TouchTest, HandlersGoWhenTheirNodeLeavesAndClaimersHearNoMore) {
    Probe* const claimer = probe("claimer", true);
    Probe* const other = probe("other");
    claimer->claimTouches(0);
    other->claimTouches(1);
    stage().touchBegan(0, {5, 5});
    // Leaving in the middle of the touch ends it for the claimer without even a cancel. The other
    // probe did not hear the touch begin, so it is not given the rest either; its single line
    // comes from the tap that follows.
    claimer->removeFromParent();
    stage().touchMoved(0, {6, 6});
    stage().touchEnded(0, {6, 6});
    tap();
    EXPECT_THAT(taken(), ElementsAre("claimer began", "other began"));

    // Also when it comes back: it registers again if it wants touches.
    layer->addChild(claimer);
    tap();
    EXPECT_THAT(taken(), ElementsAre("other began"));
}

TEST_F(TouchTest, ANodeMayRemoveItselfOrAnAncestorInItsOwnTouchAndCarryOn) {
    Node* const window = layer->addChild(Node::create());
    Probe* const self = window->addChild(Probe::create("self", events, true));
    const Weak<Node> watchWindow = window;
    self->claimTouches(0);
    self->onEnded = [&] {
        self->removeFromParent();
        window->removeFromParent();
        // Both nodes have left the tree but must still exist here, for the callback is running
        // inside one of them.
        self->setPosition(window->position() + Vec2(1, 1));
        events.push_back(self->isOnStage() ? "on stage" : "off stage");
    };
    tap();
    EXPECT_THAT(taken(), ElementsAre("self began", "self moved", "self ended", "off stage"));
    // No frame has run yet, so the window is still there; run(1) is what frees it.
    EXPECT_TRUE(watchWindow);
    run(1);
    EXPECT_FALSE(watchWindow);
    tap();
    EXPECT_THAT(taken(), IsEmpty());
}

TEST_F(TouchTest, AWindowRegisteredWhileBuiltLeavesItsMenuAlive) {
    // A window claims touches at the menus' priority while it is being built; its menu registers on entering,
    // which is later, so the buttons hear the touch first.
    Ref<Probe> window = Probe::create("window", events, true);
    // Registered off stage and at the same priority as the menu, so the order of registration
    // alone decides between the two.
    window->claimTouches(Menu::kTouchPriority);
    int pressed = 0;
    MenuItem* const button = MenuItem::create(picture("button.png", 40, 20, {200, 0, 0, 255}), "", [&] { ++pressed; });
    button->setPosition({50, 50});
    window->addChild(Menu::create({button}));
    layer->addChild(window.get());
    tap({50, 50});
    EXPECT_EQ(pressed, 1);
    // The menu swallowed the press. The tap that misses the button is declined by the menu and
    // reaches the window whole.
    EXPECT_THAT(taken(), IsEmpty());
    tap({150, 150});
    EXPECT_THAT(taken(), ElementsAre("window began", "window moved", "window ended"));
}

TEST_F(TouchTest, TouchesAreBlockedDuringAFadeWhileTimersRun) {
    Probe* const old = probe("old", true);
    old->claimTouches(0);
    Probe* const incoming = Probe::create("new", events, true);
    incoming->claimTouches(0);
    int ticks = 0;
    incoming->schedule("tick", 0, [&] { ++ticks; });
    stage().replaceScene(Scene::create(incoming), 0.5f);
    // Blocked from the moment the change is asked for: no frame has run yet, and still the old
    // scene hears nothing.
    tap();
    run(1);
    tap();
    run(10);
    EXPECT_THAT(taken(), IsEmpty());
    EXPECT_EQ(ticks, 11) << "from the frame in which it entered";
    // A fade of 0.5 s ends after 30 frames.
    run(19);
    // This tap comes after frame 30 and is still blocked; the fade is taken down at the start of
    // frame 31.
    tap();
    EXPECT_THAT(taken(), IsEmpty());
    run(1);
    tap();
    EXPECT_THAT(taken(), ElementsAre("new began", "new moved", "new ended"));
}

class MenuTest : public TouchTest {
protected:
    MenuTest() {
        item = MenuItem::create(
            picture("normal.png", 40, 20, {0, 0, 200, 255}), picture("selected.png", 40, 20, {0, 200, 0, 255}),
            [this](MenuItem& pressed) { events.push_back(pressed.isSelected() ? "fired selected" : "fired"); });
        item->setPosition({60, 60});
        menu = layer->addChild(Menu::create({item}));
        below = probe("below", true);
        // Claims and swallows behind the menu, so whatever the menu declines is recorded here, and
        // an empty list means that the menu kept the touch.
        below->claimTouches(0);
    }

    /// Moves the menu into a node of its own.
    Node* holder() {
        Node* const node = layer->addChild(Node::create());
        // Keeps the menu alive between its two parents.
        const Ref<Menu> held = menu;
        menu->removeFromParent();
        node->addChild(menu);
        return node;
    }

    MenuItem* item;
    Menu* menu;
    Probe* below;
};

TEST_F(MenuTest, AnItemFiresWhenTheTouchEndsOnItUnselectedFirst) {
    // The item is 40 by 20 around (60, 60), so it covers 40 to 80 across and 50 to 70 up. (62, 58)
    // is inside and (150, 150) is not.
    stage().touchBegan(0, {60, 60});
    EXPECT_TRUE(item->isSelected());
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(item->selectedLook()->isVisible());
    EXPECT_FALSE(item->normalLook()->isVisible());
    stage().touchMoved(0, {150, 150});
    EXPECT_FALSE(item->isSelected()) << "a finger that slides off lets go";
    stage().touchMoved(0, {62, 58});
    stage().touchEnded(0, {62, 58});
    // "fired", not "fired selected": the item is deselected before its callback runs, so a
    // callback that closes the menu does not leave it looking pressed.
    EXPECT_THAT(taken(), ElementsAre("fired"));
    EXPECT_FALSE(item->isSelected());

    stage().touchBegan(0, {60, 60});
    stage().touchEnded(0, {150, 150});
    // The probe below hears nothing either, because the menu claimed the touch when it began and
    // keeps it to the end.
    EXPECT_THAT(taken(), IsEmpty()) << "ended off the item";
}

TEST_F(MenuTest, HiddenOrDisabledItemsAndHiddenAncestorsTakeNothing) {
    item->setLooks(item->normalLook(), item->selectedLook(),
                   Sprite::create(picture("off.png", 40, 20, {9, 9, 9, 255})));
    item->setEnabled(false);
    EXPECT_TRUE(item->disabledLook()->isVisible());
    EXPECT_FALSE(item->normalLook()->isVisible());
    // The last change hides the layer that holds both the menu and the probe. The menu then
    // declines, while the probe still hears the touch: plain handlers ignore visibility, menus
    // look at their ancestors.
    const std::function<void()> changes[] = {
        [&] { item->setVisible(false); },
        [&] { item->setEnabled(false); },
        [&] { menu->setEnabled(false); },
        [&] { layer->setVisible(false); },
    };
    for (const auto& change : changes) {
        change();
        tap({60, 60});
        EXPECT_THAT(taken(), ElementsAre("below began", "below moved", "below ended"));
        // Puts everything back whichever change was made, so that the next one starts from a
        // working menu.
        item->setVisible(true);
        item->setEnabled(true);
        menu->setEnabled(true);
        layer->setVisible(true);
    }
    tap({60, 60});
    EXPECT_THAT(taken(), ElementsAre("fired"));
}

TEST_F(MenuTest, WhereItemsOverlapTheOneOnTopIsPressed) {
    MenuItem* const above = menu->addChild(
        MenuItem::create(picture("above.png", 40, 20, {9, 9, 9, 255}), "", [this] { events.push_back("above"); }));
    above->setPosition({80, 60});
    // The first item covers 40 to 80 across and the new one 60 to 100, so 70 lies in both and 50
    // only in the first.
    tap({70, 60});
    EXPECT_THAT(taken(), ElementsAre("above"));
    tap({50, 60});
    EXPECT_THAT(taken(), ElementsAre("fired"));
    // A lower z puts the later item underneath, and the same point now presses the first one.
    above->setZ(-1);
    tap({70, 60});
    EXPECT_THAT(taken(), ElementsAre("fired"));
}

TEST_F(MenuTest, AWindowMayDriveAMenuByHandWithoutPassingMoves) {
    // Without a priority the menu is not registered with the stage; its owner calls the handlers
    // itself.
    menu->setTouchPriority(std::nullopt);
    const Touch touch{0, {60, 60}, {60, 60}, {60, 60}};
    EXPECT_TRUE(menu->onTouchBegan(touch));
    // The menu follows one finger at a time: while finger 0 is down, finger 1 is refused, even on
    // the item.
    EXPECT_FALSE(menu->onTouchBegan({1, {60, 60}})) << "a second finger";
    menu->onTouchEnded({0, {61, 61}, {60, 60}, {60, 60}});
    EXPECT_THAT(taken(), ElementsAre("fired"));
    EXPECT_FALSE(menu->onTouchBegan({0, {150, 150}}));
    // The stage does not know of the menu now, so a tap right on the item goes to the probe.
    tap({60, 60});
    EXPECT_THAT(taken(), ElementsAre("below began", "below moved", "below ended"));
}

TEST_F(MenuTest, AButtonMayCloseTheWindowThatHoldsIt) {
    Node* const window = holder();
    // The callback removes the node that holds the menu while the menu is still handling the
    // touch. The item must survive until the callback returns, and reading it here shows that it
    // does.
    item->setCallback([&] {
        window->removeFromParent();
        events.push_back(item->isSelected() ? "selected" : "closed");
    });
    tap({60, 60});
    EXPECT_THAT(taken(), ElementsAre("closed"));
    // No frame has run since the window closed, yet its menu no longer takes the touch:
    // registrations go at once, memory later.
    tap({60, 60});
    EXPECT_THAT(taken(), ElementsAre("below began", "below moved", "below ended"));
}

TEST_F(MenuTest, HitTestsUseTheFullTransform) {
    // Turned a quarter and doubled, the 40 by 20 button covers 40 across and 80 up around its centre.
    holder()->setScale(2);
    // Scaled by 2, this position puts the centre at (60, 60). The button then covers 40 to 80
    // across and 20 to 100 up.
    item->setPosition({30, 30});
    item->setRotation(90);
    for (const Vec2 point : {Vec2(60, 60), Vec2(60 + 18, 60), Vec2(60, 60 + 38), Vec2(60, 60 - 38)}) {
        tap(point);
        EXPECT_THAT(taken(), ElementsAre("fired")) << point.x << ", " << point.y;
    }
    // The last point, 38 to the side, would lie inside the button if it were doubled but not
    // turned; the first two lie just past the true edges.
    for (const Vec2 point : {Vec2(60 + 22, 60), Vec2(60, 60 + 42), Vec2(60 + 38, 60)}) {
        tap(point);
        EXPECT_THAT(taken(), ElementsAre("below began", "below moved", "below ended")) << point.x << ", " << point.y;
    }
}

}  // namespace
