/*
 * Plays the saved-accounts manager through touches on a headless stage and checks the renumbering
 * of logins on a plain vector. The fixture fills the account database, the area and channel
 * globals and the passport address before a test builds its screen. The screen test then follows
 * one path: the list, a touch on a login, the add dialog, a typed login refused by a loopback
 * listener, and the closing of dialog and manager.
 */
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/TextField.h"
#include "login/AccountListView.h"
#include "login/AccountMag.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// The saved-accounts manager, which no control opens, on a stage with two saved logins.
class AccountScreens : public KitTest {
protected:
    AccountScreens() {
        SQLite3DB* const database = SQLite3DB::getSQLite3DB();
        database->openDB();
        AreaMap = {{1, Area{.serverId = 7001, .serverName = "Home"}}};
        areaRegin = 1;
        channel_id = 2;
        // The area and channel of the rows match the 7001 and 2 passed here, the same pair the
        // test later gives to getUccFirst().
        database->saveUcc({{.uid = 11, .sk = "k11", .sort = 1, .nick_name = "Ada", .area_id = 7001, .cid = 2},
                           {.uid = 12, .sk = "", .sort = 2, .nick_name = "Ben", .area_id = 7001, .cid = 2}},
                          7001, 2);
        user = std::make_unique<User>();
        IP_PASSPORT = "127.0.0.1";
        PASSPORT_PORT = passport.portText();
    }
    // These globals outlive the fixture, so they are put back here or later tests in the process
    // would start with this area and channel.
    ~AccountScreens() override {
        AreaMap.clear();
        areaRegin = 0;
        channel_id = 103;
    }
    void TearDown() override { EXPECT_THAT(engine::missingResources(), testing::IsEmpty()); }

    /// The texts on screen, in drawing order.
    std::vector<std::string> texts(engine::Node& node) {
        // A node's own text goes in before its children's. A node that is not shown is left out,
        // but its children are still visited and judged by their own isShown().
        std::vector<std::string> found;
        if (!node.shownText().empty() && node.isShown()) found.push_back(node.shownText());
        for (const auto& child : node.children()) {
            for (std::string& text : texts(*child)) found.push_back(std::move(text));
        }
        return found;
    }
    void type(engine::Vec2 field, const std::string& text) {
        tap(VisibleRect::center() + field);
        // ASSERT_NE leaves only this helper, not the calling test, which goes on after a failure
        // here; the return still keeps insertText() from running on a null field.
        ASSERT_NE(engine::TextField::attached(), nullptr) << "a touch on the field opens its keyboard";
        engine::TextField::attached()->insertText(text);
    }

    loopback::Listener passport;
};

TEST_F(AccountScreens, TheManagerListsTheSavedLoginsAndAddsAnother) {
    root->addChild(AccountMag::create());
    frame();
    EXPECT_THAT(texts(*root), testing::IsSupersetOf({"Ada", "Ben"}));
    shoot("accounts_manager_en");

    // A login without a key only moves up in the list: nothing is sent, nothing stored.
    const engine::Vec2 list = VisibleRect::center() + engine::Vec2{-205, -260};
    // The touch lands at (0, 131) from the centre: -205 + 205 across and -260 + 520 - 86 - 43 up.
    tap(list + engine::Vec2{205, 520 - 86 - 43});
    frame();
    // Uid 11 was saved with sort 1, so finding it first shows that the stored order did not
    // change.
    EXPECT_EQ(SQLite3DB::getSQLite3DB()->getUccFirst(7001, 2)->uid, 11);

    tap(VisibleRect::center() + engine::Vec2{400, 240});
    frame();
    EXPECT_THAT(texts(*root), testing::Contains("Account name"));
    shoot("accounts_add_en");

    // The added account logs in by name and password alone, without the area.
    type({0, 60}, "gunner01");
    type({0, -70}, "secret22");
    tap(VisibleRect::center() + engine::Vec2{0, -160});
    const std::string request = passport.answer(loopback::httpOk(R"({"msg":"0","errorMsg":"-9003"})"));
    EXPECT_THAT(request, testing::HasSubstr("/passport/login.do?pWord="));
    // The space after the name is the one that ends the target in an HTTP request line, so uName
    // must be the last parameter.
    EXPECT_THAT(request, testing::HasSubstr("&uName=gunner01 "));
    EXPECT_THAT(request, testing::Not(testing::HasSubstr("regin")));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return std::ranges::count(texts(*root), errorText(-9003)) == 1;
    })) << "a refusal is shown and the dialog stays";

    // Each closes by its own button: the dialog, then the manager.
    tap(VisibleRect::center() + engine::Vec2{324, 163});
    frame();
    EXPECT_THAT(texts(*root), testing::Not(testing::Contains("Account name")));
    EXPECT_THAT(texts(*root), testing::Contains("Ada"));
    tap(VisibleRect::center() + engine::Vec2{-400, 240});
    frame();
    EXPECT_TRUE(root->children().empty());
}

TEST(AccountOrder, TheTouchedLoginComesFirstAndTheOthersMoveDownOne) {
    std::vector<DBUcc> logins{{.uid = 1, .sort = 1}, {.uid = 2, .sort = 2}, {.uid = 3, .sort = 3}};
    // The 2 is an index, not a uid: the login at index 2 goes from sort 3 to 1, and the two before
    // it go from 1 to 2 and from 2 to 3.
    AccountListView::reorder(logins, 2);
    EXPECT_EQ(logins[0].sort, 2);
    EXPECT_EQ(logins[1].sort, 3);
    EXPECT_EQ(logins[2].sort, 1);
}

}  // namespace
