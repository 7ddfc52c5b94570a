/*
 * Tests the battle invitation dialog: its texts in several languages, the request that accepting
 * it sends, and when it goes away. Calling ok() either asks the room server, with a progress
 * overlay up meanwhile, or refuses the room number on the spot. The overlay hangs on the scene and
 * not on the dialog, so both have to be checked when the dialog's time runs out.
 */
#include <gmock/gmock.h>

#include "common/Progress.h"
#include "data/Room.h"
#include "friend/BattleInviteLayer.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// The invitation dialog against a room server that takes the request and never answers.
class Invitation : public KitTest {
protected:
    Invitation() {
        const std::string address = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
    }

    loopback::Listener server;
};

TEST_F(Invitation, TellsWhoAndWhichRoomAndGoesWithItsOverlayAfterTenSeconds) {
    // Held here, so that it can be asked about once it has gone.
    const engine::Ref<BattleInviteLayer> dialog(BattleInviteLayer::create(Room::kTeamRoom, "Rook", 10345));
    root->addChild(dialog.get(), 1000, 210);
    frame();
    EXPECT_THAT(
        labelTexts(*dialog),
        testing::IsSupersetOf({"Battle invitation", "Rook invites you to fight in their room.", "Room: Team room"}));
    dialog->ok();
    // The accepted connection stays open in this variable until the test ends. With no reply, the
    // overlay has no cause to go before the dialog does.
    loopback::Socket request = server.accept();
    EXPECT_THAT(request.readUntil(), testing::HasSubstr("/battle/getRoomServer.do?room=10"));
    frame();
    EXPECT_TRUE(isProgress()) << "the overlay waits for the room server";
    // Frames have run since the dialog was added, so a full lifetime from here is sure to pass its
    // end.
    run(BattleInviteLayer::kLifeSeconds);
    EXPECT_FALSE(dialog->isOnStage());
    EXPECT_FALSE(isProgress()) << "the overlay lies on the scene, and must go with the dialog";
}

TEST_F(Invitation, EachEditionFillsTheInviterAndTheKindIn) {
    // The inviter's name and the room kind are parts of longer sentences, so whole sentences are
    // compared; this catches a placeholder left unfilled or set in the wrong place.
    const struct {
        int language;
        const char* inviter;
        const char* kind;
    } editions[] = {{Language::kChinese, "Rook 邀请你进入房间一起战斗。", "房间：自由房间"},
                    {Language::kVietnamese, "Rook mời bạn vào phòng cùng chiến đấu.", "Phòng: Phòng tự do"}};
    for (const auto& [language, inviter, kind] : editions) {
        // Chosen before the dialog is created, so that its labels are made in this language.
        useLanguage(language);
        BattleInviteLayer* const dialog = BattleInviteLayer::create(Room::kFreeRoom, "Rook", 10345);
        root->addChild(dialog, 1000, 210);
        frame();
        EXPECT_THAT(labelTexts(*dialog), testing::IsSupersetOf({std::string(inviter), std::string(kind)}));
        shoot(std::string("invitation-") + Language::code(language));
        // Closed before the next round puts another dialog on the same root.
        dialog->close();
    }
}

TEST_F(Invitation, ARoomNumberTooShortIsRefusedAtOnce) {
    BattleInviteLayer* const dialog = BattleInviteLayer::create(Room::kFreeRoom, "Rook", 12);
    root->addChild(dialog, 1000, 210);
    frame();
    // The server is given nothing to accept here: with room number 12 the refusal has to come
    // without a request.
    dialog->ok();
    frame();
    EXPECT_FALSE(isProgress());
    // Searches from the root, since the message need not be a child of the dialog.
    EXPECT_THAT(labelTexts(*root), testing::Contains("That room no longer exists."));
    EXPECT_TRUE(dialog->isOnStage()) << "it stays until it is closed or its time is up";
}

}  // namespace
