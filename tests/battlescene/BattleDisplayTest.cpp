/*
 * Runs the battle's display in a real BattleScene and checks what a player would see and touch:
 * panels, bars, status icons, edge markers, banners, buttons, the result board and the way out.
 * The fixture's open() starts a battle by feeding server messages through the network queue, and
 * closeBattle() takes it down and restores the static state the tests change. Between the two,
 * battle and ui point into the running scene. Tests move time on with run() or frame(), since
 * bars, timers and banners change only as frames pass. Some tests also save pictures for the eye.
 */
#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "battle/BattleUILayer.h"
#include "battle/DestroyMap.h"
#include "battle/GameOverLayer.h"
#include "battle/Round.h"
#include "common/GameHelp.h"
#include "common/LangText.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "socket/Connections.h"
#include "tests/common/KitTest.h"

namespace {

constexpr int kOwnUid = 100;
// The sign tells the sides' kinds apart here: players have positive uids and the computers
// negative ones.
constexpr int kFriend = 101;
constexpr int kFoe = -1011;
constexpr int kSecondFoe = -1012;

/// A battle of two allies against computers, started as the battle server would, on a screen of either design size.
class BattleDisplayTest : public KitTest {
protected:
    // Brings a battle to the point where all combatants stand and no one has the turn yet. It may
    // be called again within a test, but only after closeBattle().
    void open(int kind, engine::Size design, bool secondFoe = false) {
        stage_.setDesignSize(design);
        // Reset after each change of design size, since the screen corners that the layout and the
        // expected positions use must follow it.
        VisibleRect::reset();
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(kOwnUid);
        Room::BATTLE_TYPE = kind;
        Room::MAP_ID = 1;
        // Messages left over from an earlier battle would otherwise reach the new scene.
        battleNetter.queue().clear();
        stage_.replaceScene(BattleScene::scene());
        frame();
        battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
        Json::Value rows(Json::arrayValue);
        rows.append(row(kOwnUid, 1, 420, "Ada", 12));
        rows.append(row(kFriend, 1, 560, "Bartholomew the Long-Named", 7));
        rows.append(row(kFoe, 2, 760, "Pumpkin", 3));
        if (secondFoe) rows.append(row(kSecondFoe, 2, 900, "Turnip", 25));
        // The start message creates the combatants from the rows, and the loaded message may only
        // follow once the scene has had time to work on it.
        receive(message::kStartGame, json::object({{"data", json::object({{"mapId", 1}})}, {"rows", rows}}));
        run(1.5);
        receive(message::kLoaded, json::object({{"data", json::object()}}));
        run(1.0);
        // Stays null when the scene is not a BattleScene, which is why each test checks ui before
        // using it.
        ui = battle ? battle->display() : nullptr;
    }
    // Tests that loop over sizes or languages have already closed their battle, so closeBattle()
    // must stand being run twice.
    ~BattleDisplayTest() override { closeBattle(); }

    // An empty scene replaces the battle first, and two frames let that swap happen before the
    // database closes. The pointers are cleared because they would dangle, and the chosen skills
    // because they are static and would leak into the next test.
    void closeBattle() {
        stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
        frame();
        frame();
        SQLite3DB::getSQLite3DB()->closeDB();
        stage_.setDesignSize({1136, 640});
        VisibleRect::reset();
        battle = nullptr;
        ui = nullptr;
        Room::SKILL_1 = Room::SKILL_2 = Room::SKILL_3 = Room::kNoSkill;
    }

    /// The round message that gives the player the turn.
    void giveTurn(int round) {
        // "fo" names whose turn it is, and "to" is false only in the first round. The empty rows
        // leave the turn list without entries.
        receive(message::kRoundStart,
                json::object({{"data", json::object({{"fo", kOwnUid}, {"r", round}, {"to", round > 1}})},
                              {"rows", Json::Value(Json::arrayValue)}}));
        run(1.0);
    }

    void touch(engine::Vec2 at) {
        // Press and release each get a frame of their own, so the display can react to the press
        // before the finger lifts.
        stage_.touchBegan(1, at);
        frame();
        stage_.touchEnded(1, at);
        frame();
    }

    // Takes the value by copy because it adds the "msg" field. The text goes in through the queue,
    // so parsing and dispatch are tested along with the display.
    void receive(message::Code code, Json::Value root) {
        root["msg"] = 1;
        battleNetter.queue().protocal_content_received(Frame{code, json::write(root)});
    }

    // Flag 1 is the player's side and 2 the computers'. Only the own row has "ho" set, and only
    // the friend has sex 2.
    static Json::Value row(int uid, int flag, int x, const char* name, int level) {
        return json::object({{"uid", uid},
                             {"hp", 1000},
                             {"x", x},
                             {"y", 560},
                             {"flag", flag},
                             {"ho", uid == kOwnUid ? 1 : 0},
                             {"z", flag == 2},
                             {"wi", 1},
                             {"sex", uid == kFriend ? 2 : 1},
                             {"nn", name},
                             {"sk1", 1},
                             {"l", level}});
    }

