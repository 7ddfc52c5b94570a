/*
 * Builds real room and campaign screens and compares world rectangles to check that labels,
 * pictures and buttons sit where they belong. A test calls open for a design size and a language,
 * adds the screen to root and steps a frame. It then gathers nodes by type with all and picks out
 * the ones it needs by tag, picture name, font size or text. Language, design size, battle type,
 * user and tables are shared state outside the fixture, so the destructor resets them for
 * whichever test runs next.
 */
#include <algorithm>

#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "login/LoginJumpDirector.h"
#include "pve/PvePointLayer.h"
#include "pve/PveWorldMap.h"
#include "room/RoomBtLayer.h"
#include "room/RoomExits.h"
#include "room/RoomMapLayer.h"
#include "room/SingleRoom.h"
#include "room/militaryrankLayer.h"
#include "tests/common/KitTest.h"

namespace {

constexpr engine::Size kDesigns[] = {{960, 640}, {1136, 640}};
constexpr int kLanguages[] = {Language::kEnglish, Language::kChinese, Language::kVietnamese};

// Edges may overshoot by half a unit, so rounding in the layout does not fail a test. With an
// outer box from 0 to 100, an inner one from -0.5 to 100.5 still counts as inside, while one that
// starts at -0.6 does not.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5F && inner.y >= outer.y - 0.5F &&
           inner.x + inner.width <= outer.x + outer.width + 0.5F &&
           inner.y + inner.height <= outer.y + outer.height + 0.5F;
}

// Walks the tree depth first, the given node included, and lists a parent before its children. The
// dynamic_cast also accepts classes derived from Found. The pointers are borrowed from the tree,
// so they must not be used once the screen has been taken down.
template <typename Found>
std::vector<const Found*> all(const engine::Node& node) {
    std::vector<const Found*> found;
    if (const auto* one = dynamic_cast<const Found*>(&node)) found.push_back(one);
    for (const auto& child : node.children()) {
        for (const Found* deeper : all<Found>(*child)) found.push_back(deeper);
    }
    return found;
}

/// Room and campaign windows in every language at both design sizes, on the real tables.
class RoomLayout : public KitTest {
protected:
    // The tables and the user have to be in place before a test builds its first screen.
    RoomLayout() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
        user->userProperty.nickName = "Bartholomew the Long-Named";
        user->userProperty.level = 12;
        LoginJumpDirector::installRoomExits();
    }
    // An empty scene replaces the tested screen before the tables are closed and the user is
    // swapped, so no layer under test is still on the stage when its data goes away.
    ~RoomLayout() override {
        stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
        frame();
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
        user = std::make_unique<User>();
        // Tests set the battle type directly, and as a static it would otherwise carry over into
        // the next test.
        Room::BATTLE_TYPE = 0;
        RoomExits::lobbyScene = nullptr;
        RoomExits::addRankingTable = nullptr;
        RoomExits::friendPicker = nullptr;
        useLanguage(Language::kEnglish);
        stage_.setDesignSize({1136, 640});
        VisibleRect::reset();
    }

    /// A fresh screen of that size and language, with `root` as its main layer.
    void open(engine::Size design, int language) {
        // Language and design size are set before a test creates its screen, because text and
        // positions are settled while the screen is built. The scene is replaced and root points
        // to a new layer, so nodes kept from an earlier call must not be touched afterwards.
        useLanguage(language);
        stage_.setDesignSize(design);
        VisibleRect::reset();
        root = engine::Layer::create();
        stage_.replaceScene(engine::Scene::create(root));
        frame();
    }
};

TEST_F(RoomLayout, EverySkillsTextStaysOnItsRow) {
    for (const engine::Size design : kDesigns) {
        for (const int language : kLanguages) {
            SCOPED_TRACE(testing::Message() << design.width << " " << Language::code(language));
            open(design, language);
            RoomSkillLayer* picker = root->addChild(RoomSkillLayer::create());
            picker->initWithLoc(1);
            frame();
            std::vector<engine::Rect> rows;
            for (const engine::MenuItem* row : all<engine::MenuItem>(*picker)) {
                // The five skill rows carry the tags 0 to 4; menu items with other tags are passed
                // over.
                if (row->tag() >= 0 && row->tag() < 5) rows.push_back(row->worldBounds());
            }
            // A failed ASSERT leaves the whole test, so the remaining sizes and languages are not
            // tried, whereas a failed EXPECT is recorded and the loops go on.
            ASSERT_EQ(rows.size(), 5U);
            int texts = 0;
            for (const engine::Label* label : all<engine::Label>(*picker)) {
                // A label with a box keeps its text inside the box.
                const engine::Rect ink = label->worldBounds();
                const bool onARow =
                    std::ranges::any_of(rows, [&](const engine::Rect& row) { return inside(ink, row); });
                EXPECT_TRUE(onARow) << label->text();
                // Every label in the picker is counted, so a sixth text fails the test even if it
                // lies neatly on a row.
                ++texts;
            }
            // Without this count a picker that shows no text at all would pass, because the loop
            // above would have nothing to check.
            EXPECT_EQ(texts, 5);
        }
    }
}

