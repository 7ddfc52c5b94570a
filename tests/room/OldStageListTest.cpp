/*
 * Puts the stage list on a test stage and reads it back from the node tree by type, tag or picture
 * name. How far the player has come is written to the user's fubenMap before open builds the list.
 * Choices go through showContent with a tag, or through a tap on a row, and a frame runs before
 * the result is read. The user, the area and the tables are global, so the fixture sets them up
 * and its destructor clears them.
 */
#include <algorithm>

#include "common/LangText.h"
#include "common/PopArticleSprite.h"
#include "data/Area.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "pve/PveListLayer.h"
#include "socket/Connections.h"
#include "socket/NetworkActivity.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

// Collects a node and all its descendants that are of the given type or derived from it, parents
// before children. The pointers still belong to the tree and are valid as long as their nodes are.
template <typename Found>
std::vector<const Found*> all(const engine::Node& node) {
    std::vector<const Found*> found;
    if (const auto* one = dynamic_cast<const Found*>(&node)) found.push_back(one);
    for (const auto& child : node.children()) {
        for (const Found* deeper : all<Found>(*child)) found.push_back(deeper);
    }
    return found;
}

/// The old stage list, which no screen opens, on the real tables: block 1 holds stages 1 to 10 in rank 1 (bosses 5
/// and 10) and 11 to 20 in rank 2.
class OldStageListScreen : public KitTest {
protected:
    OldStageListScreen() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
        areaRegin = 1;
        // A battle server that refuses: the start must say so and stay.
        AreaMap[areaRegin] =
            Area{.serverId = 1, .addB = "127.0.0.1:" + refusing.portText() + ":" + refusing.portText()};
    }
    // The order matters: transfers stop first, then the scene is replaced and a frame runs, so the
    // list is gone before the tables and the user it reads are taken away.
    ~OldStageListScreen() override {
        NetworkActivity::stopAll();
        stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
        frame();
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
        AreaMap.clear();
        areaRegin = 0;
        user = std::make_unique<User>();
        Room::BATTLE_TYPE = -1;
    }

    PveListLayer* open() {
        PveListLayer* const screen = root->addChild(PveListLayer::create(1));
        frame();
        return screen;
    }
    // The search yields const pointers, but scrolling changes the table, hence the cast. The
    // screen must hold a table, as front() needs an element.
    static engine::TableView& table(const PveListLayer& screen) {
        return *const_cast<engine::TableView*>(all<engine::TableView>(screen).front());
    }
    /// The rows of the list, scrolled to its end: the last one is built, none after it.
    static int rows(const PveListLayer& screen) {
        // The list stays scrolled to its end afterwards, and later steps may rely on that.
        engine::TableView& list = table(screen);
        list.setOffset(list.endOffset());
        // Rows far above the view are not built, so the first loop skips missing ones and the
        // second counts on to the end. With six rows of which 0 and 1 are not built, it goes from
        // 2 to 6 and returns 6.
        int count = 0;
        while (count < 50 && list.cellAt(count) == nullptr) ++count;
        while (list.cellAt(count) != nullptr) ++count;
        return count;
    }
    // A missing label gives an empty text, so a comparison with a real story fails instead of
    // reading through null.
    static std::string story(const PveListLayer& screen) {
        const auto* label = dynamic_cast<const engine::Label*>(screen.childByTag(PveListLayer::kStoryTag));
        return label ? label->text() : std::string();
    }
    static std::vector<std::string> rewards(const PveListLayer& screen) {
        std::vector<std::string> shown;
        for (const engine::Sprite* sprite : all<engine::Sprite>(screen)) {
            // Prize pictures are told from the other sprites by their prefix: item 152 appears as
            // eqs152.png.
            if (sprite->shownPicture().starts_with("eqs")) shown.push_back(sprite->shownPicture());
        }
        return shown;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto* toast : all<PopArticleSprite>(*root)) {
            for (const engine::Label* label : all<engine::Label>(*toast)) texts.push_back(label->text());
        }
        return texts;
    }
    // Rank 1 has the tag kFirstRankTag itself, rank 2 the next one. The chosen rank's tab is the
    // disabled one, so true means that the rank can still be picked. A missing tab also gives
    // false.
    static bool tabEnabled(const PveListLayer& screen, int rank) {
        for (const engine::MenuItem* item : all<engine::MenuItem>(screen)) {
            if (item->tag() == PveListLayer::kFirstRankTag + rank - 1) return item->isEnabled();
        }
        return false;
    }

    // Built with false, it supplies a port where connections are refused.
    loopback::Listener refusing{false};
};

