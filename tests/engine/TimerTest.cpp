/*
 * Checks how timers count time, how they are told apart, and what happens when a callback changes
 * or destroys the things it runs for. Counting nodes are put on stage, given timers and driven by
 * run(), which takes a number of frames and a frame length of 1/60 s unless told otherwise. Owners
 * that are not nodes are driven by advanceTimers() instead. Expected counts follow from frames
 * times length, with a frame on stage limited to 0.1 s.
 */
#include <thread>

#include "engine/Scheduler.h"
#include "tests/engine/EngineTest.h"

using namespace engine;

namespace {

using TimerTest = EngineTest;

/// Counts the calls of its timers.
class Ticker : public Node {
public:
    static Ticker* create() { return make<Ticker>(); }
    void tick(float seconds) {
        ++ticks;
        elapsed += seconds;
        // Runs after the counts are updated, so a hook can act on a particular call, such as the
        // third.
        if (onTick) onTick(*this);
    }
    void other() { ++others; }

    int ticks = 0;
    int others = 0;
    double elapsed = 0;
    std::function<void(Ticker&)> onTick;
};

// One row of the table: a timer's interval, the length and number of the frames, and the calls
// expected from them.
struct CatchUp {
    float interval;
    double frame;
    int frames;
    int calls;
};

TEST_F(TimerTest, TimersCatchUpAtAnyFrameRateWithTheStepCapped) {
    // 0.01 s is 100 calls a second whatever the frame rate; a frame counts for at most 0.1 s.
    const CatchUp cases[] = {
        {0.01f, 1.0 / 60, 60, 100}, {0.01f, 1.0 / 30, 30, 100}, {0.01f, 1.0 / 144, 144, 100},
        {0.01f, 0.1, 10, 100},      {0.01f, 0.25, 4, 40},       {0.1f, 1.0 / 60, 60, 10},
        {0.2f, 1.0 / 60, 11, 0},    {0.2f, 1.0 / 60, 12, 1},    {0, 1.0 / 60, 60, 60},
    };
    // Each row gets a new ticker so that its count starts at 0; the earlier ones stay on stage and
    // go on counting for themselves. In the row with frames of 0.25 s, four frames count as 0.4 s
    // and give 40 calls, not 100.
    for (const CatchUp& each : cases) {
        Ticker* const ticker = show(Ticker::create());
        ticker->schedule(&Ticker::tick, each.interval);
        run(each.frames, each.frame);
        EXPECT_EQ(ticker->ticks, each.calls) << each.interval << " s at frames of " << each.frame << " s";
    }
}

TEST_F(TimerTest, AnEveryFrameTimerIsGivenTheFrameLength) {
    Ticker* const ticker = show(Ticker::create());
    ticker->schedule(&Ticker::tick);
    run(3, 0.02);
    run(1, 0.5);
    EXPECT_EQ(ticker->ticks, 4);
    // Three frames of 0.02 s plus one cut from 0.5 s to 0.1 s make 0.16 s; the long frame gives a
    // single call, with the shortened length.
    EXPECT_NEAR(ticker->elapsed, 0.16, 1e-6);
}

TEST_F(TimerTest, SchedulingAgainOnlyRetimesARepeatingTimerButRestartsAPendingOneShot) {
    Ticker* const repeating = show(Ticker::create());
    repeating->schedule(&Ticker::tick, 1);
    run(30);
    repeating->schedule(&Ticker::tick, 1);
    // 30 and 31 frames together just pass one second. Had the second schedule() begun anew, only
    // 31 frames would count and nothing would have fired.
    run(31);
    EXPECT_EQ(repeating->ticks, 1) << "the second call kept the time already waited";
    repeating->schedule(&Ticker::tick, 0.5f);
    run(30);
    EXPECT_EQ(repeating->ticks, 2);

    Ticker* const once = show(Ticker::create());
    once->scheduleOnce(&Ticker::tick, 1);
    run(30);
    once->scheduleOnce(&Ticker::tick, 1);
    // 75 frames since the first call, but 45 since the second, so the one-second wait is not yet
    // over; 16 more frames make it 61.
    run(45);
    EXPECT_EQ(once->ticks, 0) << "the wait started again";
    run(16);
    EXPECT_EQ(once->ticks, 1);
    run(120);
    EXPECT_EQ(once->ticks, 1);
    EXPECT_FALSE(once->isScheduled(&Ticker::tick));
}

TEST_F(TimerTest, TimersAreKeyedByOwnerAndCallback) {
    Ticker* const first = show(Ticker::create());
    Ticker* const second = first->addChild(Ticker::create());
    first->schedule(&Ticker::tick, 0.1f);
    first->schedule(&Ticker::other, 0.5f);
    second->schedule(&Ticker::tick, 0.5f);
    run(60);
    EXPECT_EQ(first->ticks, 10);
    EXPECT_EQ(first->others, 2);
    EXPECT_EQ(second->ticks, 2);
    // Removes one callback of one owner: the other timer of `first` and the same callback on
    // `second` keep their pace.
    first->unschedule(&Ticker::tick);
    run(60);
    EXPECT_EQ(first->ticks, 10);
    EXPECT_EQ(first->others, 4);
    EXPECT_EQ(second->ticks, 4);

    // Also for an owner that is not a node: its timers run without a stage, and go with it.
    struct Plain : Owner {
        void tick() { ++ticks; }
        int ticks = 0;
    };
    auto plain = std::make_unique<Plain>();
    plain->schedule(&Plain::tick, 0.25f);
    plain->schedule("named", 0.5f, [&] { plain->ticks += 100; });
    // The limit on a frame does not apply here, and the full second counts: four calls at 0.25 s
    // and two of 100 at 0.5 s make 204.
    advanceTimers(1);
    EXPECT_EQ(plain->ticks, 204);
    plain.reset();
    // The callbacks would reach into the deleted object if its timers were still there.
    advanceTimers(1);
}

TEST_F(TimerTest, ACallbackMayStopRestartOrDeleteItsOwnTimerAndOwner) {
    Ticker* const stopping = show(Ticker::create());
    stopping->onTick = [](Ticker& self) {
        if (self.ticks == 3) self.unschedule(&Ticker::tick);
    };
    stopping->schedule(&Ticker::tick, 0.01f);
    // A frame of 0.1 s owes the 0.01 s timer ten calls; the third one removes it and the other
    // seven are dropped.
    run(1, 0.1);
    EXPECT_EQ(stopping->ticks, 3) << "the catch-up ends with the timer";

    Ticker* const restarting = show(Ticker::create());
    restarting->onTick = [](Ticker& self) {
        // The timer is removed first because scheduling a repeating timer again would merely
        // change its interval and keep the time already counted.
        self.unschedule(&Ticker::tick);
        self.schedule(&Ticker::tick, 1);
    };
    restarting->schedule(&Ticker::tick, 0.01f);
    run(60);
    // The old timer fires in frame 1, and the new one counts from frame 2, so 59 of its 60 frames
    // have passed; it falls due in frame 61.
    EXPECT_EQ(restarting->ticks, 1);
    // The new timer counts from the next frame.
    run(1);
    EXPECT_EQ(restarting->ticks, 2);
    run(59);
    EXPECT_EQ(restarting->ticks, 2);
    run(1);
    EXPECT_EQ(restarting->ticks, 3);

    // Without a node's deferred freeing, an owner deleted by its own callback ends its timers at once.
    struct SelfDeleting : Owner {
        explicit SelfDeleting(int& calls) : calls(calls) {}
        void tick() {
            ++calls;
            // The object is gone after this, so the count is raised first, and through a reference
            // to a variable outside it.
            delete this;
        }
        int& calls;
    };
    int calls = 0;
    (new SelfDeleting(calls))->schedule(&SelfDeleting::tick, 0.01f);
    // This step would owe ten calls, but the first one deletes the owner and the rest must not
    // run.
    advanceTimers(0.1);
    advanceTimers(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, TimersSetBeforeEnteringWaitForIt) {
    Layer* const layer = show(Layer::create());
    Ref<Ticker> ticker = Ticker::create();
    ticker->schedule(&Ticker::tick, 0.1f);
    run(60);
    EXPECT_EQ(ticker->ticks, 0);
    layer->addChild(ticker.get());
    // The second spent off stage is not made up for: these 60 frames give 10 calls, not 20.
    run(60);
    EXPECT_EQ(ticker->ticks, 10);
    // Hidden nodes keep theirs; removed ones lose them.
    ticker->setVisible(false);
    run(60);
    EXPECT_EQ(ticker->ticks, 20);
    ticker->removeFromParent();
    // The Ref above keeps the ticker alive while it has no parent. Coming back does not bring back
    // the timer, so the count stays at 20.
    layer->addChild(ticker.get());
    run(60);
    EXPECT_EQ(ticker->ticks, 20);
}

TEST_F(TimerTest, ANodeMayRemoveItselfOrAnAncestorInItsOwnTimerAndCarryOn) {
    Layer* const layer = show(Layer::create());
    Node* const parent = layer->addChild(Node::create());
    Ticker* const self = parent->addChild(Ticker::create());
    Ticker* const child = parent->addChild(Ticker::create());
    const Weak<Node> watchParent = parent;
    const Weak<Ticker> watchSelf = self;
    int selfCalls = 0;
    int childCalls = 0;
    // This timer is due in the same frame, but the first one removes the common parent before its
    // turn comes.
    child->onTick = [&](Ticker&) { ++childCalls; };
    self->onTick = [&](Ticker& ticker) {
        ++selfCalls;
        ticker.removeFromParent();
        parent->removeFromParent();
        // Still there until the frame ends.
        ticker.setPosition({1, 2});
        parent->setPosition({ticker.position().x, ticker.position().y});
    };
    self->schedule(&Ticker::tick, 0.01f);
    child->schedule(&Ticker::tick, 0.01f);
    // Ten calls would be due in this frame; removing the node ends them after the first.
    run(1, 0.1);
    EXPECT_EQ(selfCalls, 1) << "the catch-up stopped with the removal";
    EXPECT_EQ(childCalls, 0) << "its timers went with its parent";
    EXPECT_FALSE(watchParent) << "freed at the end of the frame";
    EXPECT_FALSE(watchSelf);
}

TEST_F(TimerTest, AnyThreadMayPostACallWhichIsDroppedWhenItsOwnerIsGone) {
    Ticker* const kept = show(Ticker::create());
    Ref<Ticker> gone = Ticker::create();
    std::vector<std::string> calls;
    // The tokens are taken on this thread and copied into the worker, which therefore does not
    // touch the nodes themselves.
    std::thread worker([&, keptToken = kept->token(), goneToken = gone->token()] {
        post(keptToken, [&] { calls.push_back("now"); });
        post(
            keptToken, [&] { calls.push_back("later"); }, 0.5f);
        post(
            goneToken, [&] { calls.push_back("dropped"); }, 0.1f);
    });
    worker.join();
    // Freed at the end of this frame, before its call falls due.
    gone = nullptr;
    // A frame of no length is enough for the call without delay, and leaves the full 0.5 s, or 30
    // frames, for the delayed one.
    run(1, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"now"});
    run(29);
    EXPECT_EQ(calls.size(), 1u);
    run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "later"}));
}

}  // namespace
