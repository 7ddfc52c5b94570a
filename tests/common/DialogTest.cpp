/*
 * Checks the shared dialogs, toasts and overlays by touching fixed screen points and looking at
 * what is left on the stage. Many tests put a counting button underneath or hold a reference to
 * the dialog, to tell which layer took a touch and whether the dialog has gone. The two-button
 * dialog also keeps a static flag, which blocks a second one while it is set and so must fall
 * before the next can be shown. Nodes are added first and a frame is run before they are touched.
 */
#include "AppDelegate.h"
#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;

// The middle of the 1136 by 640 screen; the points below are offsets from it.
constexpr Vec2 kCentre{568, 320};
// Where the buttons of an 800 by 530 dialog lie on a 1136 by 640 screen.
constexpr Vec2 kTwoButtonOk = kCentre + Vec2(-110, -120);
constexpr Vec2 kTwoButtonCancel = kCentre + Vec2(110, -120);
constexpr Vec2 kCloseButton = kCentre + Vec2(332, 165);
// 265 is half the dialog's height of 530, so the sum starts at its lower edge: 320 - 265 + 84 + 20
// puts the button at (568, 159).
constexpr Vec2 kSingleOk = kCentre + Vec2(0, -265 + 84 + 20);

class Dialogs : public KitTest {
protected:
    // The flag is static and would carry over from a test that ended with a dialog up; the next
    // two-button dialog would then show nothing.
    Dialogs() { DialogA::bCancelMenuDisp = false; }

    /// A button under everything, to see whether touches get through.
    void addButtonBelow() {
        engine::MenuItem* const below = engine::MenuItem::create("button_1_178_84.png", "", [this] { ++pressedBelow; });
        // Lies exactly under the OK button of a single-button dialog, so one touch point serves to
        // test both.
        below->setPosition(kSingleOk);
        root->addChild(engine::Menu::create({below}));
        frame();
    }

    DialogA* twoButtonDialog(engine::Node* parent) {
        DialogA* const dialog = DialogA::create();
        dialog->get2BtLayerWithFun("Quit?", [this] { ++okPressed; });
        dialog->setPosition(VisibleRect::center());
        parent->addChild(dialog);
        frame();
        return dialog;
    }

    int pressedBelow = 0;
    int okPressed = 0;
};

/// Stands for a callback's real owner, which is not the dialog's parent.
struct Owner {
    void quit() { ++quits; }
    int quits = 0;
};

TEST_F(Dialogs, TwoButtonFlagFallsWhenTheDialogGoesHoweverItGoes) {
    // Cancel, close, and the scene leaving with the dialog still up.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        // Each way gets a scene of its own, so that replacing it in the third case takes the
        // dialog along without any button being touched.
        engine::Layer* const scene = engine::Layer::create();
        stage_.replaceScene(engine::Scene::create(scene));
        frame();
        twoButtonDialog(scene);
        ASSERT_TRUE(DialogA::bCancelMenuDisp);

        // A second one shows nothing while the first is up.
        DialogA* const second = DialogA::create();
        second->get2BtLayerWithFun("Again?", nullptr);
        // No menu means that nothing was built: the flag of the first dialog stopped it.
        EXPECT_EQ(second->menu(), nullptr);

        if (way == 0) tap(kTwoButtonCancel);
        if (way == 1) tap(kCloseButton);
        if (way == 2) {
            stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
            frame();
        }
        EXPECT_FALSE(DialogA::bCancelMenuDisp);
    }
}

