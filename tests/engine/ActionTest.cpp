/*
 * Checks how timed actions change nodes by stepping the stage a known number of frames and then
 * reading the nodes, and at the end how notifications reach their observers. Frames stand for
 * time: 60 make a second, so run(15) is a quarter of one. Callbacks write into vectors and
 * counters local to the test, which shows both what ran and in what order.
 */
#include <gmock/gmock.h>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using ActionTest = EngineTest;

TEST_F(ActionTest, ASequenceRunsItsStepsInTurnAndMayRemoveItsNode) {
    Layer* const layer = show(Layer::create());
    Node* const node = layer->addChild(Node::create());
    // A weak reference does not keep the node alive, so it can tell that the node was freed. The
    // plain pointer must not be used after the last run.
    const Weak<Node> watch = node;
    std::vector<std::string> calls;
    node->runAction(act::sequence(act::moveTo(0.5f, {100, 0}), act::call([&] { calls.push_back("moved"); }),
                                  act::delay(0.25f), act::call([&] { calls.push_back("waited"); }), act::removeSelf(),
                                  act::call([&] { calls.push_back("after removal"); })));
    // 15 of the move's 30 frames, so x is at 50 of 100.
    run(15);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    run(15);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_THAT(calls, ElementsAre("moved"));
    // These 15 frames cover the delay of 0.25 seconds, the second call and the removal, which take
    // no time of their own.
    run(15);
    EXPECT_THAT(calls, ElementsAre("moved", "waited"));
    EXPECT_FALSE(watch) << "removed and freed at the end of its frame; nothing ran after the removal";
}

TEST_F(ActionTest, ActionsWaitForTheStageAndStopWithTheNode) {
    // Held by a Ref, so that the node outlives its removal from the layer and can still be asked
    // about its actions.
    Ref<Node> node = Node::create();
    node->runAction(act::moveBy(1, {60, 0}));
    // The node is on no stage yet. If these 30 frames counted, x would be 30 now and 60 after the
    // next run.
    run(30);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    show(Layer::create())->addChild(node.get());
    run(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_TRUE(node->hasActions());
    node->removeFromParent();
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionTest, SpawnRepeatAndForeverCombineActions) {
    Node* const node = show(Layer::create())->addChild(Node::create());
    int calls = 0;
    node->runAction(act::spawn(act::scaleTo(0.5f, 3),
                               act::repeat(act::sequence(act::delay(0.1f), act::call([&] { ++calls; })), 3)));
    // After 0.25 seconds the scale is halfway from 1 to 3, and the rounds of 0.1 seconds have
    // ended twice, at 0.1 and at 0.2.
    run(15);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(node->scale().x, 2);
    run(15);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node->scale().x, 3);
    EXPECT_FALSE(node->hasActions()) << "a spawn ends with its longest part";

    // The last argument is the number by which stopAction finds the action. One second holds four
    // rounds of 0.25, which takes calls from 3 to 7; that both are 7 is chance.
    node->runAction(act::forever(act::sequence(act::rotateBy(0.25f, 90), act::call([&] { ++calls; }))), 7);
    run(60);
    EXPECT_EQ(calls, 7);
    // The remainder accepts a rotation kept as 360 as well as one wrapped to 0.
    EXPECT_NEAR(std::fmod(node->rotation(), 360.0f), 0, 1e-3);
    node->stopAction(7);
    run(60);
    EXPECT_EQ(calls, 7);
}

TEST_F(ActionTest, AFadeAndItsReverseRunBothWays) {
    Node* const node = show(Layer::create())->addChild(Node::create());
    IntervalActionPtr out = act::fadeOut(0.5f);
    // The reverse has to be made before out is moved into the list, after which out is null.
    IntervalActionPtr back = out->reverse();
    ASSERT_TRUE(back);
    node->runAction(act::sequence(act::list(std::move(out), std::move(back))));
    run(15);
    // Half of the full opacity is no whole number, so either neighbour is accepted.
    EXPECT_NEAR(node->opacity(), 128, 1);
    run(15);
    EXPECT_EQ(node->opacity(), 0);
    run(15);
    EXPECT_NEAR(node->opacity(), 128, 1);
    run(15);
    EXPECT_EQ(node->opacity(), kOpaque);
}