    static engine::Vec2 centre(const engine::Node& node) {
        // Converted through the node's own transform, so the point is right whatever its parents'
        // position and scale.
        return node.toWorld({node.size().width / 2, node.size().height / 2});
    }

    /// Puts the combatant at a point of the screen.
    void placeOnScreen(int uid, engine::Vec2 at) {
        BattleUserSprite* sprite = battleUserMap.at(uid);
        // Combatants live in a parent that may be scrolled and scaled, so a screen point has to be
        // converted into that parent's coordinates first.
        sprite->setPosition(sprite->parent()->toLocal(at));
    }

    BattleScene* battle = nullptr;
    BattleUILayer* ui = nullptr;
};

TEST_F(BattleDisplayTest, PanelsStandByTheirSideAndBarsFollowLife) {
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    const engine::Vec2 top = VisibleRect::top();
    const struct {
        int uid;
        engine::Vec2 at;
        std::string bar;
    } panels[] = {{kOwnUid, {top.x - 146, top.y - 60}, "b_ui_redblood.png"},
                  {kFriend, {top.x - 146, top.y - 125}, "b_ui_redblood.png"},
                  {kFoe, {top.x + 146, top.y - 60}, "b_ui_blueblood.png"}};
    // Own side stands 146 left of the middle with the red bar, the foe 146 right with the blue
    // one; a second member of a side goes 65 lower.
    for (const auto& expected : panels) {
        SCOPED_TRACE(expected.uid);
        ASSERT_NE(ui->panel(expected.uid), nullptr);
        EXPECT_EQ(ui->panel(expected.uid)->position(), expected.at);
        ASSERT_NE(ui->lifeBar(expected.uid), nullptr);
        EXPECT_EQ(ui->lifeBar(expected.uid)->shownPicture(), expected.bar);
    }
    EXPECT_EQ(ui->hearts(true) + ui->hearts(false), 0U) << "a kind without a room has no hearts";

    // life, limit -> shown width; the bar's left end stays at 80.
    const struct {
        // 92 is the full width and fractions are cut: 333 of 1000 gives 30.6, shown as 30. Life
        // below zero or over the limit is clamped, and a limit of zero gives an empty bar instead
        // of a division.
        int life, limit;
        float width;
    } lives[] = {{1000, 1000, 92}, {500, 1000, 46},  {333, 1000, 30}, {0, 1000, 0},
                 {-40, 1000, 0},   {1200, 1000, 92}, {5, 0, 0}};
    for (const auto& life : lives) {
        SCOPED_TRACE(life.life);
        ui->updateBloodBar(kFoe, life.life, life.limit);
        engine::Sprite* bar = ui->lifeBar(kFoe);
        EXPECT_EQ(bar->part().width, life.width);
        EXPECT_EQ(bar->part().height, 10);
        // The position is the middle of the shown part, so it moves as the bar shrinks: a width of
        // 46 puts it at 23 + 80 = 103.
        EXPECT_EQ(bar->position().x, static_cast<float>(static_cast<int>(life.width) / 2) + 80);
        EXPECT_EQ(bar->position().y, 14);
    }

    // A hurt from the server reaches the panel through the combatant.
    battleUserMap.at(kFriend)->updateUserHurt(750, 250, 0, 1, 1);
    // Of the two numbers passed, 750 is the hurt and 250 the life left: 250 of 1000 times 92 is
    // 23.
    EXPECT_EQ(ui->lifeBar(kFriend)->part().width, 23);
}

TEST_F(BattleDisplayTest, RoomKindsShowTwoHeartsASideAndADeathTakesOne) {
    open(Room::kTeamRoom, {1136, 640});
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->hearts(true), 2U);
    ASSERT_EQ(ui->hearts(false), 2U);
    // The argument picks the side in the same way as hearts() does, so only that side's count may
    // change.
    ui->updateLifeBar(true);
    EXPECT_EQ(ui->hearts(true), 1U);
    EXPECT_EQ(ui->hearts(false), 2U);
    ui->updateLifeBar(true);
    ui->updateLifeBar(true);
    EXPECT_EQ(ui->hearts(true), 0U) << "a side without hearts stays without";
}

