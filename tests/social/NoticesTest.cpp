/*
 * Tests the sizes of the help pages and the redeeming of a gift code. The code is typed the way a
 * player does it: a tap attaches the text field, the text goes in, and the confirm handler sends
 * it to a listener that plays the lobby. The reply is held back past the 30 s limit to show that
 * the time-out removes the spinner but does not drop the request.
 */
#include <gmock/gmock.h>

#include "common/LangText.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "engine/TextField.h"
#include "notice/NoticeLayer.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

TEST(HelpPages, LongerTextsOfSomeChannelsGetMoreRoomAndBodiesGrowBySixtyBytes) {
    EXPECT_EQ(NoticeScrollView::contentHeight(3), 3050);
    EXPECT_EQ(NoticeScrollView::contentHeight(14), 3050);
    EXPECT_EQ(NoticeScrollView::contentHeight(2), 2600);
    // Each full 60 bytes add 60 to the height: 119 bytes hold one such block and 120 hold two.
    EXPECT_EQ(NoticeScrollView::bodyHeight(std::string(119, 'a')), 60);
    EXPECT_EQ(NoticeScrollView::bodyHeight(std::string(120, 'a')), 120);
}

class GiftCode : public KitTest {
protected:
    GiftCode() {
        SQLite3DB::getSQLite3DB()->openDB();
        const std::string address = "127.0.0.1:" + lobby.portText();
        setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
    }
    ~GiftCode() override {
        NetworkActivity::stopAll();
        SQLite3DB::getSQLite3DB()->closeDB();
    }
    loopback::Listener lobby;
};

TEST_F(GiftCode, AnUnansweredRedeemLosesOnlyItsSpinnerAndALateReplyIsStillShown) {
    NoticeGiftLayer* const layer = NoticeGiftLayer::create();
    root->addChild(layer);
    // The tap must land on the field, 20 above the centre, because the text below goes to
    // whichever field is attached.
    tap(VisibleRect::center() + engine::Vec2{0, 20});
    ASSERT_NE(engine::TextField::attached(), nullptr) << "a touch on the field opens the keyboard";
    engine::TextField::attached()->insertText("WELCOME");
    layer->itemOkBack();
    loopback::Socket slow = lobby.accept();
    EXPECT_THAT(slow.readUntil(), testing::HasSubstr("code=WELCOME"));
    run(31);
    EXPECT_EQ(layer->childByTag(SharedTag::kBusyOverlay), nullptr);
    EXPECT_THAT(labelTexts(*root), testing::Not(testing::Contains(errorText(status::kTimeout))));
    slow.write(loopback::httpOk(R"({"msg":"1","data":{}})"));
    slow.close();
    // The late reply is handled while frames run. The success text is looked for in the whole tree
    // under root, not just in the layer.
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        const std::vector<std::string> shown = labelTexts(*root);
        return std::ranges::find(shown, langText("ERROR_RECEIVE_GIFTS_SUCCEED")) != shown.end();
    }));
}

}  // namespace
