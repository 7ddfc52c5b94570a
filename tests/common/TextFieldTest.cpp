/*
 * Types, deletes and taps on a text field and compares the text it holds, from getInputText, with
 * the part it shows, from text. The fixture hangs the field on a form under root, so that a test
 * can hide the form while the field itself stays as it is. Text goes in through insertText as from
 * a keyboard, while touches go through the stage and reach the field by their position. The last
 * test takes the plain field alone and compares two ways of counting its limit.
 */
#include "common/TextFieldWrapper.h"
#include "data/StringUtils.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;

// The box spans x from 100 to 500 and y from 100 to 160, so kInside is well within it and kOutside
// is clear of it on both axes.
constexpr engine::Rect kBox{100, 100, 400, 60};
constexpr Vec2 kInside{300, 130};
constexpr Vec2 kOutside{700, 400};

class TextInput : public KitTest {
protected:
    TextInput() {
        form = root->addChild(engine::Node::create());
        field = form->addChild(TextFieldWrapper::textFieldWithPlaceHolder(nullptr, "Arial", 14, kBox));
        frame();
    }

    void type(std::string_view text) { field->insertText(text); }

    engine::Node* form = nullptr;
    TextFieldWrapper* field = nullptr;
};

// An ASCII character counts 1 and a Chinese one 2 towards the limit. The field compares what it
// already holds with the limit, not what it would hold afterwards.
TEST_F(TextInput, TheLimitIsTestedBeforeEachInsertion) {
    const struct {
        const char* piece;
        int times;
        std::string expected;
    } cases[] = {
        // Twelve ASCII characters or six Chinese ones fill a limit of 12; the next piece is refused.
        {"a", 13, "aaaaaaaaaaaa"},
        {"字", 7, "字字字字字字"},
    };
    for (const auto& one : cases) {
        field->cleanInputText();
        field->setLimitLength(12);
        for (int time = 0; time < one.times; ++time) type(one.piece);
        EXPECT_EQ(field->getInputText(), one.expected);
    }
    // At 11 a paste of several characters still goes in whole.
    field->setInputText("aaaaaaaaaaa");
    // The count of 11 is below 12, so all five characters go in and make 16. From there even a
    // single character is refused.
    type("bcdef");
    EXPECT_EQ(field->getInputText(), "aaaaaaaaaaabcdef");
    type("g");
    EXPECT_EQ(field->getInputText(), "aaaaaaaaaaabcdef");
}

TEST_F(TextInput, APasswordShowsAStarPerByteAndLosesOneByteADeletion) {
    field->setIsPasswordInput(true);
    type("a");
    // This letter takes two bytes in UTF-8, so together with the first one there are three stars.
    type("é");
    EXPECT_EQ(field->getInputText(), "aé");
    EXPECT_EQ(field->text(), "***");
    // The first deletion leaves half of the two-byte letter behind, and only the second one brings
    // the text back to a whole character.
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->getInputText(), "a");
    EXPECT_EQ(field->text(), "*");
}

TEST_F(TextInput, AWideTextShowsItsLastWholeCharacters) {
    const std::string longText = "我们一起来玩这个游戏吧今天天气很好我们一起来玩这个游戏吧";
    // The text arrives in three ways: typed character by character, set at once with one character
    // more, and set that way and then shortened by a deletion.
    for (const int way : {0, 1, 2}) {
        field->cleanInputText();
        if (way == 0) {
            for (const std::string& character : StringUtils::getStrCharVector(longText)) type(character);
        } else {
            field->setInputText(longText + "吗");
            if (way == 2) field->deleteBackward();
        }
        const std::string shown = field->text();
        const std::string typed = field->getInputText();
        // The shown part must be strictly shorter, or the text would have fitted and the checks
        // below would prove nothing.
        EXPECT_LT(shown.size(), typed.size());
        EXPECT_TRUE(typed.ends_with(shown)) << shown;
        // Whole characters only: every shown character is a whole Chinese one.
        EXPECT_EQ(StringUtils::getUtf8CharLength(shown, 2), static_cast<int>(shown.size() / 3 * 2));
        // The field keeps 20 units of its width free, so at most 380 of the 400 are filled. The
        // cursor stands right behind the last shown character.
        EXPECT_LE(field->getTextLength(shown), kBox.width - 20);
        EXPECT_FLOAT_EQ(field->cursor()->position().x, field->getTextLength(shown));
    }
}

TEST_F(TextInput, TapsOpenAndCloseTheKeyboardAndDragsDoNot) {
    tap(kInside);
    EXPECT_TRUE(field->isUsingText());
    EXPECT_TRUE(field->hasKeyboard());
    EXPECT_TRUE(field->cursor()->isVisible());

    // A line feed closes it and is not kept.
    type("hi\n");
    EXPECT_EQ(field->getInputText(), "hi");
    EXPECT_FALSE(field->isUsingText());
    EXPECT_FALSE(field->hasKeyboard());

    // The finger is lifted at (330, 130), still inside the box, so it is the movement and not the
    // place that keeps the keyboard closed.
    stage_.touchBegan(1, kInside);
    frame();
    stage_.touchMoved(1, kInside + Vec2(30, 0));
    stage_.touchEnded(1, kInside + Vec2(30, 0));
    frame();
    EXPECT_FALSE(field->isUsingText());

    tap(kInside);
    EXPECT_TRUE(field->isUsingText());
    tap(kOutside);
    EXPECT_FALSE(field->isUsingText());

    // Hidden forms take no taps.
    form->setVisible(false);
    // Only the parent is hidden, so the field has to heed the visibility of the nodes above it. It
    // is closed at this point, so a tap that got through would show.
    tap(kInside);
    EXPECT_FALSE(field->isUsingText());
}

TEST_F(TextInput, CleaningShowsThePlaceholderAndPutsTheCursorLeft) {
    type("hello");
    // The cursor has to have moved first, or its return to 0 would prove nothing.
    EXPECT_GT(field->cursor()->position().x, 0);
    field->cleanInputText();
    EXPECT_EQ(field->getInputText(), "");
    EXPECT_EQ(field->shownText(), "");
    EXPECT_EQ(field->cursor()->position().x, 0);
}

TEST_F(TextInput, ThePlainFieldLimitsByKeyboardType) {
    auto* const byCount = root->addChild(MyTextFeildInsertText::create(20, {200, 40}, 3, 1));
    auto* const overOnly = root->addChild(MyTextFeildInsertText::create(20, {200, 40}, 3, 0));
    // Both fields have the limit 3 and differ in the last argument. With 1 the field refuses once
    // it holds three characters; with 0 it refuses only when it holds more than three, so "d"
    // still enters and "e" does not.
    for (auto* one : {byCount, overOnly}) {
        for (const char* piece : {"a", "b", "c", "d", "e"}) one->insertText(piece);
    }
    EXPECT_EQ(byCount->text(), "abc");
    EXPECT_EQ(overOnly->text(), "abcd");
}

}  // namespace