TEST_F(Dialogs, OkAndCancelComeFromTheLanguageFileInEveryEdition) {
    const struct {
        int language;
        const char* ok;
        const char* cancel;
    } editions[] = {{Language::kEnglish, "OK", "Cancel"},
                    {Language::kChinese, "确定", "取消"},
                    {Language::kVietnamese, "Đồng ý", "Hủy"}};
    for (const auto& edition : editions) {
        // Set before the dialog is created, because the captions are made with it.
        useLanguage(edition.language);
        DialogA* const dialog = twoButtonDialog(root);
        std::vector<std::string> captions;
        for (const auto& button : dialog->menu()->children()) {
            const auto& look = static_cast<engine::MenuItem*>(button.get())->normalLook()->children();
            // A button whose look has no children carries no caption and is passed over; otherwise
            // the caption is the last child.
            if (!look.empty()) captions.push_back(look.back()->shownText());
        }
        EXPECT_THAT(captions, testing::ElementsAre(edition.ok, edition.cancel));
        // Lowers the flag again. Without it the next language's dialog would have no menu to read.
        dialog->menuclose();
    }
}

TEST_F(Dialogs, OkRunsTheCallbackOfItsOwnerAndLeavesTheDialogUp) {
    Owner owner;
    const engine::Ref<DialogA> dialog = DialogUtils::showErrorDialog(
        root, "Leave the game?", [&owner] { owner.quit(); }, true);
    frame();
    tap(kSingleOk);
    EXPECT_EQ(owner.quits, 1);
    EXPECT_TRUE(dialog->isOnStage());

    tap(kCloseButton);
    EXPECT_FALSE(dialog->isOnStage());
    // Closing is not an answer: the count stays at the 1 from the OK button.
    EXPECT_EQ(owner.quits, 1);
}

TEST_F(Dialogs, NothingUnderADialogOrTheBusyOverlayReacts) {
    addButtonBelow();
    const engine::Ref<DialogA> dialog = DialogUtils::showErrorDialog(root, status::kTimeout);
    frame();
    tap(kSingleOk + Vec2(300, 0));
    EXPECT_EQ(pressedBelow, 0);
    EXPECT_TRUE(dialog->isOnStage());

    // An overlay added after the dialog, at the same priority, comes first.
    Progress* const overlay = root->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    frame();
    // The same touch closes the dialog once the overlay is gone, so it is the overlay that stops
    // it here.
    tap(kCentre + Vec2(0, -120));
    EXPECT_TRUE(dialog->isOnStage());

    overlay->removeFromParent();
    frame();
    tap(kCentre + Vec2(0, -120));
    EXPECT_FALSE(dialog->isOnStage());
    EXPECT_EQ(pressedBelow, 0);
    // With both layers gone the button gets the touch, which shows that it could have reacted all
    // along.
    tap(kSingleOk);
    EXPECT_EQ(pressedBelow, 1);
}

TEST_F(Dialogs, TheQuitQuestionStaysAnswerableOverADialogThatCameUpUnderIt) {
    // The back key asks, and then the connection drops: the screen's own dialog comes up under the question.
    engine::Layer* const screen = engine::Layer::create();
    stage_.replaceScene(engine::Scene::create(screen));
    frame();
    MyKeypadDelegate().keyBackClicked();
    frame();
    ASSERT_TRUE(DialogA::bCancelMenuDisp);
    // Added after the question, yet it must not take the question's touches. Between the dialog
    // and the overlay above, the later one came first; here the earlier one has to.
    const engine::Ref<DialogA> lost = DialogUtils::showErrorDialog(screen, status::kTimeout);
    frame();

    tap(kTwoButtonCancel);
    EXPECT_FALSE(DialogA::bCancelMenuDisp) << "the question cannot be answered";
    // The touch answered the question alone. Only after that does the dialog beneath take its own
    // OK.
    EXPECT_TRUE(lost->isOnStage());
    tap(kSingleOk);
    EXPECT_FALSE(lost->isOnStage());
}

TEST_F(Dialogs, ErrorCodesShowTheirTextAndUnknownOnesNothing) {
    DialogA* const known = DialogUtils::showErrorDialog(root, status::kTimeout, 5, 77);
    // 77 is the tag under which the dialog can be found again.
    EXPECT_EQ(root->childByTag(77), known);
    bool found = false;
    for (const auto& child : known->children()) found |= child->shownText() == errorText(status::kTimeout);
    EXPECT_TRUE(found);
    // Without this, an empty text could match any child that shows none, and the search above
    // would prove nothing.
    EXPECT_FALSE(errorText(status::kTimeout).empty());
    EXPECT_EQ(errorText(-987654), "");
}

