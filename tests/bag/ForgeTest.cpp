/*
 * Plays the forge window as a user would, through its own handlers or by taps at offsets from the
 * screen centre, with a hand-made player. The global `user` is the shared state: the combine tab
 * takes gems and stones out of its bag when they are dropped, and must put them back when the tab
 * is left. Other tests follow which window ends up in the lobby, which stacks the picker lists and
 * which socket a gem goes to. The last one flattens the node tree into drawing order to compare
 * the item card with the forge's buttons.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Menu.h"
#include "hall/forge/ComposeLayer.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/forge/InsetLayer.h"
#include "hall/forge/UpBagLayer.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/ShopLayer.h"
#include "items/EQTips.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;
using testing::Key;
using testing::UnorderedElementsAre;

/// Every node below `node`, itself included, in the order they are drawn.
void drawingOrder(const engine::Node& node, std::vector<const engine::Node*>& order) {
    // Children with a negative z come before the node itself, the rest after it. Inside each group
    // the order is that of children(), so the result matches the screen only if that list is
    // already sorted by z.
    for (const auto& child : node.children())
        if (child->z() < 0) drawingOrder(*child, order);
    order.push_back(&node);
    for (const auto& child : node.children())
        if (child->z() >= 0) drawingOrder(*child, order);
}

class Forge : public KitTest {
protected:
    // The world data and the database are global, so old rows are cleared before the tables are
    // opened, and the destructor undoes both.
    Forge() {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
        user->setWeapon(1);
        user->upgradeMap[1] = {.tid = 1, .level = 1, .solt3 = -1, .timeLimit = -1};
        // Nine Ruby I in one stack, five in another, and two Lucky Pebbles.
        user->bagMap[301] = {3, 301, 92, 9};
        // A second stack of the same gem tells a return to the stack it came from apart from a
        // merge into any stack of gem 92.
        user->bagMap[302] = {3, 302, 92, 5};
        user->bagMap[303] = {3, 303, 119, 2};
    }
    ~Forge() override {
        SQLite3DB::getSQLite3DB()->closeDB();
        WorldData::clear();
        // A blank player takes the place of the global one, so this bag does not reach the next
        // test.
        user = std::make_unique<User>();
    }
};

// Each pass goes 9, 5, 9 for the gems and 2, 1, 2 for the stones. The bag is not refilled between
// passes, so the second starts at 9 only because the first gave everything back.
TEST_F(Forge, CombiningGivesGemsAndStoneBackOnEveryWayOut) {
    for (const bool toShop : {false, true}) {
        engine::Layer* const lobby = root->addChild(engine::Layer::create());
        EQUpgradeLayer* const forge = lobby->addChild(EQUpgradeLayer::create());
        forge->menuComposeBack();
        auto* const tab = forge->childByTag<ComposeLayer>(ForgeTab::kComposeTag);
        ASSERT_NE(tab, nullptr);
        frame();
        const auto& combine = tab->picker()->list(UpBagLayer::kCombine);
        // The picker numbers its cells from 0 in the fixture's order: cell 0 is stack 301, cell 2
        // the pebbles in 303.
        tab->setComposeItem(combine.at(0));
        tab->setComposeItem(combine.at(2));
        EXPECT_EQ(user->bagMap.at(301).num, 5) << "four taken at the drop";
        EXPECT_EQ(user->bagMap.at(303).num, 1);
        if (toShop) {
            forge->menuShopBack();
        } else {
            forge->menuUpgradeBack();
        }
        EXPECT_EQ(user->bagMap.at(301).num, 9) << (toShop ? "to the shop" : "to another tab");
        EXPECT_EQ(user->bagMap.at(302).num, 5) << "the other stack of the same gem is left alone";
        EXPECT_EQ(user->bagMap.at(303).num, 2);
        // The whole lobby goes, with whatever window took the forge's place, so the next pass
        // starts on an empty root.
        lobby->removeFromParent();
        frame();
    }
}

TEST_F(Forge, TheMoneyAndShopButtonsLeaveTheirWindowInTheForgesPlace) {
    const engine::Vec2 centre = VisibleRect::center();
    for (const engine::Vec2 button : {engine::Vec2{300, -235}, engine::Vec2{300, -288}, engine::Vec2{420, -262}}) {
        engine::Layer* const lobby = root->addChild(engine::Layer::create());
        // The reference keeps the forge alive after the tap has taken it out of the lobby;
        // otherwise isOnStage() would read a destroyed node.
        const engine::Ref<EQUpgradeLayer> forge = lobby->addChild(EQUpgradeLayer::create());
        frame();
        tap(centre + button);
        EXPECT_FALSE(forge->isOnStage()) << button.y;
        // Only the third button lies beyond x 400. Comparing both windows with this flag also
        // proves that the wrong one did not open.
        const bool toShop = button.x > 400;
        EXPECT_EQ(toShop, lobby->childByTag<ShopLayer>(ShopLayer::kTag) != nullptr) << button.y;
        EXPECT_EQ(!toShop, std::ranges::any_of(lobby->children(), [](const auto& child) {
            return dynamic_cast<const IapLayer*>(child.get()) != nullptr;
        })) << button.y;
        lobby->removeFromParent();
        frame();
    }
}

TEST_F(Forge, PickerListsAndGemSockets) {
    UpBagLayer* const picker = root->addChild(UpBagLayer::create(nullptr, ForgeTab::kInsetTag));
    picker->setBagType(2);
    // One worn cannon, then the two ruby stacks, then the same two stacks plus the pebbles, which
    // only the combine list takes in.
    EXPECT_THAT(picker->list(UpBagLayer::kEquipment), UnorderedElementsAre(Key(0)));
    EXPECT_THAT(picker->list(UpBagLayer::kGems), UnorderedElementsAre(Key(0), Key(1)));
    EXPECT_THAT(picker->list(UpBagLayer::kCombine), UnorderedElementsAre(Key(0), Key(1), Key(2)));

    // In a record 0 is an empty socket, -1 a closed one, and another number the gem in it. The
    // first empty socket wins; with none left, gem 92 goes over the 93 in socket 1, and 0 comes
    // back when 92 already sits there.
    const struct {
        UserUpgrade record;
        int gem, socket;
    } cases[] = {
        {{.solt1 = 0, .solt2 = 0, .solt3 = -1}, 92, 1},    {{.solt1 = 93, .solt2 = 0, .solt3 = -1}, 92, 2},
        {{.solt1 = 93, .solt2 = 97, .solt3 = 0}, 92, 3},   {{.solt1 = 93, .solt2 = 97, .solt3 = -1}, 92, 1},
        {{.solt1 = 92, .solt2 = 97, .solt3 = 102}, 92, 0},
    };
    for (const auto& one : cases) EXPECT_EQ(InsetLayer::targetSocket(one.record, one.gem), one.socket) << one.gem;
    // The first argument is the gem that leaves the socket and the second the one that enters,
    // with 0 for none: 93 takes 10 attack away and 92 brings 5.
    EXPECT_EQ(InsetLayer::resultString(93, 92), "Gem swapped! Attack -10 Attack +5");
    EXPECT_EQ(InsetLayer::resultString(0, 97), "Gem set! Defence +5");
    EXPECT_EQ(InsetLayer::resultString(92, 0), "Gem removed! Attack -5");
    InsetLayer* const inset = root->addChild(InsetLayer::create());
    EXPECT_FALSE(inset->insetDiamond(picker->list(UpBagLayer::kGems).at(0))) << "nothing is sent without an item";
    EXPECT_EQ(ComposeLayer::rate(1, 121), 100);
    EXPECT_EQ(ComposeLayer::rate(4, 0), 15);
}

TEST_F(Forge, ItemCardIsDrawnAboveTheTabsAndHoldsTheTouches) {
    // The flag is global, so its old value is kept here and put back by the last line.
    const bool guideWasOver = std::exchange(isFreshOver, true);
    const engine::Ref<EQUpgradeLayer> forge = EQUpgradeLayer::create();
    root->addChild(forge.get());
    frame();
    // A short tap on the worn cannon, the picker's first cell.
    const Vec2 centre = VisibleRect::center();
    tap(centre + Vec2{95, 121});
    std::vector<const engine::Node*> order;
    drawingOrder(*root, order);
    const auto card =
        std::ranges::find_if(order, [](const engine::Node* node) { return dynamic_cast<const EQTips*>(node); });
    ASSERT_NE(card, order.end());
    // The list holds const nodes, while the reference needs a mutable one. It keeps the card alive
    // past its own close button, for the isOnStage() check below.
    const engine::Ref<engine::Node> tip = const_cast<engine::Node*>(*card);
    shoot("forge_item_card");

    // Every button of the forge, its tabs and close button among them, is drawn before the card.
    const auto onCard = [&tip](const engine::Node* node) {
        // Climbs through the parents, so the card's own buttons, which are drawn after it, are not
        // taken for buttons of the forge.
        for (; node; node = node->parent())
            if (node == tip.get()) return true;
        return false;
    };
    int forgeButtons = 0;
    for (auto node = order.begin(); node != order.end(); ++node) {
        if (!dynamic_cast<const engine::MenuItem*>(*node) || onCard(*node)) continue;
        ++forgeButtons;
        // Both iterators point into the same list, so a smaller one means drawn earlier, that is,
        // underneath.
        EXPECT_LT(node, card) << "a forge button is drawn over the card";
    }
    // Without a minimum the loop would also pass if it had found no button at all.
    EXPECT_GE(forgeButtons, 4) << "three tabs and the close button at least";

    // The same point is tapped twice: with the card open the forge must stay, and once the card is
    // closed the tap must remove it.
    const Vec2 forgeClose = centre + Vec2{440, 285};
    tap(forgeClose);
    EXPECT_EQ(forge->parent(), root) << "the card holds the touch";
    EXPECT_TRUE(tip->isOnStage());
    // The card's own close button; then the forge's close button works again.
    tap(centre + Vec2{230, 269});
    EXPECT_FALSE(tip->isOnStage());
    tap(forgeClose);
    EXPECT_EQ(forge->parent(), nullptr);
    isFreshOver = guideWasOver;
}
}  // namespace