TEST_F(BattleDisplayTest, StatusIconsLineUpInThePanelAndAMissingPictureShowsNone) {
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    ui->addNirvanaEffect(1, kFoe);
    ui->addNirvanaEffect(5, kFoe);
    // Adding a status twice must not take a second place: icon 5 stands 28 after the first one, at
    // 41, and there it stays.
    ui->addNirvanaEffect(1, kFoe);
    ui->addNirvanaEffect(987, kFoe);
    ASSERT_NE(ui->statusIcon(kFoe, 1), nullptr);
    ASSERT_NE(ui->statusIcon(kFoe, 5), nullptr);
    EXPECT_EQ(ui->statusIcon(kFoe, 987), nullptr);
    EXPECT_EQ(ui->statusIcon(kFoe, 1)->position(), engine::Vec2(13, -13));
    EXPECT_EQ(ui->statusIcon(kFoe, 5)->position(), engine::Vec2(41, -13));
    EXPECT_EQ(ui->statusIcon(kFoe, 5)->parent(), ui->panel(kFoe));

    ui->removeNirvanaEffect(1, kFoe);
    EXPECT_EQ(ui->statusIcon(kFoe, 1), nullptr);
    EXPECT_EQ(ui->statusIcon(kFoe, 5)->position(), engine::Vec2(41, -13)) << "the others stay where they are";
    ui->removeAllNirvanaEffect(kFoe);
    EXPECT_EQ(ui->statusIcon(kFoe, 5), nullptr);

    // The tip is the player's own, and shows even without an icon.
    ui->showNirvanaEffectTips(987, kFoe);
    // 668 is the tag of the tip. A foe's status brings none up.
    EXPECT_EQ(ui->childByTag<engine::Node>(668), nullptr);
    ui->showNirvanaEffectTips(987, kOwnUid);
    EXPECT_NE(ui->childByTag<engine::Node>(668), nullptr);
    // Asked for while the first tip is still on the screen; after four seconds neither may be
    // left.
    ui->showNirvanaEffectTips(2, kOwnUid);
    run(4.0);
    EXPECT_EQ(ui->childByTag<engine::Node>(668), nullptr) << "the tip goes by itself";
}

TEST_F(BattleDisplayTest, MarkersPointFromTheScreenEdgeAtCombatantsOutOfView) {
    for (const engine::Size design : {engine::Size{960, 640}, engine::Size{1136, 640}}) {
        SCOPED_TRACE(design.width);
        open(Room::kMelee, design);
        ASSERT_NE(ui, nullptr);
        const float w = design.width;
        const float h = design.height;
        // Each case is a screen point for the foe, whether its marker shows, where, and the
        // arrow's rotation. Markers keep 20 from the sides, and their height is held between 80
        // and h - 10. Past a corner the side decides the arrow: (-300, h + 200) turns it by 90 as
        // any point on the left does, not by 180 as a point above would.
        const struct {
            engine::Vec2 at;
            bool shown;
            engine::Vec2 marker;
            float arrow;
        } cases[] = {
            {{-300, h + 200}, true, {20, h - 10}, 90},
            {{-300, 300}, true, {20, 300}, 90},
            {{-300, -50}, true, {20, 80}, 90},
            {{w + 40, h + 5}, true, {w - 20, h - 10}, -90},
            {{w + 40, -5}, true, {w - 20, 80}, -90},
            {{w + 40, 222}, true, {w - 20, 222}, -90},
            {{400, h + 90}, true, {400, h - 10}, 180},
            {{400, -90}, true, {400, 80}, 0},
            {{400, 300}, false, {}, 0},
        };
        for (const auto& test : cases) {
            SCOPED_TRACE(test.at.x);
            SCOPED_TRACE(test.at.y);
            placeOnScreen(kFoe, test.at);
            // Called directly after the placing, with no frame between, so nothing can move the
            // foe or the map first.
            ui->checkRolePosition();
            engine::Node* marker = ui->marker(kFoe);
            ASSERT_NE(marker, nullptr);
            ASSERT_EQ(marker->isVisible(), test.shown);
            if (!test.shown) continue;
            EXPECT_NEAR(marker->position().x, test.marker.x, 0.01);
            EXPECT_NEAR(marker->position().y, test.marker.y, 0.01);
            EXPECT_EQ(marker->childByTag<engine::Node>(100)->rotation(), test.arrow);
        }
        // The next pass opens a battle at another design size, which needs the old one gone.
        closeBattle();
    }
}

TEST_F(BattleDisplayTest, TheTurnListFillsRowsInTheTopRightCorner) {
    open(Room::kMelee, {960, 640});
    ASSERT_NE(ui, nullptr);
    engine::Node* list = ui->turnList();
    ASSERT_NE(list, nullptr);
    // A node's position is its middle, so half its size away from the corner puts the list flush
    // with both edges.
    EXPECT_EQ(list->position(), engine::Vec2(960 - list->width() / 2, 640 - list->height() / 2));
    Json::Value rows(Json::arrayValue);
    // 5555 belongs to no combatant in this battle.
    for (const int uid : {kFoe, 5555, kOwnUid}) rows.append(json::object({{"u", uid}, {"cd", uid == kFoe ? 40 : 95}}));
    ui->updateCdList(rows);
    std::vector<std::string> texts;
    std::vector<float> rowsAt;
    for (const auto& child : list->children()) {
        // Each entry is a coloured picture followed by two labels, the name and the count; only
        // the picture's height is noted, once a row.
        if (!child->shownPicture().empty()) {
            texts.push_back(child->shownPicture());
            rowsAt.push_back(child->position().y);
        } else {
            texts.push_back(child->shownText());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"cd_blue.png", "Pumpkin", "40", "cd_red.png", "Ada", "95"}))
        << "a row naming nobody is left out";
    // Rows are 26 apart, and the entry that was left out leaves no gap between them.
    EXPECT_EQ(rowsAt, (std::vector<float>{100, 74}));
}

