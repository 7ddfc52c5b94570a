/*
 * Drives the beginner's guide through its stored progress, its hints and the touches it blocks.
 * Each test runs on a step file of its own and usually stores a step, then calls init, which loads
 * the globals freshHelpStep, isFreshOver and isNeedShowOver. From there showIcon puts a hint layer
 * on a screen, and checkComplete removes it and moves on if the awaited control was used. A
 * counter on a real button shows which taps get past the hint.
 */
#include <algorithm>

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "engine/Files.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;

// The number is also spelled out in settings keys such as FreshStep_42, so those strings must
// change with it.
constexpr int kPlayer = 42;
// Five steps; the third moves its hand, the others bob. Each allows an area at the screen's centre.
constexpr char kSteps[] = R"(<steps>
  <step id="1" key="hallMenu-package" name="hand" relative="center" posx="0" posy="-80"
        touchWidth="100" touchHeight="100"/>
  <step id="2" key="package-props" name="hand" relative="center" touchWidth="200" touchHeight="100"/>
  <step id="3" key="package-pack1" name="hand" relative="leftBottom" startPosx="100" startPosy="100"
        endPosx="300" endPosy="100" time1="0.5" time2="1" touchWidth="200" touchHeight="100"/>
  <step id="4" key="package-useProps" name="hand" relative="center" touchWidth="200" touchHeight="100"/>
  <step id="5" key="package-close" name="hand" relative="center" touchWidth="200" touchHeight="100"/>
  <step id="5" key="a-duplicate" name="hand"/>
</steps>)";

class Guide : public KitTest {
protected:
    Guide() {
        // The home folder comes first, so the step file written there is found ahead of a packaged
        // one, while pictures still come from the packaged folder.
        engine::files::setSearchPaths({home_ + "/", engine::files::packagedFolder()});
        EXPECT_TRUE(engine::files::write(home_ + "/freshHelp.xml", kSteps));
        screen = root->addChild(engine::Node::create());
        // The button stands at the centre of the 1136 by 640 screen, inside the area that step 1
        // allows. Its menu is a later sibling of `screen`, yet a hint inside `screen` has to keep
        // touches from it.
        engine::MenuItem* const control = engine::MenuItem::create("button_1_178_84.png", "", [this] { ++presses; });
        control->setPosition({568, 320});
        root->addChild(engine::Menu::create({control}));
    }

    static void storeStep(int step) { engine::settings::setInt("FreshStep_42", step); }
    static const engine::Node* handOf(const engine::Node* layer) {
        for (const auto& child : layer->children()) {
            if (child->shownPicture() == "fresh_hand.png") return child;
        }
        return nullptr;
    }
    FreshHelpLayer* hint() const { return screen->childByTag<FreshHelpLayer>(FreshHelp::kHintTag); }
    /// Completes every step in turn, saving each.
    void completeAll() {
        // The loop counts with its own copy of the step, since checkComplete moves the global on
        // during each pass. The null screen asks for no following hint, and the final true saves
        // the progress.
        for (int step = freshHelpStep; step <= FreshHelp::stepCount(); ++step) {
            FreshHelp::checkComplete(screen, FreshHelp::getEntityByStep(step).key, nullptr, {}, true);
        }
    }

    engine::Node* screen = nullptr;
    int presses = 0;
};

TEST_F(Guide, AStoredStepPastTheLastEndsTheGuide) {
    storeStep(6);
    ASSERT_TRUE(FreshHelp::init(kPlayer));
    // The file has six elements, but the last repeats id 5. It is not counted, and the first
    // element with that id keeps its key.
    EXPECT_EQ(FreshHelp::stepCount(), 5);
    EXPECT_EQ(FreshHelp::getEntityByStep(5).key, "package-close");
    EXPECT_TRUE(isFreshOver);
    FreshHelp::showIcon(screen, 0, "package-close");
    EXPECT_EQ(hint(), nullptr);

    // A fresh player starts at step 1, and that is stored.
    engine::settings::setInt("FreshStep_42", 0);
    FreshHelp::init(kPlayer);
    // A stored 0 means the guide has not begun; init turns it into 1 and writes that back.
    EXPECT_EQ(freshHelpStep, 1);
    EXPECT_EQ(FreshHelp::getUserFreshInfo(kPlayer), 1);
    EXPECT_FALSE(isFreshOver);
}

