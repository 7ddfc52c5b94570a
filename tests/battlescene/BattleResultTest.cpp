/*
 * Plays battles up to their result without a server: JSON messages are put into battleNetter's
 * queue by hand, game time is stepped, and the scene, the player's record and the result layers
 * are then read back. The BattleResultTest fixture opens the database, sets the Room statics and
 * the BattleExits hooks and shows a BattleScene. A test calls start() first to get two combatants
 * on the ground, then feeds a result with over() or creates a result layer itself. Much of the
 * state is global (user, Room, battleUserMap, gameOverUserMap, battleChatList), so tests set or
 * clear what they depend on, and the destructor undoes what would outlive the fixture.
 */
#include <fstream>
#include <sstream>

#include "battle/BattleChatLayer.h"
#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "battle/BattleUILayer.h"
#include "battle/DestroyMap.h"
#include "battle/Expression.h"
#include "battle/GameOverLayer.h"
#include "chat/ChatInfo.h"
#include "common/FreshHelp.h"
#include "common/TextFieldWrapper.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "pve/PveGameOverLayer.h"
#include "socket/Connections.h"
#include "tests/common/KitTest.h"

namespace {

constexpr int kOwnUid = 100;
constexpr int kComputer = -1011;
constexpr int kCardTag = 998;
constexpr int kBusyTag = 2001;

// Reads in binary mode so that two files can be compared byte for byte. A file that cannot be
// opened gives an empty string, and two missing files would compare as equal, so a caller has to
// check that the file exists first.
std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// A campaign battle fed by hand with what the battle server sends, up to its result.
class BattleResultTest : public KitTest {
protected:
    // The order counts: the database is open before the user and the scene are made, the Room
    // statics and exits are set before the scene appears, and the queue is emptied so that no
    // message left by an earlier test reaches the new scene.
    BattleResultTest() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(kOwnUid);
        Room::BATTLE_TYPE = Room::kCampaign;
        Room::MAP_ID = 1;
        Room::PVE_ID = 1;
        Room::PVE_LEVEL = 2;
        Room::WHERE = 0;
        BattleExits::campaignResult = [](double durationMs) { return PveGameOverLayer::create(durationMs); };
        BattleExits::toHandOver = [this] { ++handOvers; };
        battleNetter.queue().clear();
        stage_.replaceScene(BattleScene::scene());
        frame();
        battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
    }
    // The scene is replaced and frames run while the database is still open, so the battle goes
    // before the data it was built on. The exits are cleared because toHandOver captured this
    // fixture's address, which is invalid after the test. gameOverUserMap is global and would
    // carry its rows into the next test.
    ~BattleResultTest() override {
        stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
        frame();
        frame();
        BattleExits::campaignResult = nullptr;
        BattleExits::toHandOver = nullptr;
        gameOverUserMap.clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    // Adds "msg" 1 where the caller gave none, so a test can still send another value. The frame
    // goes through the same queue as server traffic, and its effect shows after frames have run,
    // which is why callers follow up with run().
    void receive(message::Code code, Json::Value root) {
        if (!root.isMember("msg")) root["msg"] = 1;
        battleNetter.queue().protocal_content_received(Frame{code, json::write(root)});
    }

    // The sign of the uid decides the rest: a positive one is the player, who hosts and is called
    // Ada; a negative one is the computer Pumpkin, with "ho" 0.
    static Json::Value row(int uid, int flag, int x, bool faceLeft) {
        return json::object({{"uid", uid},
                             {"hp", 1000},
                             {"x", x},
                             {"y", 560},
                             {"flag", flag},
                             {"ho", uid > 0 ? 1 : 0},
                             {"z", faceLeft},
                             {"wi", 1},
                             {"sex", 1},
                             {"nn", uid > 0 ? "Ada" : "Pumpkin"},
                             {"l", 3}});
    }

    // Puts the player at x 420 facing right and the computer at 760 facing left, in teams 1 and 2.
    // The 1.4 s let the scene build both before kLoaded is sent; without the display the later
    // steps would have nothing to look at. The ASSERT leaves this helper but not the test that
    // called it.
    void start() {
        Json::Value rows(Json::arrayValue);
        rows.append(row(kOwnUid, 1, 420, false));
        rows.append(row(kComputer, 2, 760, true));
        receive(message::kStartGame, json::object({{"data", json::object({{"mapId", 1}})}, {"rows", rows}}));
        run(1.4);
        receive(message::kLoaded, json::object({{"data", json::object()}}));
        run(0.5);
        ASSERT_NE(battle->display(), nullptr);
    }

    /// The result message 2009 for the player, winning team `win`.
    void over(int win, int board, Json::Value data) {
        // The rows are the same for each result, so the tests can calculate with fixed numbers:
        // the player's "ap" 900 and "cp" 50 give the score part 2 x 900 x 50 / 100 = 900. `data`
        // is a copy, and the caller's object keeps its own keys.
        data["win"] = win;
        data["b"] = board;
        Json::Value rows(Json::arrayValue);
        rows.append(json::object({{"uid", kOwnUid}, {"ap", 900}, {"cp", 50}, {"exp", 30}, {"vip", 0}}));
        rows.append(json::object({{"uid", kComputer}, {"ap", 100}, {"cp", 20}}));
        receive(message::kGameOver, json::object({{"data", data}, {"rows", rows}}));
    }

    // Looks the card up again on each call instead of keeping a pointer. Null means that there is
    // no display yet or that it has no card.
    PveGameOverLayer* card() const {
        return battle->display() ? battle->display()->childByTag<PveGameOverLayer>(kCardTag) : nullptr;
    }

    // Not owned: it belongs to the scene on the stage and is invalid once that scene is replaced.
    BattleScene* battle = nullptr;
    int handOvers = 0;
};

TEST_F(BattleResultTest, AWonStageBooksItsStarsAndPrizesAndTheCardLeavesOnTheFirstTap) {
    start();
    user->setMoney1(1000);
    user->setMoney2(10);
    // The player pressed leave: the card must not end up under the busy overlay.
    battle->display()->addChild(engine::Node::create(), 0, kBusyTag);
    // Prize kind 152 goes to money1, 1000 + 500 = 1500, and kind 153 to money2, 10 + 4 = 14. Kind
    // 7 changes neither sum. "nu" is the number of rounds, which decides the rating.
    over(1, 1, json::object({{"r1", 152}, {"n1", 500}, {"r2", 7}, {"n2", 1}, {"r3", 153}, {"n3", 4}, {"nu", 12}}));
    run(1.5);
    ASSERT_NE(card(), nullptr) << "the campaign shows its own card, not the board";
    EXPECT_EQ(battle->display()->childByTag(kBusyTag), nullptr);
    EXPECT_TRUE(card()->won());
    // start() runs 0.5 s after the load message, so some 500 ms have passed when the result comes,
    // plus the frames that handle the two messages. Anything from 450 to 750 ms passes.
    EXPECT_NEAR(battle->campaignDuration(), 600, 150) << "game time from the last load to the result";
    EXPECT_EQ(card()->rating(), 3) << "12 rounds";
    // The fixture's PVE_LEVEL is 2 and the rating is 3, so the two cannot be mistaken for each
    // other here.
    EXPECT_EQ(user->fubenMap.at(1).s, 2) << "stored stars are the difficulty, not the rating";
    ASSERT_TRUE(user->fubenMap.contains(2)) << "the next stage opens";
    EXPECT_EQ(user->fubenMap.at(2).s, 0);
    EXPECT_EQ(card()->goldShown(), 500);
    EXPECT_EQ(user->getMoney1(), 1500);
    EXPECT_EQ(user->getMoney2(), 14);
    // Difficulty 2 with 50 % hits: half of 24000 plus three draws below 8000, plus 2 x 900 x 50 / 100.
    EXPECT_GE(card()->score(), 50 * 24000 / 100 + 900);
    // In numbers, the score runs from 12900 up to, but not including, 24900. The upper end is
    // excluded because each of the three draws stays below 8000.
    EXPECT_LT(card()->score(), 50 * (24000 + 3 * 8000) / 100 + 900);
    run(4.5);
    shoot("campaign_result_won_1136");

    tap({10, 10});
    EXPECT_EQ(handOvers, 0) << "a tap off the card does nothing";
    tap(card()->card()->toWorld({100, 100}));
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(Room::WHERE, Room::kCampaignResultClosed);
    // The card is still in the display after the first tap, since toHandOver only counts here and
    // does not change the scene. This tap therefore reaches the same card, and the count has to
    // stay at 1.
    tap(card()->card()->toWorld({100, 100}));
    EXPECT_EQ(handOvers, 1) << "later taps do nothing";
}

TEST_F(BattleResultTest, ALostStageChangesNoProgressAndABattleWithoutBoardShowsZeros) {
    start();
    // Three stars are stored beforehand, so a loss that wrote the difficulty (2) or the rating (0)
    // over them would show.
    user->fubenMap[1] = {1, 3};
    user->setMoney1(0);
    // Team 2, the computer's, wins. Thirty rounds would rate 1 star after a win, so the 0 below
    // comes from the loss and not from the round count.
    over(2, 1, json::object({{"r1", 152}, {"n1", 40}, {"nu", 30}}));
    run(1.5);
    ASSERT_NE(card(), nullptr);
    EXPECT_FALSE(card()->won());
    EXPECT_EQ(card()->rating(), 0);
    EXPECT_EQ(user->fubenMap.at(1).s, 3);
    EXPECT_FALSE(user->fubenMap.contains(2));
    EXPECT_EQ(user->getMoney1(), 40) << "a loss still pays its prize money";
    EXPECT_EQ(card()->score(), 2 * 900 * 50 / 100) << "only the damage counts";
    run(4.5);
    shoot("campaign_result_lost_1136");
}

TEST_F(BattleResultTest, WithoutABoardTheCardReadsZeros) {
    start();
    // Non-zero values beforehand: a result without these fields that booked zeros would show.
    user->setVim(150);
    user->setScores(40);
    over(1, 0, json::object({{"nu", 5}}));
    run(1.5);
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->won());
    EXPECT_EQ(card()->rating(), 3) << "a record of zeros has 0 rounds";
    EXPECT_EQ(card()->goldShown(), 0);
    EXPECT_EQ(user->getVim(), 150) << "a result that does not say keeps the vitality";
    EXPECT_EQ(user->getScores(), 40);
}

