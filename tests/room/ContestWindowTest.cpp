/*
 * Runs the list of streak prize records and the contest sign-up as real windows on a test stage.
 * For the records a loopback listener plays the lobby server: a tap sends the claim, the test
 * accepts the socket and answers or stays silent, and later frames bring the result to the list,
 * the spinner and the toasts. Transfers do not run in step with frames, so a test waits for an
 * answered one to end before it goes on. Both fixtures replace the global user and put a fresh one
 * back.
 */
#include "common/LangText.h"
#include "common/PopArticleSprite.h"
#include "common/UiConstants.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "room/RoomBaom.h"
#include "room/RoomBaomRank.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// The streak prize records against a hand-driven lobby server.
class PrizeRecords : public KitTest {
protected:
    PrizeRecords() {
        user = std::make_unique<User>(7);
        setLoginPairSource([] { return LoginPair{7, "key"}; });
        const std::string entry = "127.0.0.1:" + server.portText();
        // One listener stands in for all four areas. The battle and chat addresses name two ports,
        // which are the same one here.
        setAreaAddresses({.hall = entry,
                          .passport = entry,
                          .battle = entry + ':' + server.portText(),
                          .chat = entry + ':' + server.portText()});
        frame_ = root->addChild(RoomBaomRe::create());
        const Json::Value first = json::object({{"id", 4}, {"tid", 147}});
        // The first two records are equal on purpose: a claim that removed records by value would
        // take both.
        frame_->initListView({first, first, json::object({{"id", 9}, {"tid", 148}})});
        frame();
        // The window makes its list itself, so the list is found by type among the children. The
        // pointer stays null if there is none, which the test checks first.
        for (const auto& child : frame_->children()) {
            if (auto* found = dynamic_cast<RoomBaomReList*>(child.get())) list_ = found;
        }
    }
    // Members are destroyed after this body, so the transfers stop while the listener still
    // exists, and before the user is replaced.
    ~PrizeRecords() override {
        NetworkActivity::stopAll();
        user = std::make_unique<User>();
    }

    /// The top row of the table, which spans 225 px either side of the centre and from 200 below it to 84 above.
    void tapFirstRecord() { tap(VisibleRect::center() + engine::Vec2{0, 84 - 40}); }
    // Time passes in frames of 0.1 s. The small margin absorbs rounding: eight additions of 0.1
    // give slightly less than 0.8, and without it a ninth frame would follow.
    void runSlowly(double seconds) {
        for (double done = 0; done < seconds - 1e-6; done += 0.1) frame(0.1);
    }
    bool spinning() const { return frame_->childByTag(SharedTag::kBusyOverlay) != nullptr; }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& child : frame_->children()) {
            // The text is read from the toast's first child, so a toast must have one.
            if (dynamic_cast<PopArticleSprite*>(child.get())) texts.push_back(child->children().front()->shownText());
        }
        return texts;
    }

    loopback::Listener server;
    RoomBaomRe* frame_ = nullptr;
    RoomBaomReList* list_ = nullptr;
};

TEST_F(PrizeRecords, AClaimWithoutAnswerEndsAfterTwentySecondsAndAClaimRemovesOnlyTheFirstOfTwinRecords) {
    ASSERT_NE(list_, nullptr);
    tapFirstRecord();
    // The socket stays open and unanswered until the time limit has passed. Closing it earlier
    // would end the request for another reason.
    loopback::Socket silent = server.accept();
    EXPECT_THAT(silent.readUntil(),
                testing::AllOf(testing::HasSubstr("/hall/getLianShenReward.do"), testing::HasSubstr("id=4")));
    EXPECT_TRUE(spinning());
    // 19.8 s is just short of the limit of 20 s, and 19.8 + 0.4 = 20.2 s is just past it.
    runSlowly(19.8);
    EXPECT_TRUE(spinning());
    runSlowly(0.4);
    EXPECT_FALSE(spinning()) << "no spinner outlives its request";
    EXPECT_EQ(toasts(), std::vector{errorText(status::kTimeout)});
    EXPECT_EQ(list_->recordCount(), 3);
    silent.close();

    // A refusal keeps the record and says nothing.
    runSlowly(3);
    // The timeout's toast has gone by now, so the check for no toasts below speaks of the refusal
    // alone.
    tapFirstRecord();
    loopback::Socket refused = server.accept();
    refused.readUntil();
    refused.write(loopback::httpOk(R"({"msg":"0","errorMsg":"-3004"})"));
    refused.close();
    // This waits in real time until the transfer is over. The frames that follow then deliver its
    // answer to the window.
    ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
    runSlowly(0.2);
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(list_->recordCount(), 3);

    tapFirstRecord();
    loopback::Socket granted = server.accept();
    granted.readUntil();
    granted.write(loopback::httpOk(R"({"msg":"1","data":{}})"));
    granted.close();
    ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
    runSlowly(0.2);
    EXPECT_FALSE(spinning());
    EXPECT_EQ(list_->recordCount(), 2) << "only the first of the two equal records goes";
    EXPECT_EQ(toasts(), std::vector<std::string>{"The prize pack is in your bag!"});
}

/// The sign-up outside the contest's halves, on the real tables.
class SignUp : public KitTest {
protected:
    SignUp() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
        user->lianshengHigh = 12;
    }
    // The loaded table data is dropped before the database closes, so the next test starts from
    // its own.
    ~SignUp() override {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
        user = std::make_unique<User>();
    }

    // The server time is in place before the window is created, because the window shows its
    // countdown from the first frame.
    RoomBaom* openAt(const char* serverTime) {
        user->today = serverTime;
        user->setLoginTime();
        RoomBaom* const signUp = root->addChild(RoomBaom::create());
        frame();
        return signUp;
    }
    // Searches the node and everything below it for a text that matches as a whole, so "12" is not
    // found inside "04:12".
    static bool holds(const engine::Node& node, const std::string& text) {
        if (node.shownText() == text) return true;
        for (const auto& child : node.children()) {
            if (holds(*child, text)) return true;
        }
        return false;
    }
    bool shows(const std::string& text) const { return holds(*root, text); }
};

TEST_F(SignUp, ClosedHalvesCountDownAndTurnAwayWithoutLookingForATicket) {
    // 15:30 lies between the halves, which run from 12 to 14 and from 20 to 22. The 4 h 30 min
    // left until 20:00 are shown as 04:29.
    RoomBaom* const signUp = openAt("20261215153000");
    EXPECT_FALSE(signUp->isOpen());
    EXPECT_TRUE(shows(langText("T_ROOM_SECOND_HALF_COUNTDOWN")));
    EXPECT_TRUE(shows("04:29"));
    EXPECT_TRUE(shows("12")) << "the best streak";
    EXPECT_TRUE(shows("3000")) << "the 20-win pack's coins";
    signUp->joinMatch();
    frame();
    EXPECT_TRUE(shows(errorText(status::kNotStarted)));
    // The new user was given no ticket, so the absence of this message shows that the hour is
    // checked first.
    EXPECT_FALSE(shows(errorText(status::kNoTicket)));
}

}  // namespace