TEST_F(BattleDisplayTest, TheVitalityAndEnergyBarsMoveToTheirShare) {
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    // Logged in at noon on 1 March 2014: VIP time left counts 230 as a full bar, an expired VIP 200.
    engine::setWallClock([] { return std::time_t{1393675200}; });
    user->setLoginTime();
    user->today = "20140301120000";
    const struct {
        int vitality;
        int vipDate;
        float percent;
    } cases[] = {{100, 0, 50}, {115, 2014030812, 50}, {115, 2014020112, 57.5F}, {300, 0, 99.99F}, {0, 0, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.vitality);
        user->setVipDate(test.vipDate);
        ui->updateVitBar(test.vitality);
        // The bar moves to its new share over time, so it is read only after a moment.
        run(0.2);
        EXPECT_NEAR(ui->vitalityBar()->percentage(), test.percent, 0.01);
    }
    // The clock is global and has to run normally again for whatever comes after.
    engine::setWallClock(nullptr);
    // The ring is full at 800, so 400 is half of it. Anything above is held at 799 of 800, which
    // is 99.875 percent.
    ui->updatePow(400);
    run(0.2);
    EXPECT_NEAR(ui->energyBar()->percentage(), 50, 0.01);
    ui->updatePow(900);
    run(0.2);
    EXPECT_NEAR(ui->energyBar()->percentage(), 99.875, 0.01) << "never quite full";
}

TEST_F(BattleDisplayTest, ABusyBattleAtBothDesignSizes) {
    for (const engine::Size design : {engine::Size{960, 640}, engine::Size{1136, 640}}) {
        // Set again on each pass, since closeBattle() clears the skills, and before open(), so
        // that they are there when the display is built.
        Room::SKILL_1 = 3;
        Room::SKILL_2 = 1;
        Room::SKILL_3 = 0;
        open(Room::kTeamRoom, design, true);
        ASSERT_NE(ui, nullptr);
        Json::Value rows(Json::arrayValue);
        for (const int uid : {kOwnUid, kFoe, kFriend, kSecondFoe}) rows.append(json::object({{"u", uid}, {"cd", 30}}));
        receive(message::kRoundStart,
                json::object({{"data", json::object({{"fo", kOwnUid}, {"r", 1}, {"to", false}})}, {"rows", rows}}));
        run(0.5);
        ui->updateBloodBar(kFriend, 420, 1000);
        ui->updateBloodBar(kFoe, 130, 1000);
        ui->addNirvanaEffect(1, kFoe);
        ui->addNirvanaEffect(4, kFoe);
        ui->addNirvanaEffect(3, kOwnUid);
        ui->updateLifeBar(false);
        ui->updateVitBar(140);
        // 200 beyond the right edge, so the second foe's marker has to appear.
        placeOnScreen(kSecondFoe, {design.width + 200, 300});
        ui->showNirvanaEffectTips(3, kOwnUid);
        run(2.6);
        ui->updatePow(560);
        run(0.2);
        EXPECT_TRUE(ui->marker(kSecondFoe)->isVisible());
        // Four combatants with three nodes each: picture, name and count.
        EXPECT_EQ(ui->turnList()->children().size(), 12U);
        shoot("battle_display_" + std::to_string(static_cast<int>(design.width)));
        closeBattle();
    }
}

/// The label among the node's own children whose text starts with `prefix`.
const engine::Label* labelStarting(const engine::Node& node, const std::string& prefix) {
    // Looks only at direct children and returns the first match, or null. The label stays owned by
    // the node.
    for (const auto& child : node.children()) {
        const auto* label = dynamic_cast<const engine::Label*>(child.get());
        if (label && label->text().starts_with(prefix)) return label;
    }
    return nullptr;
}

TEST_F(BattleDisplayTest, ALongNameIsCutSoThatNeighboursNamesStayApart) {
    open(Room::kMelee, {1136, 640}, true);
    ASSERT_NE(ui, nullptr);
    // The long name stands 140 map pixels from each neighbour.
    std::vector<engine::Rect> heads;
    // Three letters are enough to find each name and short enough to survive the cutting of the
    // long one.
    for (const int uid : {kOwnUid, kFriend, kFoe}) {
        const engine::Label* head =
            labelStarting(*battleUserMap.at(uid), battleUserMap.at(uid)->record().nickName.substr(0, 3));
        ASSERT_NE(head, nullptr) << uid;
        heads.push_back(head->worldBounds());
    }
    const engine::Label* cut = labelStarting(*battleUserMap.at(kFriend), "Barth");
    // Checked along with the dots below, so that a cut which merely added dots to the whole name
    // would need more than this to pass unseen.
    EXPECT_NE(cut->text(), "Bartholomew the Long-Named");
    EXPECT_TRUE(cut->text().ends_with("...")) << cut->text();
    // The heads are in the order of the uids above, so the long name is compared with its
    // neighbour on either side.
    EXPECT_FALSE(heads[0].intersects(heads[1])) << "Ada and the long name";
    EXPECT_FALSE(heads[1].intersects(heads[2])) << "the long name and Pumpkin";
    EXPECT_EQ(labelStarting(*battleUserMap.at(kFoe), "Pumpkin")->text(), "Pumpkin") << "a short name stays whole";

    // Its marker at the screen's edge says no more than the head does.
    const engine::Label* marker = labelStarting(*ui->marker(kFriend), "Barth");
    ASSERT_NE(marker, nullptr);
    // Both places must show the same cut text, not each its own version.
    EXPECT_EQ(marker->text(), cut->text());
}