// Needs no fixture, because the two functions are static and work on their arguments alone. The
// round counts sit on both sides of each limit: 12 and 13, 20 and 21. The time is cut to whole
// seconds, not rounded: 59999 ms reads 00:59, and 125000 ms is 2 x 60 + 5 s, so 02:05.
TEST(PveGameOverRules, RatingScoreAndTime) {
    for (const auto& [rounds, rating] : {std::pair{0, 3}, {12, 3}, {13, 2}, {20, 2}, {21, 1}, {60, 1}}) {
        EXPECT_EQ(PveGameOverLayer::getRating(rounds), rating) << rounds;
    }
    for (const auto& [ms, shown] :
         {std::pair{125000.0, "02:05"}, {0.0, "00:00"}, {59999.0, "00:59"}, {600000.0, "10:00"}}) {
        EXPECT_EQ(PveGameOverLayer::durationText(ms), shown);
    }
}

TEST_F(BattleResultTest, ThreeStarsStayAndTheLastStageUnlocksNothing) {
    // The number of stages serves as the id of the last one. It must exceed 1, or stage 1 would
    // itself be the last and could not open stage 2 below.
    const int last = static_cast<int>(SQLite3DB::getSQLite3DB()->getFuBen().size());
    ASSERT_GT(last, 1);
    start();
    user->fubenMap[1] = {1, 3};
    // Below the 3 stars already stored: a win on an easier level must not lower them.
    Room::PVE_LEVEL = 1;
    over(1, 1, json::object({{"nu", 8}}));
    run(1.5);
    EXPECT_EQ(user->fubenMap.at(1).s, 3);
    EXPECT_TRUE(user->fubenMap.contains(2));

    // The map now holds the last stage alone, so a size of 1 afterwards proves that no stage was
    // added behind it. The card does its booking when it is created: no new result message is
    // sent, and the win is the one received above. The stars go from 0 to the difficulty, 3.
    user->fubenMap = {{last, {last, 0}}};
    Room::PVE_ID = last;
    Room::PVE_LEVEL = 3;
    PveGameOverLayer* again = battle->display()->addChild(PveGameOverLayer::create(1000));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(user->fubenMap.size(), 1U);
    EXPECT_EQ(user->fubenMap.at(last).s, 3);
}

