#include <gmock/gmock.h>

#include "mail/EmailLayer.h"

namespace {

TEST(MailFeedback, PlaceholdersAreFilledInOnePassAndNeverInsideWhatWasFilledIn) {
    const std::string page = "<a href='http://feedbackIP/f?u=userId&k=sk'>";
    // The host holds "sk" and the key holds "userId": neither may be replaced again.
    EXPECT_EQ(fillFeedbackPage(page, "desk1:29002", 42, "userIdsk"), "<a href='http://desk1:29002/f?u=42&k=userIdsk'>");
    EXPECT_EQ(fillFeedbackPage("no placeholders", "h", 1, "k"), "no placeholders");
}

TEST(MailBody, TenBytesALineAndAtLeastOneLine) {
    EXPECT_EQ(EmailContentScrollView::labelHeight(std::string(95, 'a')), 270);
    EXPECT_EQ(EmailContentScrollView::labelHeight("Hi"), 30);
    EXPECT_EQ(EmailContentScrollView::labelHeight(""), 30);
}

}  // namespace