TEST_F(BattleDisplayTest, TheResultBoardsTextsStayApartAndOnTheScreenInEveryLanguage) {
    for (const engine::Size design : {engine::Size{960, 640}, engine::Size{1136, 640}}) {
        for (const int language : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
            SCOPED_TRACE(testing::Message() << design.width << " " << Language::code(language));
            // Chosen before the battle opens, so the display builds its texts in that language.
            useLanguage(language);
            open(Room::kMelee, design, true);
            ASSERT_NE(ui, nullptr);
            Json::Value rows(Json::arrayValue);
            for (const int uid : {kOwnUid, kFriend, kFoe, kSecondFoe}) {
                // One player with VIP and three without, so the board is laid out with both kinds
                // of row.
                rows.append(json::object({{"uid", uid},
                                          {"ap", 1234},
                                          {"cp", 67},
                                          {"exp", 52},
                                          {"k", 1},
                                          {"s1", 120},
                                          {"s2", 10},
                                          {"vip", uid == kFriend ? 5 : 0}}));
            }
            receive(message::kGameOver,
                    json::object(
                        {{"data", json::object({{"win", 1}, {"b", 1}, {"r1", 152}, {"n1", 300}})}, {"rows", rows}}));
            // The win banner stays 3 s, and the board follows half a second later.
            run(5.0);
            const auto* board = ui->childByTag<GameOverLayer>(998);
            ASSERT_NE(board, nullptr);
            shoot(std::string("battle_result_") + Language::code(language) + "_" +
                  std::to_string(static_cast<int>(design.width)));
            std::vector<std::pair<std::string, engine::Rect>> texts;
            for (const auto& child : board->children()) {
                const auto* label = dynamic_cast<const engine::Label*>(child.get());
                if (!label || label->text().empty()) continue;
                const engine::Rect box = label->worldBounds();
                EXPECT_GE(box.x, 0) << label->text();
                EXPECT_LE(box.x + box.width, design.width) << label->text();
                // Neighbouring cells may touch.
                const engine::Rect inner{box.x + 1, box.y + 1, box.width - 2, box.height - 2};
                // Each label is compared with all those before it, so each pair is checked once.
                // The box is shrunk by one pixel a side, so cells that share an edge do not count
                // as overlapping.
                for (const auto& [other, at] : texts) {
                    EXPECT_FALSE(inner.intersects(at)) << label->text() << " over " << other;
                }
                texts.emplace_back(label->text(), box);
            }
            // At least six texts for each of the four players; without this an empty board would
            // pass the checks above.
            EXPECT_GE(texts.size(), 6U * 4);
            closeBattle();
        }
    }
    // The language is global, so the tests that follow need English back.
    useLanguage(Language::kEnglish);
}

TEST_F(BattleDisplayTest, LocksHoldTheControlsAndTheTurnTimesOutAfterSeventeenSeconds) {
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Round::ROUND_FLAG, Round::kLocked) << "the panels lock the controls until a turn begins";
    EXPECT_FALSE(ui->weaponButton(1)->isEnabled());
    EXPECT_FALSE(ui->flyButton()->isEnabled());
    EXPECT_EQ(ui->arrow(1)->color(), engine::Color(100, 100, 100));

    giveTurn(1);
    ASSERT_EQ(Round::ROUND_FLAG, Round::kUnlocked);
    EXPECT_TRUE(ui->weaponButton(1)->isEnabled());
    EXPECT_TRUE(ui->flyButton()->isEnabled());
    EXPECT_EQ(ui->arrow(2)->color(), engine::Color(255, 255, 255));
    // Remembered to show that the countdown goes on through a repeated unlock: two seconds later
    // it must be two lower, not back at its start.
    const int rest = Round::ROUND_REST_TIME;
    run(2.0);
    ui->unLockUi();
    EXPECT_EQ(Round::ROUND_REST_TIME, rest - 2) << "a second unlock does not restart the timer";

    touch(centre(*ui->flyButton()));
    // 999 is the pid that the fly button selects. Fly and the weapons exclude each other, so each
    // touch has to clear the button selected before it.
    EXPECT_EQ(ui->pao_id(), 999);
    EXPECT_TRUE(ui->flyButton()->isSelected());
    EXPECT_FALSE(ui->weaponButton(1)->isSelected());
    touch(centre(*ui->weaponButton(2)));
    EXPECT_EQ(ui->pao_id(), ui->weaponButton(2)->tag());
    EXPECT_FALSE(ui->flyButton()->isSelected());
    touch(centre(*ui->weaponButton(1)));
    EXPECT_EQ(ui->pao_id(), ui->weaponButton(1)->tag());
    EXPECT_TRUE(ui->weaponButton(1)->isSelected());
    EXPECT_FALSE(ui->weaponButton(2)->isSelected());

    // About 3 s have gone since the turn began: it ends 17 s after it began, not sooner.
    run(13.7);
    // One second inside giveTurn(), two before the second unlock and 13.7 here make 16.7, plus the
    // few frames of the touches: just short of 17.
    EXPECT_EQ(Round::ROUND_FLAG, Round::kUnlocked);
    EXPECT_EQ(Round::ROUND_REST_TIME, 0) << "the last picture shows";
    // Carries the turn past its 17 seconds, and only now may the controls lock.
    run(1.0);
    EXPECT_EQ(Round::ROUND_FLAG, Round::kLocked) << "timed out";
}