TEST_F(BattleResultTest, ChatLinesOfTheBattleShowInTheWindowAndTheEmotePickerSendsItsChoice) {
    start();
    BattleUILayer* const ui = battle->display();
    // The list is global, and the counts below start from zero.
    battleChatList.clear();
    // A stranger's line and the server's echo of our own are not shown; the computer's is.
    receive(message::kBattleChat, json::object({{"data", json::object({{"uid", 555}, {"s", "who am I"}})}}));
    receive(message::kBattleChat, json::object({{"data", json::object({{"uid", kOwnUid}, {"s", "echo"}})}}));
    receive(message::kBattleChat, json::object({{"data", json::object({{"uid", kComputer}, {"s", "boo"}})}}));
    run(0.3);
    ASSERT_EQ(battleChatList.size(), 1U);
    EXPECT_EQ(battleChatList.back().text, getChatContext("Pumpkin", "boo"));
    BattleChatLayer* const chat = ui->chatLayer();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_TRUE(chat->isFadingOut());

    // Nothing typed, nothing sent; a typed line shows at once under the player's name.
    chat->sendChatFun();
    EXPECT_EQ(battleChatList.size(), 1U);
    chat->inputField()->setInputText("gg");
    // The send button, by touch.
    tap(VisibleRect::leftTop() + engine::Vec2{264, -236});
    ASSERT_EQ(battleChatList.size(), 2U);
    EXPECT_EQ(battleChatList.back().text, getChatContext(user->getNickName(), "gg"));
    EXPECT_EQ(chat->inputField()->getInputText(), "");
    shoot("battle_chat_1136");

    // Touching the window held it up; a line that comes starts its fade again.
    EXPECT_FALSE(chat->isFadingOut());
    receive(message::kBattleChat, json::object({{"data", json::object({{"uid", kComputer}, {"s", "ok"}})}}));
    run(0.3);
    EXPECT_TRUE(chat->isFadingOut());
    // A touch away from the window passes to the battle; the window fades 5 s after the last line.
    EXPECT_FALSE(chat->onTouchBegan(engine::Touch{1, {900, 300}}));
    // A little over the 5 s, counted from the computer's "ok", which restarted the fade.
    run(5.2);
    EXPECT_FALSE(chat->isVisible());
    // The chat button opens the window again, and closes it.
    const engine::Vec2 corner = VisibleRect::leftTop();
    tap({corner.x + 46, corner.y - 46});
    EXPECT_TRUE(chat->isVisible());
    tap({corner.x + 46, corner.y - 46});
    EXPECT_FALSE(chat->isVisible());

    tap({corner.x + 127, corner.y - 47});
    frame();
    auto* picker = ui->childByTag<Expression>(777);
    ASSERT_NE(picker, nullptr);
    shoot("battle_emotes_1136");
    // The third emote of the second row is "f7".
    engine::MenuItem* seventh = picker->menu()->childByTag<engine::MenuItem>(7);
    ASSERT_NE(seventh, nullptr);
    // The middle of the item in its own coordinates, turned into a screen point for the tap.
    tap(seventh->toWorld({seventh->size().width / 2, seventh->size().height / 2}));
    EXPECT_EQ(ui->childByTag(777), nullptr);
    BattleUserSprite* const me = battleUserMap.at(kOwnUid);
    // Searches the children on each call, since the bubble is removed when its time is up and a
    // kept pointer would dangle. Null is therefore an answer the test uses.
    const auto bubble = [me]() -> const engine::Node* {
        for (const auto& child : me->children()) {
            if (child->shownPicture() == "expression_f7.png") return child.get();
        }
        return nullptr;
    };
    ASSERT_NE(bubble(), nullptr);
    // It pops up above the combatant from a tenth of its size, overshoots, and goes after 2 s.
    EXPECT_FLOAT_EQ(bubble()->position().y, 130);
    EXPECT_EQ(bubble()->z(), 500);
    EXPECT_LT(bubble()->scale().x, 0.2F);
    run(0.5);
    EXPECT_NEAR(bubble()->scale().x, 1.3F, 0.05F);
    run(1.0);
    EXPECT_NEAR(bubble()->scale().x, 1.0F, 0.01F);
    // 0.5 + 1.0 + 0.6 makes 2.1 s since the bubble appeared, just past its 2 s.
    run(0.6);
    EXPECT_EQ(bubble(), nullptr);
}

