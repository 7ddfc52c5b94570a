/*
 * Checks the game's texts, fonts and localised pictures as one channel after another is started.
 * The choice of language lives in globals: a test sets channel_id, lets MutiLangUtil fill the
 * language state, and then reads languageStr, ERROR_MSG, langText or a picture path. Resources
 * that a test writes itself shadow the baked ones, because the fixture puts its own folder first.
 */
#include <gmock/gmock.h>

#include "common/ErrorText.h"
#include "common/MutiLangUtil.h"
#include "socket/Channel.h"
#include "tests/data/GameDataTest.h"

namespace {

class Languages : public GameDataTest {
protected:
    // channel_id outlives the fixture, so a channel left at 2 or 3 would leak into the tests that
    // run afterwards.
    ~Languages() override { channel_id = kChinaChannel; }

    /// Starts up as the update scene does, for one channel.
    void startFor(int channel) {
        // The channel goes first because none of the three calls is handed it; the error texts
        // come last because they are taken from the language just loaded.
        channel_id = channel;
        MutiLangUtil::initSupportLanguageMap();
        MutiLangUtil::initDefaultLanguage(langType);
        initError();
    }

    static constexpr int kChinaChannel = 103;
};

TEST_F(Languages, EachChannelLoadsItsLanguageAndFontAndEveryErrorHasAText) {
    struct Case {
        int channel;
        const char* code;
        const char* font;
        float buttonScale;
    };
    for (const Case& edition :
         {Case{103, "zh", "Thonburi", 1.25f}, Case{2, "en", "Arial", 1}, Case{3, "vi", "Arial", 1}}) {
        startFor(edition.channel);
        EXPECT_EQ(languageStr, edition.code);
        EXPECT_EQ(FONT_A, edition.font);
        EXPECT_FLOAT_EQ(MutiLangUtil::getButtonFontSizeByLanguageType(langType, 20), 20 * edition.buttonScale);
        for (const auto& [code, text] : ERROR_MSG) EXPECT_FALSE(text.empty()) << edition.code << ' ' << code;
        EXPECT_EQ(ERROR_MSG.size(), 114u) << "116 assignments, two of them to codes named before";
        EXPECT_EQ(errorText(status::kSessionExpired), langText("ERROR_RELOGIN"));
        EXPECT_NE(errorText(status::kSessionExpired), langText("ERROR_SK"));
        EXPECT_EQ(errorText(-3007), langText("ERROR_GIFTBAG_LEVEL"));
        // Code 0 falls back to the general error text, while an unknown code gives an empty
        // string.
        EXPECT_EQ(errorText(0), langText("ERROR"));
        EXPECT_EQ(errorText(-7777), "");
    }
}

TEST_F(Languages, FirstOfTwoKeysWinsAndTipsAreFoundAnywhereInTheKey) {
    addResource("language-test.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<language>
  <!-- a comment -->
  <text name="CONTROL_OK" value="first"/>
  <text name="CONTROL_OK" value="second"/>
  <text name="BATTLE_LOADING_TIPS_1" value="tip"/>
  <text name="MORE_BATTLE_LOADING_TIPS_2" value="tip"/>
  <text name="NO_VALUE"/>
</language>)");
    ASSERT_EQ(MutiLangUtil::initLanguageXml("language-test.xml"), 1);
    EXPECT_EQ(langText("CONTROL_OK"), "first");
    EXPECT_THAT(loadingTipList, testing::ElementsAre("BATTLE_LOADING_TIPS_1", "MORE_BATTLE_LOADING_TIPS_2"));
    EXPECT_FALSE(langValueMap.contains("NO_VALUE"));
    // A file that cannot be found gives 0 and also drops the texts loaded before.
    EXPECT_EQ(MutiLangUtil::initLanguageXml("language-none.xml"), 0);
    EXPECT_TRUE(langValueMap.empty());
}

TEST_F(Languages, PicturesInTheLanguageComeFirstThenEnglishThenPlain) {
    startFor(3);
    addResource("sign.jpg", "plain");
    // The files are added from least to most preferred while the language stays vi, so a
    // remembered earlier answer would fail the next check.
    EXPECT_EQ(MutiLangUtil::getFullPathByLanguageType("sign"), "sign.jpg");
    addResource("sign-en.png", "english");
    EXPECT_EQ(MutiLangUtil::getFullPathByLanguageType("sign"), "sign-en.png");
    addResource("sign-vi.jpg", "vietnamese");
    EXPECT_EQ(MutiLangUtil::getFullPathByLanguageType("sign"), "sign-vi.jpg");
    EXPECT_EQ(MutiLangUtil::getFullPathByLanguageType("no-such-sign"), "");
    EXPECT_EQ(MutiLangUtil::getSpriteByLanguageType("no-such-sign"), nullptr);

    addResource("go_1.png", "normal");
    EXPECT_EQ(MutiLangUtil::getButtonByLanguageType("go", nullptr), nullptr) << "no pressed look";
    addResource("go_2.png", "pressed");
    EXPECT_NE(MutiLangUtil::getButtonByLanguageType("go", nullptr), nullptr);
}

}  // namespace