TEST_F(Dialogs, AToastCallsBackAfterItsTimeAndGoes) {
    PopArticleSprite* seen = nullptr;
    int calls = 0;
    PopArticleSprite* const toast =
        DialogUtils::showPopArticle(root, status::kBought, 40.0f, [&](PopArticleSprite& gone) {
            seen = &gone;
            ++calls;
        });
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->position(), kCentre);
    run(2.5);
    EXPECT_EQ(toast->opacity(), 0);
    // At 2.5 s the toast is already invisible but has not called back; the call comes by 2.8 s.
    EXPECT_EQ(calls, 0);
    run(0.3);
    EXPECT_EQ(calls, 1);
    // Nothing here holds the toast after it leaves root, so only the addresses are compared and
    // neither pointer is followed.
    EXPECT_EQ(seen, toast);
    EXPECT_EQ(root->children().size(), 0u);
}

TEST_F(Dialogs, OverlaysAreCountedAndTheFlagHoldsWhileAnyLives) {
    EXPECT_FALSE(isProgress());
    Progress* const first = root->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    Progress* const second = root->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    frame();
    EXPECT_TRUE(isProgress());
    // One of two goes and the flag must stay up, which a plain on/off switch set by each overlay
    // would not manage.
    first->removeFromParent();
    frame();
    EXPECT_TRUE(isProgress());
    second->removeFromParent();
    frame();
    EXPECT_FALSE(isProgress());
}

TEST_F(Dialogs, TheWaitLayerBlocksTouchesAndGoesAfterThirtySeconds) {
    addButtonBelow();
    const engine::Ref<WaitLayer> wait = root->addChild(WaitLayer::create());
    frame();
    tap(kSingleOk);
    EXPECT_EQ(pressedBelow, 0);
    // Just past the 30 seconds after which the layer removes itself; the reference keeps it alive
    // for the question that follows.
    run(30.1);
    EXPECT_FALSE(wait->isOnStage());
    tap(kSingleOk);
    EXPECT_EQ(pressedBelow, 1);
}

TEST_F(Dialogs, TheLoadingSignSitsInTheCornerAndBlinks) {
    Progress* const overlay = root->addChild(Progress::create());
    frame();
    ASSERT_EQ(overlay->children().size(), 1u);
    const engine::Node* sign = overlay->children().front();
    // The position is the sign's middle, so half its size puts it flush with the right and lower
    // edges: a sign of 100 by 40 would sit at (1086, 20).
    EXPECT_EQ(sign->position(), Vec2(1136 - sign->width() / 2, sign->height() / 2));
    run(0.7);
    // Opacity runs from 0 to 255. The margins of 10 allow for frames that do not fall exactly on
    // the turning points of the blink.
    EXPECT_LT(sign->opacity(), 10);
    run(0.7);
    EXPECT_GT(sign->opacity(), 245);
}

TEST_F(Dialogs, ThePromptShowsItsPictureInTheMiddleAndItsNoteBesideIt) {
    GamePrompt* const prompt = root->addChild(GamePrompt::create());
    prompt->initNoteValue("Round two");
    frame();
    // The picture comes first and the note last, and the checks below rely on that order.
    ASSERT_EQ(prompt->children().size(), 2u);
    const engine::Node* picture = prompt->children().front();
    EXPECT_EQ(picture->shownPicture(), "prompt.png");
    EXPECT_EQ(picture->position(), kCentre);
    const engine::Node* note = prompt->children().back();
    EXPECT_EQ(note->shownText(), "Round two");
    // Measured from the prompt's own middle, 240 to the right and 160 up, since a child's position
    // is relative to its parent.
    EXPECT_EQ(note->position(), prompt->size().center() + Vec2(240, 160));
}

}  // namespace