TEST_F(Guide, OnlyTheAwaitedControlAdvancesButAnyRemovesTheHint) {
    FreshHelp::init(kPlayer);
    // With 0 as the step, a hint appears only for the key that is awaited now, here that of step
    // 1. A step number picks that step directly, even one ahead of the player's progress.
    FreshHelp::showIcon(screen, 0, "package-props");
    EXPECT_EQ(hint(), nullptr);
    FreshHelp::showIcon(screen, 0, "hallMenu-package");
    ASSERT_NE(hint(), nullptr);

    FreshHelp::checkComplete(screen, "package-props");
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(freshHelpStep, 1);

    // Advancing without saving leaves the stored step, and shows the next hint where asked.
    FreshHelp::checkComplete(screen, "hallMenu-package", screen, "package-props");
    EXPECT_EQ(freshHelpStep, 2);
    // The step in memory is now 2 but the stored one is still 1, so loading the state again would
    // bring the player back to step 1.
    EXPECT_EQ(FreshHelp::getUserFreshInfo(kPlayer), 1);
    EXPECT_NE(hint(), nullptr);
}

TEST_F(Guide, CompletingTheLastStepStoresTheClosingMessageWhichShowsOnce) {
    FreshHelp::init(kPlayer);
    completeAll();
    EXPECT_TRUE(isFreshOver);
    EXPECT_TRUE(engine::settings::getBool("complete_fresh_2_42"));
    // The default passed here is true, so a false answer proves that the flag was really written.
    EXPECT_FALSE(engine::settings::getBool("send_fresh_2_42", true));
    // Five steps are done, so 6 is stored, the same value that marks a finished guide in the test
    // above.
    EXPECT_EQ(FreshHelp::getUserFreshInfo(kPlayer), 6);
    FreshHelp::showIcon(screen, 0, "package-close");
    EXPECT_EQ(hint(), nullptr);

    // The next lobby reloads the state before it shows the message.
    isNeedShowOver = 0;
    FreshHelp::init(kPlayer);
    EXPECT_EQ(isNeedShowOver, 1);
    const std::size_t before = root->children().size();
    FreshHelp::showOverFresh(root);
    EXPECT_EQ(root->children().size(), before + 1);
    FreshHelp::init(kPlayer);
    // Showing the message the first time used it up, so even after another init nothing is added
    // to the layer.
    FreshHelp::showOverFresh(root);
    EXPECT_EQ(root->children().size(), before + 1);
}

TEST_F(Guide, SkippingEndsTheGuideWithoutTheCompletionFlags) {
    FreshHelp::init(kPlayer);
    FreshHelp::showIcon(screen, 1, "hallMenu-package");
    frame();
    tap(hint()->skipArea().center());
    EXPECT_TRUE(isFreshOver);
    EXPECT_EQ(hint(), nullptr);
    // Skipping stores 6 just as completing does; the completion flag is what tells the two apart.
    EXPECT_EQ(FreshHelp::getUserFreshInfo(kPlayer), 6);
    EXPECT_FALSE(engine::settings::getBool("complete_fresh_2_42"));
}

TEST_F(Guide, OnlyTheAllowedAreaCanBeTouched) {
    FreshHelp::init(kPlayer);
    FreshHelp::showIcon(screen, 1, "hallMenu-package");
    frame();
    // The area of 100 by 100 is centred on (568, 320), so it starts at 568 - 50 = 518 and 320 - 50
    // = 270.
    EXPECT_EQ(hint()->allowedArea(), engine::Rect(518, 270, 100, 100));
    tap({560, 300});
    EXPECT_EQ(presses, 1);
    // The control reaches beyond the area, but its edge is blocked.
    tap({640, 300});
    EXPECT_EQ(presses, 1);
}

