/*
 * Steps the update scene through failure and retry, download progress, the opening logos and its
 * timers. Nothing listens at the update address, so a run ends in failure without outside help and
 * leaves the scene waiting for a touch. That waiting state is the common starting point: the tests
 * reach it first and then call the scene's steps directly. The update works in real time on its
 * own worker, while animations and timers follow the frames that the test runs, so the two need
 * different ways of waiting.
 */
#include <algorithm>

#include "data/VersionUpdate.h"
#include "engine/Label.h"
#include "login/InitBDLayer.h"
#include "login/LoginScene.h"
#include "login/UpdateScene.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// The update scene against an address where nothing listens: its first run fails at once.
class UpdateSceneScreen : public KitTest {
protected:
    // The address and channel are set before the scene is created, so its first run already uses
    // them. The stage holds the scene from then on, and the member is a plain pointer for the
    // tests to reach it.
    UpdateSceneScreen() {
        SERVER_IP = "127.0.0.1";
        SERVER_POTR = "9";
        channel_id = 2;
        scene = UpdateScene::create();
        stage_.replaceScene(engine::Scene::create(scene));
        frame();
    }

    ~UpdateSceneScreen() override { channel_id = 103; }

    // Both the picture and the visibility must match, so a hidden node with the right picture
    // gives null.
    engine::Node* shown(const std::string& picture) {
        for (const auto& child : scene->children()) {
            if (child->shownPicture() == picture && child->isShown()) return child.get();
        }
        return nullptr;
    }
    // The bar after each text keeps the end of one label and the start of the next from forming a
    // match together.
    std::string texts() {
        std::string all;
        for (const auto& child : scene->children()) all += child->shownText() + "|";
        return all;
    }
    /// Runs frames while the update's worker answers in real time.
    void runUntil(const std::function<bool()>& done) {
        // A timeout leaves this helper but not the test that called it, which is why a test may
        // check the awaited state again afterwards.
        ASSERT_TRUE(loopback::waitUntil([&] {
            frame();
            return done();
        }));
    }

    // The layer that opens the database is a direct child of the scene while it works, so its
    // presence tells whether that step is under way.
    bool veiled() {
        return std::ranges::any_of(scene->children(),
                                   [](const auto& child) { return dynamic_cast<InitBDLayer*>(child.get()); });
    }

    UpdateScene* scene = nullptr;
};

TEST_F(UpdateSceneScreen, AFailedRunWaitsForATouchAndOnlyThatTouchRetries) {
    runUntil([&] { return scene->isWaitingForRetry(); });
    ASSERT_TRUE(scene->isWaitingForRetry());
    EXPECT_THAT(texts(), testing::HasSubstr("The update failed. Touch the screen to try again."));
    shoot("update_failed_en");

    tap(VisibleRect::center());
    EXPECT_FALSE(scene->isWaitingForRetry()) << "the touch started another run";
    EXPECT_THAT(texts(), testing::HasSubstr("Checking for updates"));
    // This touch falls into a run in progress and must have no effect. The scene still has to
    // reach the waiting state by the failure of that run.
    tap(VisibleRect::center());
    runUntil([&] { return scene->isWaitingForRetry(); });
    EXPECT_TRUE(scene->isWaitingForRetry()) << "the second run fails as the first";
}

TEST_F(UpdateSceneScreen, ProgressOfAnEmptyPackStartsAtTheLeftEndAndTheSplashTurnsEveryFifthReport) {
    runUntil([&] { return scene->isWaitingForRetry(); });
    VersionUpdate::setCurrentDownloadSize(0);
    scene->updateProgressCallback();
    frame();
    engine::Node* const marker = shown("upgrade_bomb.png");
    ASSERT_NE(marker, nullptr);
    // The marker starts 243 left of the centre when nothing has been downloaded, and the text
    // beside it reads 0.00%.
    EXPECT_FLOAT_EQ(marker->position().x, VisibleRect::center().x - 243);
    EXPECT_THAT(texts(), testing::HasSubstr("0.00%"));
    EXPECT_THAT(texts(), testing::Not(testing::HasSubstr("Touch the screen"))) << "the status gives way";
    engine::Node* const splash = shown("upgrade_splash_1.png");
    ASSERT_NE(splash, nullptr);
    // The first report counted 1; every fifth one turns to the next of the five frames, then round again.
    std::vector<std::string> frames;
    for (int report = 2; report <= 30; ++report) {
        scene->updateProgressCallback();
        // Samples are taken at reports 5, 10, 15, 20, 25 and 30. Report n shows picture (n / 5 -
        // 1) % 5 + 1: report 10 gives 1 + 1 = 2, report 25 gives 4 + 1 = 5, and report 30 gives 0
        // + 1 = 1, which is the wrap.
        if (report % 5 == 0) frames.push_back(splash->shownPicture());
    }
    EXPECT_THAT(frames, testing::ElementsAre("upgrade_splash_1.png", "upgrade_splash_2.png", "upgrade_splash_3.png",
                                             "upgrade_splash_4.png", "upgrade_splash_5.png", "upgrade_splash_1.png"));
    frame();
    shoot("update_progress_en");
}

