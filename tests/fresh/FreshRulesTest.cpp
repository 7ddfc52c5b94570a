/*
 * Pins the tutorial's rules, plain functions from numbers to names, ids, bar sizes and steps, and
 * then checks that the packaged tables and texts hold what the tutorial uses. The rule tests need
 * no fixture, while the content test opens the database around itself.
 */
#include <gmock/gmock.h>

#include "data/SQLite3DB.h"
#include "fresh/FreshRules.h"
#include "tests/common/KitTest.h"

namespace {

TEST(FreshRules, TheOpponentIsNamedByChannel) {
    // The channels with a name of their own are listed beside neighbours such as 18 and 25, which
    // must fall through to the default name.
    const std::pair<int, const char*> cases[] = {{1, "Pellowin"},  {3, "Tavo"},      {13, "Tavo"},     {14, "Tavo"},
                                                 {17, "Tavo"},     {21, "Tavo"},     {24, "Tavo"},     {0, "Garrowen"},
                                                 {18, "Garrowen"}, {25, "Garrowen"}, {103, "Garrowen"}};
    for (const auto& [channel, name] : cases) EXPECT_EQ(fresh::opponentName(channel), name) << channel;
}

TEST(FreshRules, CoatsLoadingAndBars) {
    EXPECT_EQ(fresh::playerCoat(0), 169);
    EXPECT_EQ(fresh::playerShoe(0), 177);
    EXPECT_EQ(fresh::playerCoat(1), 165);
    EXPECT_EQ(fresh::playerShoe(2), 173);
    // Each combatant put down adds 49, so two reach 98 and not a full 100.
    EXPECT_EQ(fresh::loadingPercent(1), 49);
    EXPECT_EQ(fresh::loadingPercent(2), 98);

    EXPECT_FLOAT_EQ(fresh::vitalityPercent(200, false), 99.99F);
    EXPECT_NEAR(fresh::vitalityPercent(200, true), 86.96F, 0.01F);
    EXPECT_FLOAT_EQ(fresh::vitalityPercent(0, false), 0);
    EXPECT_FLOAT_EQ(fresh::powerLook(1000).percent, 99.875F);
    // The glow starts at exactly 800; 799 guards the lower side.
    EXPECT_TRUE(fresh::powerLook(800).glow);
    EXPECT_FALSE(fresh::powerLook(799).glow);
}

// The battle's full-scale numbers: a whole bar is 92 by 10 with its centre at 126, and it shrinks from the right.
TEST(FreshRules, TheLifeBarUsesTheBattlesScale) {
    struct Case {
        int life, limit, width, x;
    };
    // The left edge stays at 126 - 92 / 2 = 80 and x is the centre. Half a life is 46 wide,
    // centred at 80 + 23 = 103; 4750 of 5000 is 87.4, cut to 87, and 80 + 43.5 is cut to 123.
    // Negative life and a limit of 0 both give an empty bar at 80.
    for (const Case& c : {Case{1000, 1000, 92, 126}, Case{500, 1000, 46, 103}, Case{4750, 5000, 87, 123},
                          Case{0, 1000, 0, 80}, Case{-30, 1000, 0, 80}, Case{10, 0, 0, 80}}) {
        const fresh::LifeBarLook look = fresh::lifeBarLook(c.life, c.limit);
        EXPECT_EQ(look.width, c.width) << c.life << "/" << c.limit;
        EXPECT_EQ(look.height, 10);
        EXPECT_EQ(look.x, c.x) << c.life << "/" << c.limit;
    }
}

TEST(FreshRules, EachStepOpensOneControl) {
    EXPECT_TRUE(fresh::stepOf(0).text.empty());
    EXPECT_FALSE(fresh::stepOf(0).arrow);
    EXPECT_TRUE(fresh::stepOf(1).moves);
    EXPECT_TRUE(fresh::stepOf(2).bullte1);
    EXPECT_TRUE(fresh::stepOf(3).bullte2);
    EXPECT_FALSE(fresh::stepOf(4).arrow);
    EXPECT_TRUE(fresh::stepOf(5).special);
    // The arrow is optional and is dereferenced here, so step 5 must have one.
    EXPECT_EQ(*fresh::stepOf(5).arrow, (engine::Vec2{53, -160}));
    // The number in the text key is not the step's: step 9 shows text 8, the last one checked for
    // each language below.
    EXPECT_EQ(fresh::stepOf(9).text, "FRESHER_CONTEXT8");
    EXPECT_EQ(fresh::completeKey(7), "complete_fresh_1_7");
    EXPECT_EQ(fresh::sendKey(7), "send_fresh_1_7");
}

/// The packaged tables and texts that the tutorial cannot do without.
class FreshContent : public KitTest {
protected:
    // Opened here and closed in the destructor, so the database is open for the whole test body.
    FreshContent() { SQLite3DB::getSQLite3DB()->openDB(); }
    ~FreshContent() override { SQLite3DB::getSQLite3DB()->closeDB(); }
};

TEST_F(FreshContent, EveryShotOfTheTutorialCanBeFiredWithoutStallingIt) {
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // The first three are compared with a shell's effect, the last with its pid.
    constexpr int kSilence = 2, kDizzy = 7, kFrozen = 997, kHarmless = 36;
    const std::pair<int, int> shots[] = {{fresh::kPlayerWeapon, 1},
                                         {fresh::kPlayerWeapon, 2},
                                         {fresh::kPlayerWeapon, fresh::kSpecialSlot},
                                         {fresh::kOpponentWeapon, fresh::kSpecialSlot}};
    for (const auto& [weapon, slot] : shots) {
        const std::optional<DBItemPao> row = database.getItemPao(weapon, slot);
        // The row is dereferenced next, so an absent one must end the test here.
        ASSERT_TRUE(row) << weapon << "/" << slot;
        EXPECT_GE(row->pid, 1);
        EXPECT_LE(row->pid, 998);
        EXPECT_NE(row->pid, kHarmless);
        EXPECT_THAT(row->effect, testing::Not(testing::AnyOf(kSilence, kDizzy, kFrozen))) << row->pid;
    }
    const std::map<int, Item> items = database.selectItem();
    // These include the coats and shoes that the rules above hand out: 165, 169, 173 and 177.
    for (const int item : {164, 165, 169, 172, 173, 177, 6, 10, 1}) EXPECT_TRUE(items.contains(item)) << item;
    for (const int language : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        // The language has to be switched before langText is asked, or the same texts would be
        // checked three times.
        useLanguage(language);
        for (int text = 1; text <= 8; ++text) {
            EXPECT_FALSE(langText("FRESHER_CONTEXT" + std::to_string(text)).empty()) << language << " " << text;
        }
    }
}

}  // namespace