TEST_F(BattleResultTest, CardsTurnByTouchOneAtATimeTheRestAtThreeSecondsAndTheBoardLeavesAtSix) {
    Room::BATTLE_TYPE = Room::kFreeRoom;
    start();
    gameOverUserMap.clear();
    // The record has to be there before the board is created. Three prizes allow three picks.
    gameOverUserMap[kOwnUid] = {.r1 = 7, .r2 = 8, .r3 = 9, .n1 = 1, .n2 = 2, .n3 = 3, .uid = kOwnUid};
    GameOverLayer* const board = battle->display()->addChild(GameOverLayer::create());
    ASSERT_EQ(board->allowedPicks(), 3);
    // The middle of a card by index, 182 px apart: card 0 lies 366 px left of the centre, card 2
    // is 2 px left of it and card 4 is 362 px right.
    const auto card = [](int index) { return VisibleRect::center() + engine::Vec2{index * 182.0F - 366, -211}; };
    tap(card(2));
    EXPECT_EQ(board->picksMade(), 1);
    tap(card(0));
    EXPECT_EQ(board->picksMade(), 1) << "the turned card has not shown its count yet";
    run(1.0);
    tap(card(2));
    EXPECT_EQ(board->picksMade(), 1) << "a turned card stays turned";
    tap(card(0));
    EXPECT_EQ(board->picksMade(), 2);
    // With the second before it this makes 2.8 s, so the board has not yet turned the last card
    // itself. The next 0.2 s reach the 3 s mark.
    run(1.8);
    EXPECT_EQ(board->picksMade(), 2);
    run(0.2);
    EXPECT_EQ(board->picksMade(), 3) << "the last pick is made at 3 s";
    tap(card(4));
    EXPECT_EQ(board->picksMade(), 3);
    run(3.0);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(Room::WHERE, Room::kBattleFinished);
}

