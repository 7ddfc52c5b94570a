/*
 * Follows an expired session from a form to the login scene over a real local connection. The form
 * sends an email change with the player's key, the lobby listener answers with a session error,
 * and a dialog appears whose button leads away. The test plays both sides, so the order matters:
 * tap, answer the request, then run frames until the reply has had its effect. A second listener
 * keeps the login scene's own requests unanswered.
 */
#include "common/DialogA.h"
#include "common/UiConstants.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/TextField.h"
#include "hall/SysModifyEmail.h"
#include "login/LoginJumpDirector.h"
#include "login/LoginScene.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// A lobby server that says the session has ended, and the form that asked it.
class EndedSession : public KitTest {
protected:
    EndedSession() {
        SQLite3DB::getSQLite3DB()->openDB();
        LoginJumpDirector::installScreens();
        user = std::make_unique<User>(5);
        // This key has to turn up in the request as sk=stale, which shows that the form sends the
        // key of the current user.
        user->sk = "stale";
        IP_HALL = "127.0.0.1";
        HALL_PORT = lobby.portText();
        // Nothing answers the login scene's own requests.
        SERVER_IP = "127.0.0.1";
        SERVER_POTR = silent.portText();
    }
    // Searches depth first, starting with the node itself, and returns the first dialog found or
    // null. The depth is needed because the dialog need not be a direct child of the root.
    static DialogA* dialog(engine::Node& node) {
        if (auto* const found = dynamic_cast<DialogA*>(&node)) return found;
        for (const auto& child : node.children()) {
            if (DialogA* const found = dialog(*child)) return found;
        }
        return nullptr;
    }
    bool onLoginScene() {
        engine::Scene* const scene = stage_.scene();
        return scene && dynamic_cast<LoginScene*>(scene->mainLayer()) != nullptr;
    }

    loopback::Listener lobby;
    loopback::Listener silent;
};

TEST_F(EndedSession, AnEndedSessionOnAFormLeadsBackToTheLoginScene) {
    root->addChild(SysModifyEmail::create());
    frame();
    tap(VisibleRect::center() + engine::Vec2{0, -20});
    ASSERT_NE(engine::TextField::attached(), nullptr) << "a touch on the field opens the keyboard";
    for (const char* key : {"a", "@", "b", ".", "c", "o"}) engine::TextField::attached()->insertText(key);
    tap(VisibleRect::center() + engine::Vec2{0, -238});

    const std::string request = lobby.answer(loopback::httpOk(R"({"msg":"0","errorMsg":"-1018"})"));
    EXPECT_THAT(request, testing::HasSubstr("/hall/updateEmail.do?"));
    EXPECT_THAT(request, testing::HasSubstr("sk=stale"));
    // Frames have to run while waiting, since the reply shows its effect in the scene as they
    // pass. The assertion stops the test here because the tap below needs the dialog.
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return dialog(*root) != nullptr;
    }));
    EXPECT_EQ(user->userAccount.email, kUnsetText) << "a refused change changes nothing";
    shoot("session_ended_en");
    // The error alone does not change the scene; the player leaves by the dialog's button.
    EXPECT_FALSE(onLoginScene());

    // The dialog's one button leaves for the login scene.
    tap(VisibleRect::center() + engine::Vec2{0, -265 + 84 / 2 + 20});
    run(1);
    EXPECT_TRUE(onLoginScene());
}

}  // namespace