TEST_F(BattleDisplayTest, TheSpecialShotNeedsAFullRingAndSkillsCountTheirUses) {
    Room::SKILL_1 = 3;
    Room::SKILL_2 = 1;
    Room::SKILL_3 = 4;
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    const engine::Vec2 bottom = VisibleRect::bottom();
    // The slots follow the order of SKILL_1 to SKILL_3, not the skill numbers, and stand 79 apart.
    const struct {
        int skill;
        float x;
    } slots[] = {{3, 275}, {1, 354}, {4, 433}};
    for (const auto& slot : slots) {
        ASSERT_NE(ui->skillButton(slot.skill), nullptr);
        EXPECT_EQ(ui->skillButton(slot.skill)->position(), engine::Vec2(bottom.x + slot.x, bottom.y + 66));
    }
    EXPECT_EQ(ui->skillButton(0), nullptr) << "an empty slot has no button";
    giveTurn(1);
    BattleUserSprite* me = battleUserMap.at(kOwnUid);

    ASSERT_NE(ui->weaponButton(3), nullptr);
    EXPECT_EQ(ui->weaponButton(3)->opacity(), 255) << "the special shot's button shows inside the ring";
    // One short of a full ring: the special shot must refuse.
    me->updateUserPow(799);
    ui->useBullte3();
    EXPECT_FALSE(ui->is_nirvana());
    me->updateUserPow(800);
    // The touch goes to the middle of the button, with the ring exactly full. Choosing the special
    // shot spends the energy at once and closes the other weapons and the skills for this turn.
    touch(centre(*ui->weaponButton(3)));
    EXPECT_TRUE(ui->is_nirvana());
    EXPECT_EQ(me->getUserEnergy(), 0) << "the ring empties";
    EXPECT_FALSE(ui->weaponButton(1)->isEnabled());
    EXPECT_FALSE(ui->skillButton(3)->isEnabled());

    // The double shot has two uses: one a turn.
    ui->lockUi();
    // Locking ends the turn by hand, and the next round message opens the controls again with the
    // turn's choices cleared.
    giveTurn(2);
    ASSERT_TRUE(ui->skillButton(3)->isEnabled());
    ui->useSkill(*ui->skillButton(3));
    EXPECT_TRUE(ui->is_double());
    // The label with tag 20 shows the uses left: one of two after the first use.
    EXPECT_EQ(ui->skillButton(3)->childByTag<engine::Label>(20)->text(), "1");
    EXPECT_FALSE(ui->skillButton(1)->isEnabled()) << "it rules out the shell skill";
    EXPECT_TRUE(ui->skillButton(4)->isEnabled()) << "but not the blink";
    ui->lockUi();
    giveTurn(3);
    // The effect ends with the turn, while the count of uses lasts for the whole battle.
    EXPECT_FALSE(ui->is_double()) << "one turn only";
    ASSERT_TRUE(ui->skillButton(3)->isEnabled());
    ui->useSkill(*ui->skillButton(3));
    ui->lockUi();
    giveTurn(4);
    EXPECT_FALSE(ui->skillButton(3)->isEnabled()) << "used up for the battle";
    // The double shot only blocked this skill for its own turn, so it is open again here.
    EXPECT_TRUE(ui->skillButton(1)->isEnabled());
    ui->useSkill(*ui->skillButton(1));
    // This skill works by swapping the selected shell for pid 997, so flying is closed for the
    // turn as well.
    EXPECT_EQ(ui->pao_id(), 997) << "the freezing shell";
    EXPECT_FALSE(ui->flyButton()->isEnabled());
}