TEST_F(BattleResultTest, TheBoardBooksEquipmentLevelsTheGuidesFlightAndCopiesThePrizeIcon) {
    Room::BATTLE_TYPE = Room::kFreeRoom;
    start();
    user->setWeapon(1);
    user->setCoat(30);
    user->setShoe(50);
    // The keys are the ids of the weapon, coat and shoe worn above. That is how the board's levels
    // find their entries.
    user->upgradeMap[1] = {.tid = 1, .level = 2, .exp = 10};
    user->upgradeMap[30] = {.tid = 30, .level = 4, .exp = 7};
    user->upgradeMap[50] = {.tid = 50, .level = 1, .exp = 0};
    gameOverUserMap.clear();
    // Each pair is a new level and its experience, and they replace the stored values instead of
    // adding to them: the weapon goes from level 2 with 10 to level 3 with 40. The coat's level 0
    // leaves its entry alone although c2 is 99.
    gameOverUserMap[kOwnUid] = {
        .r1 = 7, .n1 = 3, .uid = kOwnUid, .w1 = 3, .w2 = 40, .c1 = 0, .c2 = 99, .sh1 = 2, .sh2 = 5};
    FreshHelp::init(kOwnUid);
    // These globals put the player at step 13 of the guide with the flight used, which is what the
    // board looks for when it books the step.
    isFreshOver = false;
    freshHelpStep = 13;
    is_use_fly = true;
    GameOverLayer* const board = battle->display()->addChild(GameOverLayer::create());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(user->upgradeMap.at(1).level, 3);
    EXPECT_EQ(user->upgradeMap.at(1).exp, 40);
    EXPECT_EQ(user->upgradeMap.at(30).level, 4) << "a coat level of 0 changes nothing";
    EXPECT_EQ(user->upgradeMap.at(50).level, 2);
    EXPECT_EQ(FreshHelp::getUserFreshInfo(kOwnUid), 13) << "the flight was the guide's step";
    isFreshOver = true;

    // Nobody taps, so the one pick allowed is made by the board itself at 3 s.
    run(3.2);
    EXPECT_EQ(board->picksMade(), 1);
    const std::string copy = engine::files::writablePath() + "b_go_prize.png";
    ASSERT_TRUE(engine::files::exists(copy));
    EXPECT_EQ(bytesOf(copy), bytesOf(engine::files::resolve("eqs7.png"))) << "the flip shows the prize's icon";
}