// The launch logo has tag 99 and the studio logo tag 999, and each is removed when its time is up.
// The test stops shortly before and at the three-second mark, so a logo that leaves too early
// fails as surely as one that stays.
TEST_F(UpdateSceneScreen, TheLogosTakeThreeSecondsEachAndThenTheDatabaseIsOpenedAgain) {
    runUntil([&] { return scene->isWaitingForRetry(); });
    scene->setLogo1();
    frame();
    engine::Node* const launch = scene->childByTag<engine::Node>(99);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->shownPicture(), "Default-1236w.png");
    EXPECT_EQ(launch->position(), VisibleRect::center());
    EXPECT_FLOAT_EQ(launch->rotation(), -90);
    shoot("update_logo_launch_en");

    // With the 0.2 seconds that follow, this makes three. The logo must still be there at 2.8 and
    // be gone at 3.0.
    run(2.8);
    EXPECT_NE(scene->childByTag<engine::Node>(99), nullptr);
    run(0.2);
    EXPECT_EQ(scene->childByTag<engine::Node>(99), nullptr);
    engine::Node* const studio = scene->childByTag<engine::Node>(999);
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(studio->shownPicture(), "studio-568h@2x.jpg");
    EXPECT_EQ(studio->position(), VisibleRect::center());
    shoot("update_logo_studio_en");

    run(2.8);
    EXPECT_NE(scene->childByTag<engine::Node>(999), nullptr);
    EXPECT_FALSE(veiled());
    run(0.2);
    EXPECT_EQ(scene->childByTag<engine::Node>(999), nullptr);
    EXPECT_TRUE(veiled()) << "the backdrop's step opens the database again";
    // The veil lifts within this time and the update check begins anew, which the status text
    // shows.
    run(0.3);
    EXPECT_FALSE(veiled());
    EXPECT_THAT(texts(), testing::HasSubstr("Checking for updates"));
    // Counts the children that show the backdrop. A second one added when the check starts again
    // would raise the count, and it could cover the status text.
    EXPECT_EQ(std::ranges::count_if(scene->children(),
                                    [](const auto& child) { return child->shownPicture() == loginBackdrop(); }),
              1)
        << "the status stays above the one backdrop";
}

TEST_F(UpdateSceneScreen, TheDatabaseTimerRunsOnceTheForceCheckStopsItselfAndTheWayOutQuits) {
    runUntil([&] { return scene->isWaitingForRetry(); });
    // The timer would repeat every 0.1 seconds, so the step has to unschedule itself on its first
    // call; otherwise it would keep starting the database step again.
    scene->schedule(&UpdateScene::startInitBDLayer, 0.1f);
    frame(0.1);
    EXPECT_TRUE(veiled());
    EXPECT_FALSE(scene->isScheduled(&UpdateScene::startInitBDLayer));
    run(0.3);
    EXPECT_FALSE(veiled());
    EXPECT_THAT(texts(), testing::HasSubstr("Checking for updates"));

    VersionUpdate* const update = scene->versionUpdate();
    ASSERT_NE(update, nullptr);
    // A flag of 0 or more ends the polls at once; the count is the scene's, over all of them.
    update->setForceFlag(1);
    scene->schedule(&UpdateScene::checkForce, 1.0f);
    // Covers the poll after one second and ends before a second one could come, so a count of 1
    // fits both the interval and the stop.
    run(1.5);
    EXPECT_EQ(scene->forceChecks(), 1);
    EXPECT_FALSE(scene->isScheduled(&UpdateScene::checkForce));

    update->setForceFlag(-1);
    scene->schedule(&UpdateScene::checkForce, 1.0f);
    // Polls fall on seconds 1 to 58, and with the one counted earlier that makes 59. The next
    // second brings the sixtieth and last, and two more seconds add nothing, because the limit has
    // removed the timer.
    run(58.5);
    EXPECT_EQ(scene->forceChecks(), 59);
    EXPECT_TRUE(scene->isScheduled(&UpdateScene::checkForce)) << "an unknown flag is asked again";
    run(1.0);
    EXPECT_EQ(scene->forceChecks(), 60);
    EXPECT_FALSE(scene->isScheduled(&UpdateScene::checkForce)) << "sixty polls at most";
    run(2.0);
    EXPECT_EQ(scene->forceChecks(), 60);

    // Checked beforehand so that the quitting state below can be put down to the call. It comes
    // last, since it ends the application's run.
    EXPECT_FALSE(stage_.isQuitting());
    UpdateScene::quitGame();
    EXPECT_TRUE(stage_.isQuitting()) << "the unused way out ends the application";
}

}  // namespace