TEST_F(RoomLayout, TheEncountersVitalityLinesStandBetweenTheNamePlateAndTheFramesFoot) {
    for (const engine::Size design : kDesigns) {
        for (const int language : kLanguages) {
            SCOPED_TRACE(testing::Message() << design.width << " " << Language::code(language));
            open(design, language);
            // The type is set before SingleRoom::create, so that the room is built as an encounter
            // room.
            Room::BATTLE_TYPE = Room::kEncounter;
            SingleRoom* room = root->addChild(SingleRoom::create());
            frame();
            const engine::Sprite* frameOf = nullptr;
            for (const engine::Sprite* sprite : all<engine::Sprite>(*room)) {
                // If several sprites show this picture, the last one in tree order is kept.
                if (sprite->shownPicture() == "room_single_bg2.png") frameOf = sprite;
            }
            ASSERT_NE(frameOf, nullptr);
            const engine::Rect panel = frameOf->worldBounds();
            // The frame's gold edge is 26 px wide, and the name plate lies 110 to 160 px above its foot.
            const float foot = panel.y + 12;
            // 470 - 410 leaves 60, so the lines have the 48 units between panel.y + 12 and panel.y
            // + 60. For a panel at y 100 that is the band from 112 to 160.
            const float plate = panel.y + 470 - 410;
            int lines = 0;
            for (const engine::Label* label : all<engine::Label>(*room)) {
                // Just the translated beginning is compared, so the rest of the label may vary.
                // langText answers in the current language, which is why it has to be asked after
                // open.
                if (!label->text().starts_with(langText("T_ROOM_COST_VIM")) &&
                    !label->text().starts_with(langText("T_ROOM_VIM"))) {
                    continue;
                }
                const engine::Rect ink = label->worldBounds();
                EXPECT_GE(ink.y, foot) << label->text();
                EXPECT_LE(ink.y + ink.height, plate) << label->text();
                ++lines;
            }
            // Both lines must have been found, since a label that matches neither beginning is
            // skipped without a failure.
            EXPECT_EQ(lines, 2);
            // The room is removed and a frame is stepped before the next pass switches language
            // and size, so the old room does not live through the change.
            root->removeAllChildren();
            frame();
        }
    }
}

// Runs in Vietnamese at both design sizes. The right edge of the prize panel is worked out from
// the card's picture, and the prizes are measured against it.
TEST_F(RoomLayout, AStagesPrizesStayInsideItsCard) {
    for (const engine::Size design : kDesigns) {
        SCOPED_TRACE(design.width);
        open(design, Language::kVietnamese);
        PvePointLayer* card = root->addChild(PvePointLayer::create(1));
        frame();
        const engine::Sprite* back = nullptr;
        for (const engine::Sprite* sprite : all<engine::Sprite>(*card)) {
            if (sprite->shownPicture() == "pve_point_bg.png") back = sprite;
        }
        ASSERT_NE(back, nullptr);
        // The prize panel's edge on the card's picture is 12 px inside the card's right edge.
        const engine::Rect box = back->worldBounds();
        // A card at x 300 with a width of 400 puts this limit at 688.
        const float panelRight = box.x + box.width - 12;
        const engine::Node* prizes = card->childByTag<engine::Node>(PvePointLayer::kRewardsTag);
        ASSERT_NE(prizes, nullptr);
        // An empty prize node would make the loop below pass without measuring anything.
        ASSERT_FALSE(prizes->children().empty());
        for (const auto& prize : prizes->children()) {
            const engine::Rect at = prize->worldBounds();
            // This limit has no tolerance, unlike the screen check below, which allows half a unit
            // through inside.
            EXPECT_LE(at.x + at.width, panelRight);
            EXPECT_TRUE(inside(at, {0, 0, design.width, design.height})) << "on the screen";
        }
    }
}

// Checks two things for each line of size 28: its natural width fits its box, so it is not shrunk,
// and the box lies within one of the two cards.
TEST_F(RoomLayout, TheMilitaryRanksLinesKeepTheirSizeInsideTheirCards) {
    for (const int language : kLanguages) {
        SCOPED_TRACE(Language::code(language));
        open({960, 640}, language);
        militaryrankLayer* panel = root->addChild(militaryrankLayer::create());
        frame();
        std::vector<engine::Rect> cards;
        for (const engine::Sprite* sprite : all<engine::Sprite>(*panel)) {
            if (sprite->shownPicture() == "militaryrank_k.png") cards.push_back(sprite->worldBounds());
        }
        ASSERT_EQ(cards.size(), 2U);
        int lines = 0;
        for (const engine::Label* label : all<engine::Label>(*panel)) {
            // Labels of other sizes are left out of both the measuring and the count.
            if (label->fontSize() != 28) continue;
            // Drawn whole at its size: a line that must shrink to its box reads smaller than its neighbours.
            EXPECT_LE(engine::textWidth(label->text(), 28), label->width()) << label->text();
            const engine::Rect box = label->worldBounds();
            EXPECT_TRUE(std::ranges::any_of(cards, [&](const engine::Rect& card) { return inside(box, card); }))
                << label->text();
            ++lines;
        }
        // The total also catches a line whose font size has changed, because the filter above
        // would pass over it silently.
        EXPECT_EQ(lines, 12);
    }
}

