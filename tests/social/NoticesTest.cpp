#include <gmock/gmock.h>

#include "notice/NoticeLayer.h"

namespace {

TEST(HelpPages, LongerTextsOfSomeChannelsGetMoreRoomAndBodiesGrowBySixtyBytes) {
    EXPECT_EQ(NoticeScrollView::contentHeight(3), 3050);
    EXPECT_EQ(NoticeScrollView::contentHeight(14), 3050);
    EXPECT_EQ(NoticeScrollView::contentHeight(2), 2600);
    EXPECT_EQ(NoticeScrollView::bodyHeight(std::string(119, 'a')), 60);
    EXPECT_EQ(NoticeScrollView::bodyHeight(std::string(120, 'a')), 120);
}

}  // namespace
