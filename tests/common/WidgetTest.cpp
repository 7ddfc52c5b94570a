/*
 * Checks where small widgets put their parts, how large these are and what they show, by numbers
 * instead of pictures. Most tests build one widget, read back the children it made and compare
 * positions worked out from the size of the design area or of a button picture. Actions and taps
 * need frames to take effect, so those tests hang their widgets on root and run the time by hand.
 * The button helpers read the language when a button is made, so a test sets it first.
 */
#include "common/ExtLabelChange.h"
#include "common/Fonts.h"
#include "common/MutiLangUtil.h"
#include "common/SmallWidgets.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;

class Widgets : public KitTest {};

/// The label drawn on a look of a button: the last child, as its outline lies behind it.
const engine::Label* captionOf(const engine::Node* look) {
    // The node needs at least one child, as back() on an empty list is undefined. The result is
    // null if the last child is not a label.
    return dynamic_cast<const engine::Label*>(look->children().back().get());
}

TEST_F(Widgets, VisibleRectNamesThePointsOfTheDesignArea) {
    // The origin is the lower left corner and y grows upwards, so the top points have y = 640.
    EXPECT_EQ(VisibleRect::getVisibleRect(), engine::Rect(0, 0, 1136, 640));
    const std::pair<Vec2, Vec2> points[] = {
        {VisibleRect::left(), {0, 320}},         {VisibleRect::right(), {1136, 320}},
        {VisibleRect::top(), {568, 640}},        {VisibleRect::bottom(), {568, 0}},
        {VisibleRect::center(), {568, 320}},     {VisibleRect::leftTop(), {0, 640}},
        {VisibleRect::rightTop(), {1136, 640}},  {VisibleRect::leftBottom(), {0, 0}},
        {VisibleRect::rightBottom(), {1136, 0}},
    };
    for (const auto& [point, expected] : points) EXPECT_EQ(point, expected);
}

TEST_F(Widgets, ALabelCountsFromOneNumberToAnother) {
    engine::Label* const label = root->addChild(engine::Label::create("", 20));
    label->runAction(ExtLabelChange::create(1, 0, 7));
    // A frame of no length lets the action write its first number before time passes.
    frame(0);
    EXPECT_EQ(label->text(), "0");
    run(0.5);
    // Halfway from 0 to 7 is 3.5, and the fraction is dropped, not rounded.
    EXPECT_EQ(label->text(), "3");
    run(0.5);
    EXPECT_EQ(label->text(), "7");

    // One reversed action is kept to ask for its duration, and a second one is run on the label.
    const auto back = ExtLabelChange::create(1, 0, 7)->reverse();
    label->runAction(ExtLabelChange::create(1, 0, 7)->reverse());
    frame(0);
    EXPECT_EQ(label->text(), "7");
    EXPECT_FLOAT_EQ(back->duration(), 1);
}

TEST_F(Widgets, AnOutlineIsTwiceItsWidthLargerAndCentredOnItsLabel) {
    // The anchor decides where the label lies around its position, so the outline has to follow
    // the label's box and not its position. A label of 100 by 30 with anchor (0, 0) at (300, 200),
    // for example, has its centre at (350, 215).
    for (const Vec2 anchor : {Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1, 0.25f)}) {
        engine::Label* const label = engine::Label::create("Fire away", 24);
        label->setAnchor(anchor);
        label->setPosition({300, 200});
        label->setColor({10, 20, 30});
        engine::RenderTexture* const outline = Fonts::createStroke(label, 2, engine::kBlack);
        const engine::Size text = label->size();
        // A stroke of 2 adds 2 on each side, so 4 to each dimension, and the sum is then cut to a
        // whole number: 100.6 becomes 104.
        EXPECT_EQ(outline->size(), engine::Size(int(text.width + 4), int(text.height + 4)));
        const engine::Rect labelBox = label->bounds();
        EXPECT_NEAR(outline->position().x, labelBox.center().x, 0.01);
        EXPECT_NEAR(outline->position().y, labelBox.center().y, 0.01);
        // The label is as it was.
        EXPECT_EQ(label->position(), Vec2(300, 200));
        EXPECT_EQ(label->color(), engine::Color(10, 20, 30));
    }
}