TEST_F(Guide, ADialogOverTheHintTakesItsTouchesWhileTheRestStaysBlocked) {
    FreshHelp::init(kPlayer);
    FreshHelp::showIcon(screen, 1, "hallMenu-package");
    // The reference keeps the dialog alive after its OK button takes it off the stage, so
    // isOnStage can still be asked.
    const engine::Ref<DialogA> dialog = DialogUtils::showErrorDialog(screen, "Not enough vitality.");
    frame();
    // Where the single OK button of a dialog lies; the guide's control is hidden under the dialog.
    const Vec2 ok = VisibleRect::center() + Vec2(0, -161);
    // The button lies at (568, 159), below the area's lower edge at 270. A tap that works there
    // therefore got through because of the dialog, not because of the guide's opening.
    ASSERT_FALSE(hint()->allowedArea().contains(ok));
    // It is drawn over the hint's mask, not under it.
    const auto& drawn = screen->children();
    const auto at = [&](const engine::Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    EXPECT_GT(at(dialog.get()), at(hint()));

    // Beside the dialog, neither it nor the control below reacts.
    tap({60, 60});
    EXPECT_TRUE(dialog->isOnStage());
    EXPECT_EQ(presses, 0);

    tap(ok);
    EXPECT_FALSE(dialog->isOnStage());
    EXPECT_NE(hint(), nullptr);
    EXPECT_EQ(presses, 0);

    // With the dialog gone the guide blocks as before.
    tap({60, 60});
    tap({560, 300});
    EXPECT_EQ(presses, 1);
}

TEST_F(Guide, OnANarrowerScreenAnAreaPlacedFromASideKeepsToThatSide) {
    // The step file is laid out on the 1136 by 640 screen.
    stage_.setDesignSize({960, 640});
    // VisibleRect has to be reset after each change of the design size, or positions would still
    // be worked out for the former screen.
    VisibleRect::reset();
    FreshHelp::init(kPlayer);
    struct Case {
        int step;
        const char* key;
        engine::Rect area;
    };
    for (const Case& c :
         {Case{2, "package-props", {380, 270, 200, 100}}, Case{3, "package-pack1", {468, 270, 200, 100}}}) {
        FreshHelp::showIcon(screen, c.step, c.key);
        // Step 2 is placed from the centre, so its area starts at 480 - 100 = 380. Step 3 is
        // placed from the left and keeps the 568 - 100 = 468 of the wide screen.
        EXPECT_EQ(hint()->allowedArea(), c.area) << c.key;
    }
}

TEST_F(Guide, TheHandBobsOrMovesAsItsStepSays) {
    FreshHelp::init(kPlayer);
    FreshHelp::showIcon(screen, 1, "hallMenu-package");
    const engine::Node* hand = handOf(hint());
    // The step's offset of -80 puts the hand at 320 - 80 = 240. It then sinks 50 to 190 in half a
    // second and rises to 290 in the next half.
    EXPECT_EQ(hand->position(), Vec2(568, 240));
    run(0.5);
    EXPECT_NEAR(hand->position().y, 190, 0.5);
    run(0.5);
    EXPECT_NEAR(hand->position().y, 290, 0.5);

    FreshHelp::showIcon(screen, 3, "package-pack1");
    // The hand is looked up again because the earlier pointer belongs to the hint of step 1.
    hand = handOf(hint());
    run(0.5);
    // The hand is at its start, x = 100, once the step's time1 of 0.5 s has passed, and reaches
    // 300 after the 1 s of time2.
    EXPECT_NEAR(hand->position().x, 100, 0.5);
    run(1);
    EXPECT_NEAR(hand->position().x, 300, 0.5);
}

TEST_F(Guide, FinishedAccountsAreMarkedPastAnyGuide) {
    FreshHelp::finishUserFresh(7);
    // The stored 39 lies beyond the last step of this guide. An account without a stored step
    // reads as 0, and asking for step 0 gives an entry whose id is 0.
    EXPECT_EQ(FreshHelp::getUserFreshInfo(7), 39);
    EXPECT_EQ(FreshHelp::getUserFreshInfo(8), 0);
    EXPECT_EQ(FreshHelp::getEntityByStep(0).id, 0);
}

}  // namespace