TEST_F(BattleResultTest, TheHandlersNothingCallsMovePlacesSetStatusesAndPutOutButNotStrangers) {
    start();
    const auto position = [&](int uid, int x, int y, int a) {
        receive(message::kSynchronizePosition,
                json::object({{"data", json::object({{"r", 1}, {"uid", uid}, {"x", x}, {"y", y}, {"a", a}})}}));
    };
    position(555, 1, 1, 0);
    position(kComputer, 700, 500, 12);
    run(0.3);
    // Records are kept by round, here round 1. Of the two sent so far, only the computer's belongs
    // to a combatant.
    ASSERT_EQ(battle->positionRecords().at(1).size(), 1U) << "a stranger's record is dropped";
    const engine::Vec2 own = battleUserMap.at(kOwnUid)->position();
    battle->checkRoleIsDroping();
    run(0.5);
    EXPECT_NE(battleUserMap.at(kComputer)->position(), engine::Vec2(700, 500)) << "one record of two: still waiting";
    // This record completes the set, so the waiting check can move the computer. Its (10, 10)
    // differs from where the player stands, so a move of the player would show.
    position(kOwnUid, 10, 10, 0);
    run(0.3);
    EXPECT_EQ(battleUserMap.at(kComputer)->position(), engine::Vec2(700, 500));
    EXPECT_EQ(battleUserMap.at(kComputer)->rotation(), 12);
    EXPECT_EQ(battleUserMap.at(kOwnUid)->position(), own) << "the player's own place is its own";

    // The reference keeps the sprite alive while the map and its parent both let go of it. Without
    // it the sprite could be gone before addRole() puts it back into both.
    const engine::Ref<BattleUserSprite> computer = battleUserMap.at(kComputer);
    battleUserMap.erase(kComputer);
    computer->removeFromParent();
    battle->terrain()->addRole(computer.get());
    EXPECT_EQ(battleUserMap.at(kComputer).get(), computer.get());
    EXPECT_EQ(computer->parent(), battle->terrain());

    Json::Value statuses(Json::arrayValue);
    statuses.append(json::object({{"u", kComputer}, {"b", 1}, {"y", 1}}));
    statuses.append(json::object({{"u", 4242}, {"b", 1}, {"y", 1}}));
    battle->getUserStatus(statuses);
    EXPECT_TRUE(battleUserMap.at(kComputer)->isFrozen());
    EXPECT_TRUE(battleUserMap.at(kComputer)->isHidden());
    EXPECT_FALSE(battleUserMap.contains(4242)) << "a stranger's status row is dropped";
    // Only the first row changes. The stranger's stays in the list, so it is skipped a second time
    // on the way.
    statuses[0] = json::object({{"u", kComputer}, {"b", 0}, {"y", 0}});
    battle->getUserStatus(statuses);
    EXPECT_FALSE(battleUserMap.at(kComputer)->isFrozen());
    EXPECT_FALSE(battleUserMap.at(kComputer)->isHidden());

    battle->getOutBattle(json::object({{"uid", kComputer}}));
    EXPECT_EQ(battleUserMap.at(kComputer)->getUserCurrentLife(), 0);
    EXPECT_EQ(battleUserMap.at(kComputer)->getUserEnergy(), 0);
}

}  // namespace
