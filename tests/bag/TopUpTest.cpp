/*
 * Checks the packs on sale per channel number, the text replacement used by the pack list, and the
 * pictures of the top-up screens. The first two are plain calls on data and strings; the last
 * needs the kit's scene and takes screenshots.
 */
#include <gmock/gmock.h>

#include "hall/shop/IapLayer.h"
#include "socket/Channel.h"
#include "tests/common/KitTest.h"

namespace {

TEST(TopUp, EachChannelSellsItsOwnPacks) {
    const IapGoodsMap everyOther(103);
    // Asserted because the lines below dereference packs up to index 5.
    ASSERT_EQ(everyOther.size(0), 6U);
    EXPECT_EQ(everyOther.get(0, 0)->getGoodsType(), 1) << "list 0 sells coins";
    EXPECT_EQ(everyOther.get(0, 5)->getMoneyAmount(), 1000);
    EXPECT_EQ(everyOther.get(1, 1)->getGoodsAmount(), 320);
    EXPECT_EQ(everyOther.get(1, 1)->getDiscountPic(), "95zhe.png");
    // An index just past the sixth pack gives null instead of failing.
    EXPECT_EQ(everyOther.get(1, 6), nullptr);

    // These sell their first pack, whatever is asked for.
    const IapGoodsMap single(13);
    EXPECT_EQ(single.get(1, 2)->getGoodsId(), 7);
    EXPECT_EQ(single.get(0, 1)->getGoodsId(), 7);
    EXPECT_EQ(IapGoodsMap(1).get(1, 2)->getGoodsName(), "钻石6800");
    EXPECT_EQ(IapGoodsMap(23).get(0, 1)->getMoneyAmount(), 30);
}

TEST(TopUp, ReplacingGoesOnAfterEachInsertedCopy) {
    EXPECT_EQ(IapListView::replace_all_distinct("a-b-c", "-", "--"), "a--b--c");
    // Searching the inserted text again would never end here: each "a" would bring another. Going
    // on behind it gives 3 * 2 = 6 letters.
    EXPECT_EQ(IapListView::replace_all_distinct("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(IapListView::replace_all_distinct("abc", "", "x"), "abc");
}

class TopUpScreen : public KitTest {};

TEST_F(TopUpScreen, NoticeAndPackColumnsDrawEveryPicture) {
    IapLayer* const notice = root->addChild(IapLayer::create(1, nullptr, nullptr));
    run(0.2);
    shoot("iap_notice");
    // The pack columns, which no screen opens.
    notice->creatLayer();
    run(0.2);
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
    shoot("iap_packs");
}

}  // namespace
