/*
 * Buys through the shop's dialog as a player would, against the packaged tables and with an engine
 * frame run after the dialog is shown. The fixture loads player 7 and the tables, and a helper
 * turns a shop row into an open dialog. The tests then choose an option by tap or by index, set
 * the purse and read the outcome from the dialog and from the global price variables. The last
 * test leaves the dialog aside and presses the shop's money button, watching the click sound's
 * counter and the lobby's children.
 */
#include <gmock/gmock.h>

#include "chat/ChatBuySpeaker.h"
#include "common/GameMusic.h"
#include "common/UiConstants.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/ShopBuyGoodsLayer.h"
#include "hall/shop/ShopLayer.h"
#include "protocol/ErrorCodes.h"
#include "socket/NetworkActivity.h"
#include "tests/common/KitTest.h"

namespace {

using testing::ElementsAre;

class Purchase : public KitTest {
protected:
    Purchase() {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
    }
    // Network activity stops first, because a test may end with a purchase still waiting. The
    // default player then replaces number 7, so that coins set here don't reach the next test.
    ~Purchase() override {
        NetworkActivity::stopAll();
        SQLite3DB::getSQLite3DB()->closeDB();
        WorldData::clear();
        user = std::make_unique<User>();
    }

    // Item and shop row must both be set before the dialog's contents are built. Fields a caller
    // leaves out of the row keep their defaults, so a price not named is not charged.
    ShopBuyGoodsLayer* open(DBShopItem row) {
        ShopBuyGoodsLayer* const dialog = ShopBuyGoodsLayer::create();
        dialog->setItem(*WorldData::getWorld_item(row.tid));
        dialog->setShopItem(row);
        dialog->createBuyGoodsLayer();
        root->addChild(dialog);
        frame();
        return dialog;
    }
};

TEST_F(Purchase, OptionsFollowTheRowAndTheFirstIsChosen) {
    ShopBuyGoodsLayer* const timed = open({.tid = 2, .type_id = 16, .money1 = 150, .sell = 1, .has_time_limit = 1});
    EXPECT_THAT(timed->optionValues(), ElementsAre(3, 7, 30));
    EXPECT_EQ(timed->chosenValue(), 3);
    timed->removeFromParent();
    ShopBuyGoodsLayer* const stack = open({.tid = 122, .type_id = 2, .money2 = 2, .sell = 1});
    EXPECT_THAT(stack->optionValues(), ElementsAre(1, 10, 50, 100));
    // The second option's box, right of its mark.
    tap(VisibleRect::center() + engine::Vec2{-228 + 131 + 30, -28});
    EXPECT_EQ(stack->chosenValue(), 10);
}

TEST_F(Purchase, OneCurrencyIsChargedAndAShortPurseSendsNothing) {
    // Priced in both: coins win, the diamonds are ignored.
    ShopBuyGoodsLayer* const dialog = open({.tid = 122, .type_id = 2, .money1 = 15, .money2 = 20, .sell = 1});
    // Options count from 0, so 1 is the second one, 10 pieces: 10 * 15 = 150 coins.
    dialog->selectedByNum(1);
    user->setMoney1(149);
    user->setMoney2(0);
    dialog->buyItemFun();
    // The prices are filled in even though the purse fell one coin short, so these globals alone
    // don't show that anything was bought.
    EXPECT_EQ(payPrice1, 150);
    EXPECT_EQ(payPrice2, 0);
    EXPECT_FALSE(dialog->waiting()) << "149 coins do not pay for 10 at 15";
    // A purse equal to the price is enough, and the refused dialog can be used again without
    // reopening it.
    user->setMoney1(150);
    dialog->buyItemFun();
    EXPECT_TRUE(dialog->waiting());
}

TEST_F(Purchase, TheShopsMoneyButtonClicksOnceAndLeavesTheNoticeInItsPlace) {
    initMusic();
    const bool soundWasOpen = std::exchange(soundIsOpen, true);
    engine::Layer* const lobby = root->addChild(engine::Layer::create());
    // The shop hangs below a lobby of its own, since the checks look for the notice among the
    // children of the shop's former parent.
    lobby->addChild(ShopLayer::create(), 2002, ShopLayer::kTag);
    frame();
    startMusic(Sound::kClick);
    // Read after one click has already played, so that the press alone accounts for the
    // difference; a doubled click would give before + 2.
    const int before = MUSIC_ID_MAP[Sound::kClick];
    tap(VisibleRect::center() + engine::Vec2{-216, -293});
    EXPECT_EQ(MUSIC_ID_MAP[Sound::kClick], before + 1) << "one click for one press";
    EXPECT_EQ(lobby->childByTag(ShopLayer::kTag), nullptr);
    EXPECT_TRUE(std::ranges::any_of(
        lobby->children(), [](const auto& child) { return dynamic_cast<const IapLayer*>(child.get()) != nullptr; }));
    soundIsOpen = soundWasOpen;
}

}  // namespace
