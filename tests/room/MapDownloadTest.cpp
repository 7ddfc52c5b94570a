/*
 * Shows the map download overlay while its version request hangs, because the listener is never
 * told to answer. The texts are then read from the overlay and from the whole scene after a frame
 * has run.
 */
#include <gmock/gmock.h>

#include "common/DialogA.h"
#include "data/SQLite3DB.h"
#include "room/RoomMapDownload.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// The download overlay against a configuration server that takes the version request and never answers.
class MapDownloadOverlay : public KitTest {
protected:
    MapDownloadOverlay() {
        SQLite3DB::getSQLite3DB()->openDB();
        // The overlay finds the server through these globals, so they are set before a test
        // creates it.
        SERVER_IP = "127.0.0.1";
        SERVER_POTR = server.portText();
    }
    ~MapDownloadOverlay() override {
        engine::freeUnheldObjects();
        NetworkActivity::stopAll();
    }

    loopback::Listener server;
};

TEST_F(MapDownloadOverlay, ShowsItsProgressAtOnceAndAsksToQuitForAForcedUpdateUnlessAQuestionShows) {
    // This reference keeps the overlay alive through both calls of quitCallback, whatever the
    // stage does with it.
    const engine::Ref<RoomMapDownload> overlay(RoomMapDownload::create());
    root->addChild(overlay.get());
    frame();
    EXPECT_THAT(labelTexts(*overlay), testing::IsSupersetOf({"Fetching the new map", "0.00%"}));

    const std::string forced = "This map needs a newer edition of the game. Please update it.";
    // The flag says that a question is already showing, and while it is set quitCallback adds
    // none. It is static, so it must be false again before the test ends.
    DialogA::bCancelMenuDisp = true;
    overlay->quitCallback();
    frame();
    EXPECT_THAT(labelTexts(*stage_.scene()), testing::Not(testing::Contains(forced))) << "one question at a time";
    DialogA::bCancelMenuDisp = false;
    overlay->quitCallback();
    frame();
    EXPECT_THAT(labelTexts(*stage_.scene()), testing::Contains(forced));
}

}  // namespace
