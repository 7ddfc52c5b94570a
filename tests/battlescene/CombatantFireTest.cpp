/*
 * Drives battle combatants through firing, being hurt and falling, and checks both the calls they
 * make on the stage and the messages they send over a loopback socket. A recording stage stands in
 * for the battle scene, while the fixture plays the server's end of the connection. The tests
 * place sprites on the map, advance time with run or frame, then look at the recorded calls and
 * drain the socket. Draining consumes what was sent, so a later check sees only newer messages.
 * Many checkpoints sit a few hundredths of a second either side of an expected event, so changing
 * a delay in the game shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleStage.h"
#include "battle/BattleUserSprite.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "common/ScmlPlayer.h"
#include "engine/Label.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "socket/Connections.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

constexpr int kOwnUid = 7;
constexpr int kOtherUid = 8;
// Negative on purpose: the stage's reportsFor accepts any uid below zero, so this client reports
// the computer's actions as well as its own.
constexpr int kBossUid = -5;
constexpr int kShell = 1;
constexpr int kBossAttack = 1001;

// Finds Resources beside the directory that holds the running executable, so the tests don't
// depend on the working directory. Reading /proc/self/exe ties this to Linux. If two rows share a
// pid, emplace keeps the first.
std::map<int, DBItemPao> packagedShells() {
    const std::filesystem::path resources =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
    sql::Database database((resources / "vrel-en.db").string(), build_settings::kDatabasePassphrase,
                           sql::Database::Mode::kReadOnly);
    std::map<int, DBItemPao> shells;
    for (DBItemPao& row : readTable<DBItemPao>(database)) shells.emplace(row.pid, std::move(row));
    return shells;
}

/// The player's own client, which also hosts the computers.
class FiringStage : public BattleStage {
public:
    void finishAction(int uid, int pid, int) override { finished.emplace_back(uid, pid); }
    void startNextRound() override { ++nextRounds; }
    void startNextRound2() override {}
    // The fall test passes rounds 6 and 7, which differ from this 4, so a message carrying them
    // must have taken the round from the call and not from the stage.
    int getCurrentRound() const override { return 4; }
    // Decides whose shots and landings get reported: uid 7 and computers pass, uid 8 doesn't,
    // which is what keeps the replayed shot silent.
    bool reportsFor(int uid) const override { return uid == kOwnUid || uid < 0; }
    std::vector<CombatantState> combatantStates() const override { return {}; }
    // A pid without a row gives an empty optional, not a default item.
    std::optional<DBItemPao> itemPao(int pid) const override {
        const auto found = shells.find(pid);
        return found == shells.end() ? std::nullopt : std::optional(found->second);
    }
    void playHurtRole(int, int) override {}
    void checkRoleDroping(int, bool, int) override {}
    void placeCombatant(int, MapPoint) override {}
    void addNirvanaEffect(int, int, int) override {}
    void reportBullteEffect(int, int, float, float, int, int) override {}
    bool isAlly(int flag) const override { return flag == 1; }
    // Counts per side, so a test can tell a single death from one that was counted twice.
    void loseHeart(bool ally) override { ++(ally ? allyHearts : enemyHearts); }

    std::map<int, DBItemPao> shells = packagedShells();
    std::vector<std::pair<int, int>> finished;
    int nextRounds = 0;
    int allyHearts = 0;
    int enemyHearts = 0;
};

struct Sent {
    int code;
    Json::Value body;
};

/// Combatants on map 1 whose client talks to a hand-driven battle server.
class CombatantFireTest : public KitTest {
protected:
    // The login pair and the addresses must be in place before connecting, since the connection is
    // made to them. The server accepts only afterwards, on the same thread; the pending connection
    // waits in the listening socket's queue until then.
    CombatantFireTest() {
        setLoginPairSource([] { return LoginPair{kOwnUid, "key"}; });
        const std::string entry = "127.0.0.1:" + server.portText();
        const std::string twoPorts = entry + ':' + server.portText();
        setAreaAddresses({.hall = entry, .passport = entry, .battle = twoPorts, .chat = twoPorts});
        EXPECT_EQ(BattleConnnects::connectBattleBattle(), ConnectResult::Connected);
        peer.emplace(server.accept());
        map = root->addChild(DestroyMap::create());
        EXPECT_TRUE(map->initDestroyMap(1, &stage));
    }
    // Runs before the members are destroyed, so network activity is stopped while the peer socket,
    // the listener and the stage still exist.
    ~CombatantFireTest() override { NetworkActivity::stopAll(); }

    // Stands a combatant on the terrain at column x. The sprite's position is its centre, so it
    // goes half its height above the first air row: with ground at row 200 and height 60, y is 200
    // + 30 + 1 = 231 and the feet are at row 201.
    BattleUserSprite* place(int uid, int flag, float x, int height = 60, int width = 80, int pveId = 0) {
        BattleUserEntity record(uid, 1, 0, 0, 0, 0, 1, 0, 0);
        record.flag = flag;
        record.currentLife = record.lifeLimit = 1000;
        record.nickName = "Tam";
        BattleUserSprite* sprite = map->addChild(BattleUserSprite::initBattleUserSpriteWithFile(
            std::move(record), height, width, false, *map, stage, pveId));
        int ground = map->getMapHeight();
        // Walks down from the top until the pixel's fourth byte, its alpha, is 255, meaning solid
        // ground. A column with no solid pixel stops at row 1.
        while (
            ground > 1 &&
            map->getMapData()[pixelIndex(static_cast<int>(x), ground, map->getMapWidth(), map->getMapHeight()) + 3] !=
                255) {
            --ground;
        }
        sprite->setPosition({x, ground + height / 2.0F + 1});
        sprite->initUserBloodAndNickname(1);
        return sprite;
    }

    /// What the game has sent so far, in order: a keep-alive sent now marks the end.
    std::vector<Sent> sentSoFar() {
        battleNetter.send(keepAliveMessage());
        std::vector<Sent> all;
        for (;;) {
            const std::string header = peer->read(Frame::kHeaderSize);
            if (header.size() < Frame::kHeaderSize) break;
            // The code is two bytes, high byte first. The casts matter because plain char may be
            // signed, and a byte of 0x80 or more would otherwise spread its sign over the higher
            // bits.
            const int code = static_cast<unsigned char>(header[0]) << 8 | static_cast<unsigned char>(header[1]);
            std::size_t length = 0;
            // Four bytes, high byte first, counting the header too: 00 00 01 2C is 300, so the
            // body is 300 less the header size.
            for (int i = 2; i < 6; ++i) length = length << 8 | static_cast<unsigned char>(header[i]);
            const std::string body = peer->read(length - Frame::kHeaderSize);
            // Tested only after the body has been read. Leaving the marker's body in the stream
            // would make the next call start in the middle of a frame.
            if (code == message::kKeepAlive) break;
            // The login message belongs to connecting, not to the action under test, so it is
            // dropped. A body that doesn't parse is still listed, with a null value, so message
            // counts stay right.
            if (code != message::kLogin) all.push_back({code, json::parse(body).value_or(Json::Value())});
        }
        return all;
    }

    FiringStage stage;
    loopback::Listener server;
    // Optional because the socket can only be made once the client has connected.
    std::optional<loopback::Socket> peer;
    DestroyMap* map = nullptr;
};

TEST_F(CombatantFireTest, TheShotLeavesAndIsReportedAtHalfTheFiringAnimation) {
    BattleUserSprite* me = place(kOwnUid, 1, 400);
    run(0.2);
    me->setRoleAnglePic(kShell);
    // Taken before firing, because the reported x is compared with this point later.
    const MapPoint muzzle = me->getFirePosition();
    // Facing right on level ground the gun's mouth is 37 ahead and 18 up.
    EXPECT_FLOAT_EQ(muzzle.x - me->position().x, 37);
    EXPECT_FLOAT_EQ(muzzle.y - me->position().y, 18);
    me->setUserFire(52.5F, 21.25F, {.pid = kShell});
    EXPECT_FALSE(me->hasAnglePic()) << "the shell has left the gun's side";
    const float length = me->currentAnimationLength();
    // The first checkpoint is at 0.02 + L/2 and must fall after the volley is made at 0.05. With L
    // above 0.1 it is later than 0.07; with L at 0.04 it would be 0.04, before there is any volley
    // to count.
    ASSERT_GT(length, 0.1F) << "the firing animation must outlast two fire ticks";
    // The first 0.05 s tick makes the volley; the shell leaves and 2012 goes half the animation later.
    run(0.05 + length / 2 - 0.03);
    EXPECT_TRUE(sentSoFar().empty());
    EXPECT_EQ(me->launcher().ledger().launchedVolleys(), 0);
    EXPECT_GT(me->launcher().ledger().expectedBullets(), 0);
    // Moves from 0.03 s before the launch to 0.03 s after it.
    run(0.06);
    const std::vector<Sent> sent = sentSoFar();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].code, message::kFire);
    const Json::Value& fire = sent[0].body;
    EXPECT_EQ(json::getInt(fire, "aid"), 1);
    EXPECT_EQ(json::getInt(fire, "p"), kShell);
    EXPECT_EQ(json::getInt(fire, "t"), 1);
    EXPECT_EQ(json::getInt(fire, "d"), 0);
    EXPECT_EQ(json::getString(fire, "x"), BattleSocket::floatToChar(muzzle.x));
    // Numbers travel as text with six decimals. 52.5 and 21.25 are exact in binary, so the strings
    // can be compared without rounding trouble.
    EXPECT_EQ(json::getString(fire, "a"), "52.500000");
    EXPECT_EQ(json::getString(fire, "v"), "21.250000");
    // The frame limit turns a shell that never lands into a failed check below, not an endless
    // loop.
    for (int frames = 0; frames < 1200 && me->isShooting(); ++frames) frame();
    EXPECT_FALSE(me->isShooting());
    EXPECT_EQ(stage.finished, (std::vector<std::pair<int, int>>{{kOwnUid, kShell}})) << "the landing ends the turn";
}

TEST_F(CombatantFireTest, ADoubleShotMakesItsSecondVolleyAfterTheFirstHasGoneAndTheAnimationEnded) {
    BattleUserSprite* me = place(kOwnUid, 1, 400);
    run(0.2);
    me->setUserFire(60, 18, {.pid = kShell, .launches = 2});
    const float length = me->currentAnimationLength();
    run(0.05 + 0.01);
    // Measured from the first volley, since the number of bullets depends on the packaged row for
    // the shell.
    const int oneVolley = me->launcher().ledger().expectedBullets();
    ASSERT_GT(oneVolley, 0);
    // Worked by hand: volley 1 at 0.05, launched at 0.05 + L/2, the firing pose ends at 0.05 + L, the next tick
    // (0.05 later) makes volley 2, which leaves at 0.10 + 1.5 L.
    run(length - 0.02);
    // With L = 0.8 the time is now 0.84 and the pose ends at 0.85. The next run reaches 0.92, past
    // the second volley at 0.90, and the one after that 1.32, past its launch at 1.30.
    EXPECT_EQ(me->launcher().ledger().expectedBullets(), oneVolley) << "not before the animation ended";
    // This also drains the first volley's message, so the later check finds the second one alone.
    EXPECT_EQ(sentSoFar().size(), 1U);
    run(0.08);
    EXPECT_EQ(me->launcher().ledger().expectedBullets(), 2 * oneVolley);
    run(length / 2);
    const std::vector<Sent> sent = sentSoFar();
    ASSERT_EQ(sent.size(), 1U) << "one fire message per volley";
    EXPECT_EQ(json::getInt(sent[0].body, "t"), 2);
    for (int frames = 0; frames < 2400 && me->isShooting(); ++frames) frame();
    EXPECT_EQ(stage.finished.size(), 1U) << "one end of turn for both volleys";
    EXPECT_TRUE(sentSoFar().empty());
}

TEST_F(CombatantFireTest, AReplayedShotPlaysOnceARoundAndIsNotReported) {
    BattleUserSprite* other = place(kOtherUid, 2, 700);
    run(0.2);
    other->playFire(kShell, 120, 15, 660, other->position().y + 18, 1, 0);
    run(0.1);
    const int oneVolley = other->launcher().ledger().expectedBullets();
    other->playFire(kShell, 120, 15, 660, other->position().y + 18, 1, 0);
    run(0.6);
    // 0.6 s is ample for another 0.05 s fire tick, so an unchanged count means the repeated
    // message was ignored, not merely late.
    EXPECT_EQ(other->launcher().ledger().expectedBullets(), oneVolley) << "the second message of the round";
    for (int frames = 0; frames < 1200 && other->isShooting(); ++frames) frame();
    EXPECT_TRUE(stage.finished.empty());
    EXPECT_TRUE(sentSoFar().empty()) << "only its own client reports it";
    // A new round lets the next shot play.
    other->clearFirePlayed();
    other->playFire(kShell, 120, 15, 660, other->position().y + 18, 1, 0);
    run(0.1);
    EXPECT_GT(other->launcher().ledger().expectedBullets(), 0);
}

TEST_F(CombatantFireTest, ABossAttackHasNoShellsReportsItsLandingAndEndsTheRoundAfterwards) {
    BattleUserSprite* boss = place(kBossUid, 2, 900, 170, 150, 5);
    EXPECT_EQ(boss->shownPicture(), "action_role_boss.png");
    run(0.2);
    boss->setUserFire(0, 0, {.pid = kBossAttack});
    const float length = boss->currentAnimationLength();
    run(0.05 + length / 2 + 0.03);
    EXPECT_EQ(boss->launcher().ledger().expectedBullets(), 0);
    const std::vector<Sent> sent = sentSoFar();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].code, message::kFire);
    // A computer is identified by its own uid here, whereas the player's messages carry 1 although
    // his uid is 7.
    EXPECT_EQ(json::getInt(sent[0].body, "aid"), kBossUid);
    EXPECT_EQ(sent[1].code, message::kHit);
    EXPECT_EQ(json::getInt(sent[1].body, "p"), kBossAttack);
    EXPECT_EQ(json::getString(sent[1].body, "x"), "1.000000");
    EXPECT_EQ(json::getString(sent[1].body, "y"), "1.000000");
    run(1.4);
    // The landing was 0.03 s before the previous checkpoint, so this is 1.43 s after it and the
    // next check 1.58 s after. The turn must end between the two.
    EXPECT_TRUE(stage.finished.empty());
    run(0.15);
    EXPECT_EQ(stage.finished, (std::vector<std::pair<int, int>>{{kBossUid, kBossAttack}}));
    EXPECT_EQ(stage.nextRounds, 1);

    // What the attack does to its victim shows on him for the animation's length; the second attack for twice that.
    BattleUserSprite* victim = place(kOwnUid, 1, 400);
    for (const int pid : {1001, 1002}) {
        victim->addBossAttackEffect(pid);
        // Looked up again by tag after each run, because the pointer may dangle once the effect
        // has been removed.
        auto* const effect = victim->childByTag<engine::Node>(409);
        ASSERT_NE(effect, nullptr) << pid;
        // For a 0.6 s animation, attack 1001 must still show at 0.55 and be gone at 0.65; attack
        // 1002 must still show at 1.15 and be gone at 1.25.
        const float length = dynamic_cast<ScmlPlayer*>(effect)->currentAnimationLength() * (pid == 1002 ? 2 : 1);
        run(length - 0.05);
        EXPECT_NE(victim->childByTag<engine::Node>(409), nullptr) << pid;
        run(0.1);
        EXPECT_EQ(victim->childByTag<engine::Node>(409), nullptr) << pid;
    }
}

// Hurt numbers are children of the map, not of the combatant, so they are picked out by type. The
// pointers hold only until time advances and the numbers are removed.
std::vector<engine::DigitLabel*> numbers(const DestroyMap& map) {
    std::vector<engine::DigitLabel*> found;
    for (const auto& child : map.children()) {
        if (auto* number = dynamic_cast<engine::DigitLabel*>(child.get())) found.push_back(number);
    }
    return found;
}

TEST_F(CombatantFireTest, HurtNumbersRiseAndTheDeathWaitsForTheLastOne) {
    BattleUserSprite* foe = place(kOtherUid, 2, 700);
    run(0.2);
    // Which strip each row draws from: the colon is the sign, heals are green and 44 high, crits 44, hurts 34.
    struct Row {
        int hurt, crit, pid;
        const char* text;
        float height;
    };
    for (const Row& row : {Row{120, 0, 1, ":120", 34}, Row{120, 1, 1, ":120", 44}, Row{-150, 0, 1, ":150", 44},
                           Row{0, 0, 998, ":0", 44}}) {
        foe->updateUserHurt(row.hurt, 900, row.crit, 4, row.pid);
        ASSERT_FALSE(numbers(*map).empty());
        EXPECT_EQ(numbers(*map).back()->text(), row.text);
        EXPECT_FLOAT_EQ(numbers(*map).back()->height(), row.height) << row.text;
    }
    run(2.0);
    EXPECT_TRUE(numbers(*map).empty()) << "each number is gone 1.75 s after it came";
    EXPECT_EQ(foe->hurtNumbers(), 0U);

    // A boss's miss shows "miss" and changes nothing; a shield makes it a row like any other.
    foe->updateUserHurt(0, 0, 0, 4, 1002);
    // The row passed 0 as the remaining life, yet life stays at the 900 set by the earlier rows:
    // the miss is dropped before it is applied.
    EXPECT_EQ(foe->getUserCurrentLife(), 900);
    EXPECT_TRUE(numbers(*map).empty());
    BattleSkills::of(*foe).addNirvanaEffect(Status::kShield, kOtherUid);
    foe->updateUserHurt(0, 900, 0, 4, 1002);
    ASSERT_EQ(numbers(*map).size(), 1U);
    EXPECT_EQ(numbers(*map).back()->text(), ":0");
    // The shield goes and its number is given time to expire, so that the count of two below comes
    // from the new rows alone.
    BattleSkills::of(*foe).removeNirvanaEffect(Status::kShield);
    run(2.0);

    // Two lethal rows half a second apart: the death comes when the second number has gone.
    foe->updateUserHurt(500, 400, 0, 4, 1);
    // The rows leave 400 and then 0 life. Their numbers last 1.75 s, so they go at 1.75 and 2.25.
    // The checks at 2.1 and 2.4 straddle the second one, showing that death waits for it and not
    // for the first.
    run(0.5);
    foe->updateUserHurt(400, 0, 0, 4, 1);
    EXPECT_EQ(foe->hurtNumbers(), 2U);
    run(1.6);
    EXPECT_EQ(stage.enemyHearts, 0);
    EXPECT_FALSE(foe->hasDeathAnimation());
    run(0.3);
    EXPECT_EQ(stage.enemyHearts, 1);
    EXPECT_TRUE(foe->hasDeathAnimation());
    run(0.3);
    EXPECT_TRUE(foe->isOutOfSight()) << "hidden 0.2 s after, the grave stays";
    // The node itself must stay visible although the body is hidden, since the grave is its child.
    EXPECT_TRUE(foe->isVisible());
    shoot("battle_combatant_grave");
    // Then falling out of the map adds neither a heart nor a second death.
    foe->playDropOutOfMap();
    run(2);
    EXPECT_EQ(stage.enemyHearts, 1);
    int graves = 0;
    for (const auto& child : foe->children()) graves += child->shownPicture() == "b_weapon_die.scml" ? 1 : 0;
    EXPECT_EQ(graves, 1);
}

TEST_F(CombatantFireTest, AFallIsReportedWhereItWillEndAndAgainWhenItHasLanded) {
    BattleUserSprite* me = place(kOwnUid, 1, 400);
    run(0.3);
    EXPECT_TRUE(sentSoFar().empty()) << "standing: no fall, nothing to tell";
    // Half the height of 60 below the centre: the first air row above the ground.
    const int foot = static_cast<int>(me->position().y) - 30;
    // Clears a shaft 61 columns wide around x = 400, from row bottom up to just above the surface,
    // never below row 1. Zeroing all four bytes of a pixel clears its alpha, so it no longer
    // counts as ground.
    const auto dig = [&](int bottom) {
        for (int column = 370; column <= 430; ++column) {
            for (int y = std::max(1, bottom); y <= foot + 2; ++y) {
                std::fill_n(map->getMapData() + pixelIndex(column, y, map->getMapWidth(), map->getMapHeight()), 4, 0);
            }
        }
    };
    dig(foot - 100);
    me->checkRoleDroping(false, 6);
    run(0.12);
    EXPECT_TRUE(me->isFalling());
    run(1.0);
    EXPECT_FALSE(me->isFalling());
    // Row bottom is itself cleared, so the feet stop there. From y = 231 the foot is 201, the
    // shaft reaches down to row 101, and the centre comes to rest at 131.
    const int landed = foot - 100 + 30;
    EXPECT_EQ(static_cast<int>(me->position().y), landed) << "on the first air row above the shaft's floor";
    std::vector<Sent> sent = sentSoFar();
    ASSERT_EQ(sent.size(), 2U);
    // The end is told when the path is made (moving), then again at the stop; both carry the check's flag and round.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const Json::Value& move = sent[i].body;
        EXPECT_EQ(sent[i].code, message::kMove);
        EXPECT_EQ(json::getInt(move, "aid"), 1);
        EXPECT_EQ(json::getInt(move, "x"), 400);
        EXPECT_EQ(json::getInt(move, "y"), landed);
        EXPECT_EQ(json::getInt(move, "m"), i == 0 ? 1 : 0);
        EXPECT_EQ(json::getInt(move, "e"), 0);
        EXPECT_EQ(json::getInt(move, "r"), 6);
    }

    // Down to the bottom: out of the map, its action ends with -3 and one heart goes.
    dig(1);
    me->checkRoleDroping(true, 7);
    run(2.0);
    EXPECT_TRUE(me->isOutOfMap());
    EXPECT_TRUE(me->isDead());
    EXPECT_TRUE(me->hasDeathAnimation());
    EXPECT_EQ(stage.finished, (std::vector<std::pair<int, int>>{{kOwnUid, -3}}));
    EXPECT_EQ(stage.allyHearts, 1);
    sent = sentSoFar();
    ASSERT_EQ(sent.size(), 2U);
    // Leaving the map is reported as y = 0, first while moving and then at the stop, just like an
    // ordinary landing.
    EXPECT_EQ(json::getInt(sent[0].body, "y"), 0);
    EXPECT_EQ(json::getInt(sent[0].body, "m"), 1);
    EXPECT_EQ(json::getInt(sent[1].body, "y"), 0);
    EXPECT_EQ(json::getInt(sent[1].body, "m"), 0);
    EXPECT_EQ(json::getInt(sent[1].body, "e"), 1);
    // Further checks change nothing: it has left.
    me->checkRoleDroping(true, 7);
    run(0.5);
    EXPECT_TRUE(sentSoFar().empty());
}

}  // namespace
