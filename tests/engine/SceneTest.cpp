/*
 * Checks when scenes enter, finish entering, exit and are freed, and how the stage's own loop
 * keeps time. Recording layers append a line per event to one list owned by the fixture; a test
 * asks for a scene change, runs a number of frames, then takes the list and compares it in order.
 * Taking the list empties it, so a comparison covers just what happened since the last one. The
 * order of the lines is the contract, since freeing and entering may fall in the same frame.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/engine/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Events = std::vector<std::string>;

/// Tells its hooks, its timer and its end.
class Recorder : public Layer {
public:
    static Recorder* create(std::string name, Events& events, float interval = 0.1f) {
        return make<Recorder>(std::move(name), events, interval);
    }
    // Holds the list by reference, and even the destructor writes to it, so the list must outlive
    // the layer. The timer is set before the layer is on stage and waits until it enters; an
    // interval of 0 means once a frame.
    Recorder(std::string name, Events& events, float interval) : name_(std::move(name)), events_(events) {
        schedule(&Recorder::tick, interval);
    }
    ~Recorder() override { note("freed"); }

protected:
    void onEnter() override { note("enter"); }
    void onEntryFinished() override { note("entry finished"); }
    void onExit() override { note("exit"); }

private:
    void tick() { note("tick"); }
    void note(const std::string& what) { events_.push_back(name_ + ' ' + what); }

    std::string name_;
    Events& events_;
};

class SceneTest : public EngineTest {
protected:
    // The scenes write into `events` while they go.
    ~SceneTest() override { stage().clear(); }

    Scene* scene(const std::string& name, float interval = 0.1f) {
        return Scene::create(Recorder::create(name, events, interval));
    }
    // Hands out the list and leaves an empty one in its place; called for its effect alone, it
    // discards the lines of the set-up.
    Events taken() { return std::exchange(events, {}); }

    Events events;
};

TEST_F(SceneTest, AReplacementTakesEffectNextFrameAndTheEntryFinishesAlsoWithoutAFade) {
    Scene* const first = scene("first");
    stage().replaceScene(first);
    // The request is only noted here; nothing enters until the next frame begins.
    EXPECT_EQ(stage().scene(), nullptr);
    EXPECT_THAT(taken(), ElementsAre());
    run(1);
    EXPECT_EQ(stage().scene(), first);
    EXPECT_THAT(taken(), ElementsAre("first enter", "first entry finished"));
}

TEST_F(SceneTest, TheOldSceneIsFreedWhenTheFadeEndsBeforeAnyLaterTimerOfTheNew) {
    stage().replaceScene(scene("old"));
    run(1);
    taken();
    stage().replaceScene(scene("new", 0), 0.25f);
    // Both run their timers during the fade; the new scene finishes entering only when it ends.
    run(15);
    const Events fading = taken();
    EXPECT_EQ(fading.front(), "new enter");
    // The old scene has run 16 frames in all, about 0.27 s, so its 0.1 s timer has fired twice.
    // The new one fires once in each of the 15 frames of the 0.25 s fade.
    EXPECT_EQ(std::ranges::count(fading, "old tick"), 2);
    EXPECT_EQ(std::ranges::count(fading, "new tick"), 15);
    EXPECT_TRUE(stage().isChangingScene());
    run(1);
    EXPECT_THAT(taken(), ElementsAre("old exit", "old freed", "new entry finished", "new tick"));
    EXPECT_FALSE(stage().isChangingScene());
}

TEST_F(SceneTest, ASecondReplacementInOneFrameIsSafe) {
    stage().replaceScene(scene("first"));
    run(1);
    taken();
    // This scene is pushed out by the next request before any frame runs, so it is freed without
    // having entered or exited.
    stage().replaceScene(scene("dropped"));
    Scene* const last = scene("last");
    stage().replaceScene(last);
    run(1);
    EXPECT_EQ(stage().scene(), last);
    EXPECT_THAT(taken(),
                ElementsAre("first exit", "dropped freed", "first freed", "last enter", "last entry finished"));

    // Also during a fade, and with the running scene itself.
    stage().replaceScene(scene("fading"), 1);
    run(2);
    stage().replaceScene(scene("final"), 1);
    stage().replaceScene(stage().scene());
    stage().replaceScene(scene("after"));
    run(1);
    // Cutting a fade short first completes it: "last" exits and "fading" finishes entering, and
    // just then does "fading" exit in its turn. So a scene that entered gets its remaining hooks
    // in order. "final" was replaced while waiting and shows up only as freed.
    EXPECT_THAT(taken(), ElementsAre("fading enter", "last exit", "final freed", "last freed", "fading entry finished",
                                     "fading exit", "fading freed", "after enter", "after entry finished"));
    stage().replaceScene(stage().scene());
    // Six frames are 0.1 s, enough for one tick; a restart would have added exit and enter lines.
    run(6);
    EXPECT_THAT(taken(), ElementsAre("after tick")) << "the running scene replacing itself changes nothing";
}

TEST_F(SceneTest, AParentEntersBeforeItsChildrenAndExitsAfterThem) {
    Scene* const root = scene("parent");
    Layer* const parent = dynamic_cast<Layer*>(root->mainLayer());
    // addChild returns the child it was given, so the second call hangs the grandchild under the
    // child.
    parent->addChild(Recorder::create("child", events))->addChild(Recorder::create("grandchild", events));
    stage().replaceScene(root);
    run(1);
    // Two passes from the top down: the whole tree has entered before the first node is told that
    // the entry is finished.
    EXPECT_THAT(taken(), ElementsAre("parent enter", "child enter", "grandchild enter", "parent entry finished",
                                     "child entry finished", "grandchild entry finished"));
    // A child added to a node on stage enters at once.
    parent->addChild(Recorder::create("late", events));
    EXPECT_THAT(taken(), ElementsAre("late enter", "late entry finished"));
    stage().clear();
    // Exits run from the deepest node up, while freeing goes level by level: "late" is freed
    // before "grandchild", which a plain nested destruction would have freed along with "child".
    EXPECT_THAT(taken(), ElementsAre("grandchild exit", "child exit", "late exit", "parent exit", "parent freed",
                                     "child freed", "late freed", "grandchild freed"));
}

}  // namespace

namespace {

/// Counts a timer's seconds for a few frames, then quits.
class Counting : public Application {
public:
    explicit Counting(bool launches) : launches_(launches) {}

    bool onLaunched() override {
        // Returning false makes the stage's run() give up and return false, before a frame has
        // run.
        if (!launches_) return false;
        Layer* const layer = Layer::create();
        layer->schedule("count", 0, [this] {
            if (++frames == 10) stage().quit();
        });
        layer->schedule("seconds", 0.05f, [this] { seconds += 0.05; });
        stage().replaceScene(Scene::create(layer));
        return true;
    }
    void onQuit() override { quitted = true; }

    int frames = 0;
    double seconds = 0;
    bool quitted = false;

private:
    bool launches_;
};

TEST_F(SceneTest, TheFrameClockCanBeReplacedAndFramesAreCappedByIt) {
    double now = 1000;
    // The clock moves on 0.25 s whenever it is asked, more than a frame may count for. Ten frames
    // at the limit of 0.1 s give 1.0 s, which is 20 calls of the 0.05 s timer; the frame that
    // calls quit() has to be among them.
    stage().setFrameClock([&] { return now += 0.25; });
    Counting application(true);
    EXPECT_TRUE(stage().run(application));
    EXPECT_EQ(application.frames, 10);
    // Each frame counts for 0.1 s at most, and nothing waited for real time.
    EXPECT_NEAR(application.seconds, 1.0, 1e-6);
    EXPECT_TRUE(application.quitted);
    EXPECT_EQ(stage().scene(), nullptr) << "the scenes are gone at the end";

    Counting refusing(false);
    EXPECT_FALSE(stage().run(refusing));
    EXPECT_EQ(refusing.frames, 0);
}

}  // namespace