TEST_F(ActionTest, OnOneBarTheNewestProgressActionWins) {
    ProgressBar* const bar =
        show(Layer::create())
            ->addChild(ProgressBar::create(picture("bar.png", 100, 10, {0, 255, 0, 255}), ProgressBar::Fill::FromLeft));
    bar->runAction(act::progressTo(1, 100));
    run(30);
    EXPECT_NEAR(bar->percentage(), 50, 0.01);
    // Starts from the 50 reached so far and needs 30 frames to 0, so 15 frames later the bar is at
    // 25. The older action would have it at 75 by then.
    bar->runAction(act::progressTo(0.5f, 0));
    run(15);
    EXPECT_NEAR(bar->percentage(), 25, 0.01);
    // Runs past the end of both actions: had the older one still been writing, the bar would stand
    // at 100.
    run(30);
    EXPECT_EQ(bar->percentage(), 0) << "the older action, still running, no longer moves the bar";
    bar->setPercentage(140);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(ActionTest, AFrameAnimationShowsEachPictureInTurn) {
    Sprite* const sprite =
        show(Layer::create())->addChild(Sprite::create(picture("frame0.png", 8, 8, {255, 0, 0, 255})));
    picture("frame1.png", 8, 8, {0, 255, 0, 255});
    picture("frame2.png", 16, 8, {0, 0, 255, 255});
    sprite->runAction(act::frames({"frame0.png", "frame1.png", "frame2.png"}, 0.1f));
    std::vector<std::string> shown;
    // Each picture lasts 6 frames, so starting at 3 samples them in their middle, at frames 3, 9
    // and 15, away from the changes. The fourth sample, at 21, comes after the end and shows that
    // the last picture stays.
    run(3);
    for (int step = 0; step < 4; ++step) {
        shown.push_back(sprite->shownPicture());
        run(6);
    }
    EXPECT_THAT(shown, ElementsAre("frame0.png", "frame1.png", "frame2.png", "frame2.png"));
    EXPECT_EQ(sprite->size(), Size(16, 8));
}

/// A subclass of its own, as the game makes for counting labels up.
class Counting : public IntervalAction {
public:
    explicit Counting(std::vector<float>& seen) : IntervalAction(0.1f), seen_(seen) {}
    // Progress is never negative, so -1 marks where a round starts within the one list.
    void startWithTarget(Node&) override { seen_.push_back(-1); }
    void update(Node&, float progress) override { seen_.push_back(progress); }

private:
    std::vector<float>& seen_;
};

TEST_F(ActionTest, AnIntervalActionMayBeSubclassedAndEndsOnExactlyOne) {
    Node* const node = show(Layer::create())->addChild(Node::create());
    std::vector<float> seen;
    node->runAction(act::repeat(std::make_unique<Counting>(seen), 2));
    // Steps of 0.03 in a round of 0.1 give 0.3, 0.6 and 0.9. The fourth step reaches 0.12: the
    // round ends on 1, the next one starts with -1, and the 0.02 left over makes its first
    // progress 0.2. That is seven entries.
    run(4, 0.03);
    // The frame that crosses the end gives its remainder to the next round.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], -1);
    EXPECT_NEAR(seen[1], 0.3f, 1e-5);
    EXPECT_NEAR(seen[3], 0.9f, 1e-5);
    EXPECT_EQ(seen[4], 1);
    EXPECT_EQ(seen[5], -1);
    EXPECT_NEAR(seen[6], 0.2f, 1e-4);
    // The second round goes on with 0.5, 0.8 and 1. The fourth step finds the action finished and
    // adds nothing.
    run(4, 0.03);
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.back(), 1);
}

TEST_F(ActionTest, NotificationsAreSynchronousByNameAndRemovedPerObserver) {
    struct Observer : Owner {};
    Observer first;
    auto second = std::make_unique<Observer>();
    Ref<Node> object = Node::create();
    std::vector<std::string> heard;
    first.observe("ping", [&](Object* sent) { heard.push_back(sent == object.get() ? "first with object" : "first"); });
    first.observe("other", [&] { heard.push_back("other"); });
    second->observe("ping", [&] {
        heard.push_back("second");
        // Takes away another observer's registration while the same notification is being
        // delivered. The first has already heard this one, so it misses only the next.
        first.stopObserving("ping");
    });
    notify("ping", object.get());
    notify("ping");
    EXPECT_THAT(heard, ElementsAre("first with object", "second", "second"));
    heard.clear();
    // An observer replaces its own earlier one of the same name; a freed one hears nothing.
    second->observe("ping", [&] { heard.push_back("replaced"); });
    notify("ping");
    // Destroying the owner ends its observing. The first still hears "other", because only its
    // "ping" was stopped.
    second.reset();
    notify("ping");
    notify("other");
    notify("nobody listens");
    EXPECT_THAT(heard, ElementsAre("replaced", "other"));
}

}  // namespace