TEST_F(Widgets, ButtonTextIsTunedByLanguageAndMovesDownWhenPressed) {
    const struct {
        int language;
        float size;
        float lift;
    } cases[] = {{Language::kEnglish, 32, 3}, {Language::kChinese, 40, 0}, {Language::kVietnamese, 32, 0}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.language);
        langType = one.language;
        engine::MenuItem* const button = MutiLangUtil::getControlButton(
            "Go", FONT_A, 16, engine::kWhite, engine::kBlack, "button_1_178_84.png", "button_2_178_84.png", nullptr);
        const engine::Label* normal = captionOf(button->normalLook());
        const engine::Label* pressed = captionOf(button->selectedLook());
        EXPECT_FLOAT_EQ(normal->fontSize(), one.size);
        // 42 and 89 are half the height and half the width of the 178 by 84 button. In English the
        // caption stands at 42 + 3 + 3.2 = 48.2 and drops to 41.8 when pressed.
        EXPECT_FLOAT_EQ(normal->position().y, 42 + one.lift + 3.2f);
        EXPECT_FLOAT_EQ(pressed->position().y, 42 + one.lift - 3.2f);
        EXPECT_FLOAT_EQ(normal->position().x, 89);
        // No disabled look: the normal one stands in.
        EXPECT_EQ(button->disabledLook(), nullptr);
    }
    // The stroke is an eighth of the font size in Vietnamese and a fifteenth in Chinese.
    EXPECT_FLOAT_EQ(MutiLangUtil::getPstrokeSizeByLanguageType(Language::kVietnamese, 32), 4);
    EXPECT_FLOAT_EQ(MutiLangUtil::getPstrokeSizeByLanguageType(Language::kChinese, 40), 40.0f / 15);
}

TEST_F(Widgets, TheFourLineButtonTunesItsCallersOffsetsInPlace) {
    MutiLangUtil::Offsets dys{0, 10, 20, 30};
    const MutiLangUtil::Offsets dxs{0, 0, 0, 0};
    const MutiLangUtil::Texts texts{"a", "b", "c", "d"};
    // The same array is handed over twice and each call adds 3 to it, so the second offset goes
    // from 10 to 13 and then to 16. A caller that reuses its array therefore shifts the lines
    // further every time.
    for (const float expected : {3.0f, 6.0f}) {
        const auto parts =
            MutiLangUtil::getControlButtonEx(texts, FONT_A, 10, engine::kWhite, engine::kBlack, "button_1_178_84.png",
                                             "button_2_178_84.png", "", nullptr, dys, dxs);
        EXPECT_FLOAT_EQ(dys[1], 10 + expected);
        EXPECT_NE(parts.at(0), nullptr);
        EXPECT_EQ(parts.at(3), nullptr);
        // A part that was not made still has an entry, holding null; without the entry, at() would
        // throw.
        for (const int key : {12, 13, 14, 15}) EXPECT_EQ(parts.at(key), nullptr);
        // The first pass expects 42 + 13 + 2 = 57 and the second 42 + 16 + 2 = 60.
        EXPECT_FLOAT_EQ(parts.at(5)->position().y, 42 + dys[1] + 2);
        EXPECT_EQ(parts.at(6)->shownText(), "c");
    }
}

TEST_F(Widgets, TheCaptionedButtonAndTheGridLayerStandWhereTheySay) {
    int pressed = 0;
    MyMenuItemImage* const button = MyMenuItemImage::initMyMenuItemImage(
        "Go", "button_1_178_84.png", "button_2_178_84.png", 20, [&pressed] { ++pressed; }, {255, 214, 65});
    engine::Menu* const menu = root->addChild(engine::Menu::create({button}));
    // With the menu at the origin, the button's own position is also its place on the stage, where
    // the tap goes.
    menu->setPosition({});
    button->setPosition({300, 200});
    frame();
    // This button carries its caption itself, not on its looks.
    const engine::Label* caption = captionOf(button);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Go");
    EXPECT_EQ(caption->position(), button->size().center());
    EXPECT_EQ(caption->color(), engine::Color(255, 214, 65));
    tap({300, 200});
    EXPECT_EQ(pressed, 1);

    engine::Sprite* const overlay = engine::Sprite::create("button_2_178_84.png");
    GridA* const grid = root->addChild(GridA::create("dialog.png", 1, 10, -20, overlay));
    const engine::Node* picture = grid->children().front();
    EXPECT_EQ(picture->shownPicture(), "dialog.png");
    // The offsets count from the middle of the design area, which gives (578, 300).
    EXPECT_EQ(picture->position(), Vec2(568 + 10, 320 - 20));
    EXPECT_EQ(overlay->parent(), picture);
    EXPECT_EQ(overlay->position(), picture->size().center());
}

}  // namespace