TEST_F(BattleDisplayTest, TheUncalledHelpAndZoomDoWhatTheySay) {
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    DestroyMap* const terrain = battle->terrain();
    // Three steps in stop at 1.3; from there two out reach 0.7, and no further.
    for (const auto& [zoomIn, scale] : std::initializer_list<std::pair<bool, float>>{
             {true, 1.3F}, {true, 1.3F}, {false, 1.0F}, {false, 0.7F}, {false, 0.7F}}) {
        // The first call zooms in and the second out, 0.3 a step from a scale of 1. The second
        // step in has no effect, so the first step out goes from 1.3 back to 1.0.
        zoomIn ? ui->menuGameUI_sf_f_ItemBack() : ui->menuGameUI_sf_s_ItemBack();
        EXPECT_NEAR(terrain->scale().x, scale, 1e-5F) << zoomIn;
    }
    ui->showHelpLayer();
    frame();
    bool help = false;
    // The layer is recognised by its type, as any child of the display that is a GameHelp.
    for (const auto& child : ui->children()) help = help || dynamic_cast<GameHelp*>(child.get()) != nullptr;
    EXPECT_TRUE(help);
}

TEST_F(BattleDisplayTest, AnArrowTurnsThePlayerAndOnlyArrowsClaimATouch) {
    open(Room::kMelee, {960, 640});
    ASSERT_NE(ui, nullptr);
    BattleUserSprite* me = battleUserMap.at(kOwnUid);
    const engine::Vec2 left = ui->arrow(1)->toWorld({ui->arrow(1)->width() / 2, ui->arrow(1)->height() / 2});
    const engine::Vec2 right = ui->arrow(2)->toWorld({ui->arrow(2)->width() / 2, ui->arrow(2)->height() / 2});
    // Combatants of this side start facing right, so a turn to the left is visible.
    ASSERT_FALSE(me->isFaceLeft());
    touch(left);
    EXPECT_FALSE(me->isFaceLeft()) << "locked outside the player's turn";

    giveTurn(1);
    // The finger stays down across the next checks, because the walk lasts only while it does.
    stage_.touchBegan(1, left);
    frame();
    EXPECT_EQ(ui->moveDirection(), 1);
    EXPECT_TRUE(me->isFaceLeft());
    EXPECT_EQ(ui->arrow(1)->color(), engine::Color(100, 100, 100));
    // A second finger on the other arrow neither turns nor stops the walk.
    stage_.touchBegan(2, right);
    frame();
    // The second finger's release must be told apart by its touch id; stopping on any release
    // would end the walk here.
    stage_.touchEnded(2, right);
    frame();
    EXPECT_EQ(ui->moveDirection(), 1);
    EXPECT_TRUE(me->isFaceLeft());
    stage_.touchEnded(1, left);
    frame();
    // Direction 0 means standing still, and the arrow gets its full colour back.
    EXPECT_EQ(ui->moveDirection(), 0);
    EXPECT_EQ(ui->arrow(1)->color(), engine::Color(255, 255, 255));
    touch(right);
    EXPECT_FALSE(me->isFaceLeft());
    // The middle of the screen holds no arrow. Returning false leaves the touch to other
    // listeners, such as those behind the display.
    EXPECT_FALSE(ui->onTouchBegan(engine::Touch{.id = 2, .location = {480, 320}})) << "a touch elsewhere goes on";
}

TEST_F(BattleDisplayTest, BannersSlideThroughTheMiddleAndTheRoundBannerIsMadeOnce) {
    open(Room::kMelee, {960, 640});
    ASSERT_NE(ui, nullptr);
    // Finds special banners by the start of their picture's name and leaves out hidden ones.
    const auto shownPictures = [this] {
        std::vector<engine::Node*> found;
        for (const auto& child : ui->children()) {
            if (child->isVisible() && child->shownPicture().rfind("ui_sd_type", 0) == 0) found.push_back(child.get());
        }
        return found;
    };
    ui->showRoundNum(2);
    run(0.5);
    engine::Node* round = nullptr;
    // The banner itself has no name to look for, so it is found through the child that shows the
    // round's number.
    for (const auto& child : ui->children()) {
        for (const auto& inner : child->children()) {
            if (inner->shownText() == "2") round = child.get();
        }
    }
    ASSERT_NE(round, nullptr) << "the number rides on the banner";
    EXPECT_EQ(round->position().y, 320 + 60);
    EXPECT_LT(round->position().x, 480) << "held left of the middle by the number's width";
    run(2.0);
    EXPECT_GT(round->position().x, 960) << "gone to the right";
    // Taken after the first banner has passed: the second call may change the number on that node
    // but not add another child.
    const std::size_t count = ui->children().size();
    ui->showRoundNum(13);
    run(0.5);
    EXPECT_EQ(ui->children().size(), count) << "made once";
    EXPECT_EQ(round->children().back()->shownText(), "13");

    ui->showSpecialDisplay(6);
    EXPECT_TRUE(shownPictures().empty()) << "an unknown banner shows nothing";
    ui->showSpecialDisplay(2);
    // Three banners are asked for and two remain, as two of them share a row.
    ui->showSpecialDisplay(1);
    ui->showSpecialDisplay(5);
    ASSERT_EQ(shownPictures().size(), 2U) << "a banner replaces its row's last one";
    run(0.8);
    shoot("battle_banners");
    // With the 0.8 s above this makes 4 s, past the 3.7 s a banner lives.
    run(3.2);
    EXPECT_TRUE(shownPictures().empty()) << "removed after 3.7 s";
}

