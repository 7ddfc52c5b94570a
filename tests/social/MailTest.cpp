/*
 * Tests the mail window and its two helpers, the one that fills in the feedback page and the one
 * that measures a mail's body. The fixture puts a recording platform in place of the real one, so
 * a test can read the page the window hands out. The claim test holds back the lobby's reply until
 * the spinner has timed out and another mail is open, then checks that the reply still reaches the
 * mail it was asked for.
 */
#include <gmock/gmock.h>

#include "common/ErrorText.h"
#include "common/UiConstants.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "mail/EmailLayer.h"
#include "socket/NetworkActivity.h"
#include "socket/Platform.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

TEST(MailFeedback, PlaceholdersAreFilledInOnePassAndNeverInsideWhatWasFilledIn) {
    // The placeholders are feedbackIP, userId and sk. Replacing sk in a later pass over the whole
    // text would also hit the host and turn desk1 into deuserIdsk1.
    const std::string page = "<a href='http://feedbackIP/f?u=userId&k=sk'>";
    // The host holds "sk" and the key holds "userId": neither may be replaced again.
    EXPECT_EQ(fillFeedbackPage(page, "desk1:29002", 42, "userIdsk"), "<a href='http://desk1:29002/f?u=42&k=userIdsk'>");
    EXPECT_EQ(fillFeedbackPage("no placeholders", "h", 1, "k"), "no placeholders");
}

TEST(MailBody, TenBytesALineAndAtLeastOneLine) {
    // Lines are 30 high and a part line is not counted: 95 bytes give 9 lines and 270. Two bytes
    // or none would give 0 lines, so the minimum of one applies.
    EXPECT_EQ(EmailContentScrollView::labelHeight(std::string(95, 'a')), 270);
    EXPECT_EQ(EmailContentScrollView::labelHeight("Hi"), 30);
    EXPECT_EQ(EmailContentScrollView::labelHeight(""), 30);
}

/// Keeps what the window hands to the program around the game.
class RecordingPlatform : public Platform {
public:
    void setFeedbackUrl(const std::string& page) override { pages.push_back(page); }
    void runFeedback() override { ++runs; }
    std::vector<std::string> pages;
    int runs = 0;
};

class MailWindow : public KitTest {
protected:
    MailWindow() {
        SQLite3DB::getSQLite3DB()->openDB();
        setPlatform(&recorder);
    }
    ~MailWindow() override {
        // The platform pointer is reset before the members are destroyed, so it never points to a
        // dead recorder.
        setPlatform(nullptr);
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }
    RecordingPlatform recorder;
};

TEST_F(MailWindow, TheFeedbackButtonHandsOverThePageFilledInForThisPlayer) {
    // The page must carry this user's id, so the user is replaced before the window is created.
    user = std::make_unique<User>(73);
    IP_HALL = "10.1.2.3";
    HALL_PORT = "29005";
    EmailLayer* const window = EmailLayer::create();
    root->addChild(window);
    window->feedbackEmail();
    ASSERT_EQ(recorder.pages.size(), 1u);
    EXPECT_EQ(recorder.runs, 1);
    EXPECT_THAT(recorder.pages[0], testing::HasSubstr("<b>73</b> on <b>10.1.2.3:29005</b>"));
}

TEST_F(MailWindow, AClaimAnsweredAfterTheOverlayWentIsStillBookedOnItsOwnMail) {
    loopback::Listener lobby;
    const std::string address = "127.0.0.1:" + lobby.portText();
    setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
    // The map key is the mail's place in the list, while the request carries the mail's own id:
    // entry 0 is sent as id=31.
    user->emailMap[0] = {
        .id = 31, .title = "Gold", .content = "For you", .state = UserEmail::kNew, .attachments = {{{152, 1000}}}};
    user->emailMap[1] = {.id = 32, .title = "Other", .content = "Hello", .state = UserEmail::kNew};
    EmailLayer* const window = EmailLayer::create();
    root->addChild(window);
    window->sendGetEamil();
    loopback::Socket slow = lobby.accept();
    EXPECT_THAT(slow.readUntil(), testing::HasSubstr("id=31"));
    run(31);
    EXPECT_EQ(window->childByTag(SharedTag::kBusyOverlay), nullptr);
    EXPECT_THAT(labelTexts(*window), testing::Not(testing::Contains(errorText(status::kTimeout))));
    // The time-out leaves the mail read but unclaimed, so the change to kClaimed below can only
    // come from the late reply.
    EXPECT_EQ(user->emailMap.at(0).state, UserEmail::kRead);
    // Meanwhile the player reads another mail; the late reply books the claimed one.
    window->setEmailContent(1, user->emailMap.at(1));
    slow.write(loopback::httpOk(R"({"msg":"1","data":{}})"));
    slow.close();
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        return user->emailMap.at(0).state == UserEmail::kClaimed;
    }));
    // The mail on screen when the reply arrives has been read and must not be marked as claimed.
    EXPECT_EQ(user->emailMap.at(1).state, UserEmail::kRead);
    NetworkActivity::stopAll();
}

}  // namespace