// Sorts the picker's sprites into cells and map pictures by file name, then requires every label
// to lie inside some cell and to overlap no picture.
TEST_F(RoomLayout, EveryMapsNameStandsBesideItsPicture) {
    for (const int language : kLanguages) {
        SCOPED_TRACE(Language::code(language));
        open({960, 640}, language);
        RoomMapLayer* picker = root->addChild(RoomMapLayer::create());
        frame();
        std::vector<engine::Rect> cells;
        std::vector<engine::Rect> pictures;
        for (const engine::Sprite* sprite : all<engine::Sprite>(*picker)) {
            const std::string picture = sprite->shownPicture();
            // The cell background shares the "room_map" beginning with the map pictures, so it has
            // to be tested first. The other two names are excluded for the same reason; a file
            // such as room_map12.png ends up among the pictures.
            if (picture == "room_map_bg.png") {
                cells.push_back(sprite->worldBounds());
            } else if (picture.starts_with("room_map") && picture != "room_map_bg2.png" &&
                       picture != "room_map_x.png") {
                pictures.push_back(sprite->worldBounds());
            }
        }
        ASSERT_GE(cells.size(), 3U);
        int names = 0;
        for (const engine::Label* label : all<engine::Label>(*picker)) {
            const engine::Rect box = label->worldBounds();
            EXPECT_TRUE(std::ranges::any_of(cells, [&](const engine::Rect& cell) { return inside(box, cell); }))
                << label->text();
            // A name is compared with the pictures of all cells, so it may not reach into a
            // neighbouring cell's picture either.
            EXPECT_TRUE(std::ranges::none_of(pictures, [&](const engine::Rect& at) { return box.intersects(at); }))
                << label->text();
            ++names;
        }
        // One name for each cell: a missing name or an extra label breaks the equality.
        EXPECT_EQ(names, static_cast<int>(cells.size()));
    }
}

TEST_F(RoomLayout, TheWorldMapsTitleIsInThePlayersLanguage) {
    const std::pair<int, std::string> cases[] = {{Language::kEnglish, "Pumpkin Valley"},
                                                 {Language::kChinese, "南瓜谷"},
                                                 {Language::kVietnamese, "Thung Lũng Bí Ngô"}};
    for (const auto& [language, title] : cases) {
        SCOPED_TRACE(Language::code(language));
        open({1136, 640}, language);
        PveWorldMap* map = root->addChild(PveWorldMap::create());
        frame();
        std::vector<std::string> texts;
        // Every text on the map is collected, because the title is recognised by its wording
        // alone. One label must equal it completely, and other labels may stand beside it.
        for (const engine::Label* label : all<engine::Label>(*map)) texts.push_back(label->text());
        EXPECT_THAT(texts, testing::Contains(title));
    }
}

TEST_F(RoomLayout, TheContestRoomsStreakHeadingKeepsClearOfTheBattleButton) {
    for (const engine::Size design : kDesigns) {
        for (const int language : kLanguages) {
            SCOPED_TRACE(testing::Message() << design.width << " " << Language::code(language));
            open(design, language);
            Room::BATTLE_TYPE = Room::kContest;
            SingleRoom* room = root->addChild(SingleRoom::create());
            frame();
            // The cast makes the name end in 960 or 1136; std::to_string on the float itself would
            // add six decimals.
            shoot(std::string("contest_room_") + Language::code(language) + "_" +
                  std::to_string(static_cast<int>(design.width)));
            const engine::Label* heading = nullptr;
            for (const engine::Label* label : all<engine::Label>(*room)) {
                // The whole text must match here, so a label that merely begins with the heading
                // is not taken for it.
                if (label->text() == langText("T_ROOM_MY_WIN_STREAK")) heading = label;
            }
            ASSERT_NE(heading, nullptr);
            // Shrunk only as far as its room needs: a long heading still reads at the size of its neighbours.
            EXPECT_GE(heading->worldBounds().width, std::min(engine::textWidth(heading->text(), 44), 280.0F));
            int buttons = 0;
            for (const engine::Sprite* sprite : all<engine::Sprite>(*room)) {
                // The picture is matched by its beginning, so any name that starts this way counts
                // as the battle button.
                if (!sprite->shownPicture().starts_with("roombattle_1")) continue;
                EXPECT_FALSE(heading->worldBounds().intersects(sprite->worldBounds()));
                ++buttons;
            }
            // Exactly one button must have been compared; with none the overlap check would never
            // have run.
            EXPECT_EQ(buttons, 1);
            root->removeAllChildren();
            frame();
        }
    }
}

}  // namespace