TEST_F(BattleDisplayTest, TheRoundsNumberStaysClearOfTheTurnsBannerShownWithIt) {
    for (const int language : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        SCOPED_TRACE(Language::code(language));
        useLanguage(language);
        open(Room::kMelee, {960, 640});
        ASSERT_NE(ui, nullptr);
        // Both are started in the same moment, so that half a second later they stand on the
        // screen together.
        ui->showRoundNum(12);
        ui->showTips(2);
        run(0.5);
        shoot(std::string("battle_round_and_turn_") + Language::code(language));
        const engine::Node* number = nullptr;
        const engine::Node* turn = nullptr;
        for (const auto& child : ui->children()) {
            // Matched by the start of the picture's name, so that a different ending does not
            // matter.
            if (child->shownPicture().starts_with("b_your_turn")) turn = child.get();
            for (const auto& inner : child->children()) {
                if (inner->shownText() == "12") number = inner.get();
            }
        }
        ASSERT_TRUE(number && turn);
        const engine::Rect digits = number->worldBounds();
        const engine::Rect ribbon = turn->worldBounds();
        // They may touch, a few pixels of the ribbon's edge over the digits' foot.
        EXPECT_LE(ribbon.y + ribbon.height - digits.y, 8);
        closeBattle();
    }
    useLanguage(Language::kEnglish);
}

TEST_F(BattleDisplayTest, LeavingAnEncounterInItsFirstHalfMinuteWarnsOfThePenalty) {
    // The clock reads this variable by reference, so adding to it below moves the battle's time
    // without waiting. It is set before open(), so the battle begins at this time.
    std::time_t now = 1'600'000'000;
    engine::setWallClock([&now] { return now; });
    open(Room::kEncounter, {1136, 640});
    ASSERT_NE(ui, nullptr);
    // Opens the leave dialog, walks its whole tree with a stack to find which of the two questions
    // it shows, and removes it so that the next call gets a new one. Without a dialog or a known
    // text the result is empty.
    const auto asked = [this] {
        ui->ComfirmLeave();
        const engine::Node* dialog = ui->childByTag<engine::Node>(1888);
        std::string text;
        std::vector<const engine::Node*> open{dialog};
        while (!open.empty()) {
            const engine::Node* node = open.back();
            open.pop_back();
            if (!node) continue;
            if (node->shownText() == langValueMap["BATTLE_UI_EXIT"] ||
                node->shownText() == langValueMap["BATTLE_UI_EXIT_WITH_DIS"])
                text = node->shownText();
            for (const auto& child : node->children()) open.push_back(child.get());
        }
        ui->removeChildByTag(1888);
        return text;
    };
    // If both texts were the same, the checks below could not tell the warning from the plain
    // question.
    ASSERT_NE(langValueMap["BATTLE_UI_EXIT"], langValueMap["BATTLE_UI_EXIT_WITH_DIS"]);
    now += 20;
    EXPECT_EQ(asked(), langValueMap["BATTLE_UI_EXIT_WITH_DIS"]);
    // Now 40 seconds into the battle, past the half minute.
    now += 20;
    EXPECT_EQ(asked(), langValueMap["BATTLE_UI_EXIT"]);
    // The clock function refers to a local variable, so it has to be taken out before this test
    // returns.
    engine::setWallClock(nullptr);
}

TEST_F(BattleDisplayTest, ALeaverWaitsUnderTheBusyOverlayForTheResultAtMostElevenSeconds) {
    open(Room::kMelee, {1136, 640});
    ASSERT_NE(ui, nullptr);
    int handOvers = 0;
    // Counts the calls instead of changing the scene. The hook is static and refers to a local, so
    // it is cleared at the end.
    BattleExits::toHandOver = [&handOvers] { ++handOvers; };
    ui->updatePow(800);
    EXPECT_TRUE(ui->childByTag<engine::Node>(888)->isVisible()) << "a full ring glows";
    ui->leaveBattle();
    // 2001 is the tag of the busy overlay.
    EXPECT_NE(ui->childByTag<engine::Node>(2001), nullptr);
    // No result message is ever sent here, so only the time limit can end the waiting: nothing at
    // 10.5 s, the hand-over by 11.5 s.
    run(10.5);
    EXPECT_EQ(handOvers, 0);
    run(1.0);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(Room::WHERE, Room::kBattleLeft);
    // Two more seconds show that the timer does not fire again.
    run(2.0);
    EXPECT_EQ(handOvers, 1) << "once";
    BattleExits::toHandOver = nullptr;
}

}  // namespace
