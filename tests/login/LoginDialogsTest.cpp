/*
 * Touches the registration, login and account dialogs at offsets from the screen's centre or
 * corner and checks which of them are in the node tree afterwards. Opening and closing are judged
 * by counting nodes of a type under a parent, so a second copy of a dialog shows up as well as a
 * missing one. Only the registration test talks to the loopback passport server, and it gets a
 * refusal.
 */
#include "common/DialogA.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/TextField.h"
#include "hall/MyAccountLayer.h"
#include "hall/SysModifyEmail.h"
#include "hall/SysModifyPwd.h"
#include "hall/SysRegisteLayer.h"
#include "hall/SysShowEmail.h"
#include "login/NewPlayer.h"
#include "login/UserAccLogin.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

using engine::Vec2;

/// The dialogs of the login road and the account pages, touched where a player touches them.
class LoginDialogs : public KitTest {
protected:
    LoginDialogs() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(5);
        AreaMap = {{1, Area{.serverId = 7001, .serverName = "Home"}}};
        areaRegin = 1;
        IP_PASSPORT = "127.0.0.1";
        PASSPORT_PORT = passport.portText();
    }
    ~LoginDialogs() override {
        AreaMap.clear();
        areaRegin = 0;
    }
    // Runs after every test of the fixture, so a dialog that asks for a missing resource fails its
    // test even if the other checks pass.
    void TearDown() override { EXPECT_THAT(engine::missingResources(), testing::IsEmpty()); }

    static Vec2 at(Vec2 offset) { return VisibleRect::center() + offset; }
    // Counts the node itself and everything below it. The dynamic_cast also accepts classes
    // derived from T.
    template <class T>
    static int countOf(const engine::Node& node) {
        int found = dynamic_cast<const T*>(&node) ? 1 : 0;
        for (const auto& child : node.children()) found += countOf<T>(*child);
        return found;
    }

    loopback::Listener passport;
};

TEST_F(LoginDialogs, TheRegistrationSendsTheSexTouchedAndItsBackButtonLeaves) {
    NewPlayer* const leaving = root->addChild(NewPlayer::create());
    frame();
    EXPECT_FALSE(leaving->boyChosen()) << "the girl is chosen at first";
    tap(at({251, -9}));
    EXPECT_TRUE(leaving->boyChosen());
    tap(at({-297, 9}));
    EXPECT_FALSE(leaving->boyChosen());
    tap(at({-426, 261}));
    // The tree is searched instead of asking the pointer, because the dialog may no longer exist
    // once its back button has been touched.
    EXPECT_EQ(countOf<NewPlayer>(*root), 0);

    NewPlayer* const registering = root->addChild(NewPlayer::create());
    frame();
    // The second dialog starts with the girl chosen again, so the boy has to be touched here for
    // the request to carry sex=1.
    tap(at({251, -9}));
    tap(at({7, -1}));
    ASSERT_NE(engine::TextField::attached(), nullptr) << "a touch on the field opens the keyboard";
    engine::TextField::attached()->insertText("Gunner");
    tap(at({7, -130}));
    const std::string request = passport.answer(loopback::httpOk(R"({"msg":"0","errorMsg":"-9002"})"));
    EXPECT_THAT(request, testing::HasSubstr("/passport/reg.do?"));
    // The closing ampersand makes the check cover the whole name, not just its beginning.
    EXPECT_THAT(request, testing::HasSubstr("nickName=Gunner&"));
    EXPECT_THAT(request, testing::HasSubstr("&sex=1"));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return countOf<DialogA>(*root) == 1;
    })) << "a refusal is shown in a dialog";
    EXPECT_EQ(registering->parent(), root) << "and the dialog stays for another try";
}

TEST_F(LoginDialogs, TheAccountLoginsCloseButtonLeavesTheLoginAsItWas) {
    root->addChild(UserAccLogin::create(nullptr));
    frame();
    tap(at({280, 128}));
    EXPECT_EQ(countOf<UserAccLogin>(*root), 0);
}

TEST_F(LoginDialogs, TheAccountPageOpensOneEmailFormAndEachPageHasItsWayBack) {
    // The account is filled in before the page is created; with an address bound, the email button
    // leads to the page that shows it.
    user->userAccount.uName = "gunner01";
    user->userAccount.email = "amin@example.com";
    MyAccountLayer* const page = root->addChild(MyAccountLayer::create());
    frame();
    tap(at({0, -190}));
    ASSERT_EQ(countOf<SysShowEmail>(*page), 1) << "a bound address is shown";
    // The same point holds a button on both pages: the first touch opened the address page, and
    // these two fall on that page's own button. The second must not stack another form on the
    // first.
    for (int press = 0; press < 2; ++press) tap(at({0, -190}));
    EXPECT_EQ(countOf<SysModifyEmail>(*page), 1) << "pressed twice, it opens one form";

    // The pages have their back button at the same place, and a touch closes only the topmost one.
    // They therefore go in reverse order of opening: the email form, the address page and, after
    // the password form, the account page.
    const Vec2 back = VisibleRect::leftTop() + Vec2{80, -80};
    tap(back);
    EXPECT_EQ(countOf<SysModifyEmail>(*page), 0);
    tap(back);
    EXPECT_EQ(countOf<SysShowEmail>(*page), 0);
    tap(at({0, -50}));
    ASSERT_EQ(countOf<SysModifyPwd>(*page), 1);
    tap(back);
    EXPECT_EQ(countOf<SysModifyPwd>(*page), 0);
    tap(back);
    EXPECT_EQ(countOf<MyAccountLayer>(*root), 0);

    root->addChild(SysRegisteLayer::create());
    frame();
    tap(back);
    EXPECT_EQ(countOf<SysRegisteLayer>(*root), 0);
}

}  // namespace