TEST_F(OldStageListScreen, ANewcomerSeesOneStageOnlyItsCoinsAndNoSecondRank) {
    PveListLayer* const screen = open();
    EXPECT_EQ(rows(*screen), 1) << "the first stage not reached is the last row";
    EXPECT_EQ(story(*screen), WorldData::getWorld_fuben(1)->content);
    EXPECT_EQ(rewards(*screen), std::vector<std::string>{"eqs152.png"}) << "an ordinary stage shows its coins alone";
    EXPECT_FALSE(tabEnabled(*screen, 1));

    // The first rank's tag plus 1 is rank 2, and plus 2, further down, is rank 3. Each has its own
    // refusal text.
    screen->showContent(PveListLayer::kFirstRankTag + 1);
    frame();
    EXPECT_EQ(toasts(), std::vector{langText("PVE_ERROR_1")});
    EXPECT_TRUE(tabEnabled(*screen, 2)) << "the locked rank stays unchosen";
    screen->showContent(PveListLayer::kFirstRankTag + 2);
    frame();
    // The toast of the first refusal may still be showing, so this looks for the new text among
    // all of them.
    EXPECT_THAT(toasts(), testing::Contains(langText("PVE_ERROR_2")));
}

TEST_F(OldStageListScreen, AReachedBossOpensTheNextRankAndShowsItsOwnPrizes) {
    // Five stages are reached and the list adds the first one that is not, so 5 + 1 = 6 rows.
    for (int fid = 1; fid <= 5; ++fid) user->fubenMap[fid] = {fid, 1};
    PveListLayer* const screen = open();
    EXPECT_EQ(rows(*screen), 6);

    // The boss's row shows each of its prizes once.
    const engine::Node* const boss = table(*screen).cellAt(4);
    // Rows count from 0, so row 4 is stage 5. A row outside the view may not exist, which would
    // leave nothing to tap.
    ASSERT_NE(boss, nullptr);
    tap(boss->toWorld(boss->size().center()));
    frame();
    EXPECT_EQ(story(*screen), WorldData::getWorld_fuben(5)->content);
    std::vector<std::string> expected;
    for (const DBFuBenReward& reward : WorldData::getWorld_fubenreward(5, user->getSex())) {
        const std::string picture = "eqs" + std::to_string(reward.tid) + ".png";
        // Repeats are dropped while the table's order is kept, because the comparison below is
        // made in order.
        if (std::ranges::find(expected, picture) == expected.end()) expected.push_back(picture);
    }
    // The minimum lets resize do nothing but shorten. Without it, fewer prizes than frames would
    // be padded with empty names.
    expected.resize(std::min<std::size_t>(expected.size(), PveListLayer::kFrames));
    // Without any prize the comparison would hold for a screen that shows none.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rewards(*screen), expected);

    screen->showContent(PveListLayer::kFirstRankTag + 1);
    frame();
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(tabEnabled(*screen, 2));
    EXPECT_TRUE(tabEnabled(*screen, 1));
    // Rank 2 starts at stage 11. Stages 1 to 5 do not count here, so its first stage is the one
    // row.
    EXPECT_EQ(rows(*screen), 1) << "nothing of rank 2 reached yet";
    EXPECT_EQ(story(*screen), WorldData::getWorld_fuben(11)->content);
}

TEST_F(OldStageListScreen, AStartThatCannotConnectSaysSoAndACloseLeaves) {
    PveListLayer* const screen = open();
    screen->showContent(PveListLayer::kStartTag);
    // Allows up to 170 frames of 0.1 s, which is 17 s of frame time, and stops at the first toast.
    for (int tick = 0; tick < 170 && toasts().empty(); ++tick) frame(0.1);
    EXPECT_EQ(toasts(), std::vector{errorText(status::kConnectionFailed)});
    EXPECT_EQ(screen->parent(), root) << "the list stays for another try";
    EXPECT_NE(Room::BATTLE_TYPE, Room::kCampaign);

    screen->showContent(PveListLayer::kCloseTag);
    frame();
    // The list may be destroyed by now, so the search starts at the root and the old pointer is
    // not used.
    EXPECT_TRUE(all<PveListLayer>(*root).empty());
}

}  // namespace
