// Frames drawn only where they changed: what is compared, what is hidden, and that the picture stays the same.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/detail/Frame.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using detail::PixelBox;

namespace {

using Rgb = std::array<int, 3>;
// Colours are compared exactly, with no tolerance. colorAt leaves alpha out, so these hold red,
// green and blue alone; black is what the tests expect where nothing is drawn.
constexpr Rgb kBlackPixel{0, 0, 0};
constexpr Rgb kRedPixel{255, 0, 0};
constexpr Rgb kGreenPixel{0, 255, 0};

/// A plain upright square in a frame, of an identity that stands for its texture and contents.
void addSquare(detail::Frame& frame, std::uint64_t identity, float left, float top, float side,
               SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
    const SDL_Color white{255, 255, 255, 255};
    const std::array<SDL_Vertex, 4> corners{{{{left, top}, white, {0, 0}},
                                             {{left + side, top}, white, {1, 0}},
                                             {{left + side, top + side}, white, {1, 1}},
                                             {{left, top + side}, white, {0, 1}}}};
    // The texture is null in all these draws, so the identity has to tell pictures apart. Give two
    // squares the same identity only when they stand for the same picture.
    frame.add(nullptr, identity, mode, {0, 0, 240, 160}, corners.data(), 4);
}

/// An upright rectangle, opaque, in a group.
void addOpaque(detail::Frame& frame, std::uint64_t identity, float x0, float y0, float x1, float y1, int group) {
    const SDL_Color white{255, 255, 255, 255};
    const std::array<SDL_Vertex, 4> corners{
        {{{x0, y0}, white, {0, 0}}, {{x1, y0}, white, {1, 0}}, {{x1, y1}, white, {1, 1}}, {{x0, y1}, white, {0, 1}}}};
    // SDL_BLENDMODE_NONE writes the source over what is there, so the rectangle can hide what was
    // added before it. Rectangles given the same group count as tiles of one picture.
    frame.add(nullptr, identity, SDL_BLENDMODE_NONE, {0, 0, 240, 160}, corners.data(), 4, false, group);
}

// Right and bottom are the first column and row outside the box: {0, 0, 60, 80} fills columns 0 to
// 59 and rows 0 to 79.
void addOpaque(detail::Frame& frame, std::uint64_t identity, PixelBox box, int group) {
    addOpaque(frame, identity, static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
              static_cast<float>(box.bottom), group);
}

const PixelBox kScreen{0, 0, 240, 160};

// True when a single box contains all of `wanted`. Two boxes that cover it only together give
// false, and so does a box that covers just a part of it.
bool covers(const std::vector<PixelBox>& boxes, const PixelBox& wanted) {
    for (const PixelBox& box : boxes) {
        if (box.contains(wanted)) return true;
    }
    return false;
}

TEST(FrameDamage, OnlyWhatChangedIsDrawnAgain) {
    detail::Frame before;
    addSquare(before, 1, 0, 0, 240);
    addSquare(before, 2, 10, 10, 20);
    addSquare(before, 3, 100, 100, 20);
    detail::hideCovered(before, kScreen);

    // A copy taken after hideCovered, so the draws and their shown flags are the same on both
    // sides.
    detail::Frame same = before;
    EXPECT_TRUE(detail::damage(before, same, kScreen).empty()) << "a frame like the last one draws nothing";

    detail::Frame moved;
    addSquare(moved, 1, 0, 0, 240);
    addSquare(moved, 2, 50, 10, 20);
    addSquare(moved, 3, 100, 100, 20);
    // Square 2 goes from x 10 to x 50 and keeps its size, so both places need drawing: the old one
    // to bring back what lies beneath, the new one to show the square.
    const auto boxes = detail::damage(before, moved, kScreen);
    EXPECT_TRUE(covers(boxes, {10, 10, 30, 30})) << "where it was";
    EXPECT_TRUE(covers(boxes, {50, 10, 70, 30})) << "where it is";
    EXPECT_FALSE(covers(boxes, {100, 100, 120, 120})) << "what stayed is left alone";

    // Two overlapping squares that swap places in the order change the pixels where they overlap.
    detail::Frame overlapping;
    // Square 2 spans 10 to 30 and square 4 spans 20 to 40 on both axes, so they share 20 to 30. No
    // square moves here, so comparing places without the order would find no difference.
    addSquare(overlapping, 1, 0, 0, 240);
    addSquare(overlapping, 2, 10, 10, 20);
    addSquare(overlapping, 4, 20, 20, 20);
    detail::Frame overlappingSwapped;
    addSquare(overlappingSwapped, 1, 0, 0, 240);
    addSquare(overlappingSwapped, 4, 20, 20, 20);
    addSquare(overlappingSwapped, 2, 10, 10, 20);
    EXPECT_TRUE(covers(detail::damage(overlapping, overlappingSwapped, kScreen), {20, 20, 30, 30}));

    // A square added in the middle damages only its own place, however many follow it.
    detail::Frame inserted;
    addSquare(inserted, 1, 0, 0, 240);
    addSquare(inserted, 2, 10, 10, 20);
    addSquare(inserted, 5, 200, 10, 10);
    addSquare(inserted, 3, 100, 100, 20);
    const auto added = detail::damage(before, inserted, kScreen);
    // An assertion rather than an expectation, because front() on an empty vector is undefined. A
    // comparison index by index would fail here: square 3 moves from index 2 to index 3 without
    // changing on the screen.
    ASSERT_EQ(added.size(), 1U);
    EXPECT_EQ(added.front(), (PixelBox{200, 10, 210, 20}));
}

TEST(FrameDamage, WhatAnOpaqueRectangleHidesIsNeitherDrawnNorCompared) {
    // Draws added later lie on top. Square 3 is opaque over 0 to 100, so it hides square 1 (10 to
    // 30) and square 2 (25 to 45). Square 4 lies wholly under square 5, which is blended. Square 6
    // begins at x 250, past the right edge at 240; being the last, its removal leaves the other
    // indexes as they were.
    detail::Frame frame;
    addSquare(frame, 1, 10, 10, 20);
    addSquare(frame, 2, 25, 25, 20);
    addSquare(frame, 3, 0, 0, 100, SDL_BLENDMODE_NONE);
    addSquare(frame, 4, 150, 10, 20);
    addSquare(frame, 5, 140, 0, 60, SDL_BLENDMODE_BLEND);
    addSquare(frame, 6, 250, 10, 20);
    detail::hideCovered(frame, kScreen);
    EXPECT_FALSE(frame.draws[0].shown);
    EXPECT_FALSE(frame.draws[1].shown);
    EXPECT_TRUE(frame.draws[2].shown);
    EXPECT_TRUE(frame.draws[3].shown) << "a blended picture hides nothing";
    EXPECT_EQ(frame.draws.size(), 5U) << "nothing off the screen is kept";

    // The tiles of one picture hide together what each hides only in part; two pictures' parts are not added up.
    const auto hiddenUnder = [](PixelBox under, std::array<PixelBox, 2> covers, bool oneGroup) {
        detail::Frame tiles;
        // The rectangle underneath has a group of its own, so it never counts as a tile of the
        // covers. It is added first, which makes it draws[0] and puts it below them.
        addOpaque(tiles, 1, under, tiles.newGroup());
        const int group = tiles.newGroup();
        for (const PixelBox& cover : covers) addOpaque(tiles, 2, cover, oneGroup ? group : tiles.newGroup());
        detail::hideCovered(tiles, kScreen);
        return !tiles.draws[0].shown;
    };
    // The covers meet at x 100, in the middle of a square from 98 to 102, so each hides two of its
    // four columns and only the two together hide it.
    EXPECT_TRUE(hiddenUnder({98, 98, 102, 102}, {{{96, 96, 100, 104}, {100, 96, 104, 104}}}, true));
    // The covers reach over columns 96 to 101 and 97 to 102, which leaves column 103 bare. Each is
    // 6 columns wide, so adding their widths would give 12 and wrongly fill a cell of 8.
    EXPECT_FALSE(hiddenUnder({102, 98, 104, 100}, {{{96, 96, 102, 104}, {97, 96, 103, 104}}}, false))
        << "overlapping covers of two pictures, with a column between them uncovered";

    // A change under the cover makes no damage.
    detail::Frame changed = frame;
    // Flipping one bit makes the key differ from its twin in `frame`. The copy also took over
    // shown as false, and that is what must keep the difference from counting.
    changed.draws[0].key ^= 1;
    EXPECT_TRUE(detail::damage(frame, changed, kScreen).empty());
}

TEST(FrameDamage, TheTilesOfOnePictureOffWholePixelsHideTogetherFromEdgeToEdge) {
    // A square under two side by side tiles of one picture, or of two, meeting at x 100.37, with their outer edges
    // off whole pixels too. What is hidden is counted in cells of 8 pixels: x and y 88 to 112 here.
    const auto hidden = [](PixelBox under, bool oneGroup, float left) {
        detail::Frame frame;
        addOpaque(frame, 1, under, frame.newGroup());
        const int group = frame.newGroup();
        // A pixel belongs to the tile that holds its centre. Column 99 (centre 99.5) falls to the
        // left tile and column 100 (centre 100.5) to the right one. At the outer edges, 87.6 takes
        // in column 88 and 112.2 takes in column 111, so together the tiles fill 88 to 112.
        addOpaque(frame, 2, left, 87.6F, 100.37F, 112.3F, group);
        addOpaque(frame, 3, 100.37F, 87.6F, 112.2F, 112.3F, oneGroup ? group : frame.newGroup());
        detail::hideCovered(frame, kScreen);
        return !frame.draws[0].shown;
    };
    // The last three rows move the left edge past the centre of column 88, which is at 88.5. At
    // 88.6 the centre is outside; at 88.45 it is inside by 0.05, which must still count as
    // uncovered; at 88.2 it is inside by 0.3 and counts as covered. The margin wanted at an outer
    // edge therefore lies between those two distances.
    const struct {
        const char* what;
        PixelBox under;
        bool oneGroup;
        float left;
        bool hidden;
    } cases[] = {
        {"across the seam", {96, 96, 104, 104}, true, 87.6F, true},
        {"across the seam of two pictures", {96, 96, 104, 104}, false, 87.6F, false},
        {"to the pixels whose centres are inside", {88, 88, 112, 112}, true, 87.6F, true},
        {"to a pixel whose centre is outside", {88, 88, 104, 104}, true, 88.6F, false},
        {"to a pixel whose centre is just inside an outer edge", {88, 88, 104, 104}, true, 88.45F, false},
        {"to a pixel whose centre is well inside an outer edge", {88, 88, 104, 104}, true, 88.2F, true},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(hidden(each.under, each.oneGroup, each.left), each.hidden) << each.what;
    }
}

TEST(FrameDamage, DrawingABoxBeginsWithThePictureThatCoversItWhole) {
    // The indexes expected below follow from the order of adding: 0 is the first square, 1 to 8
    // are the backdrop's tiles, 9 is the blended square and 10 is the opaque corner.
    detail::Frame frame;
    addSquare(frame, 1, 10, 10, 20);
    const int backdrop = frame.newGroup();
    // Four columns of 60 by two rows of 80 fill the 240 by 160 screen exactly, with no tile to
    // spare.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 2; ++row)
            addOpaque(frame, 2, {column * 60, row * 80, column * 60 + 60, row * 80 + 80}, backdrop);
    }
    addSquare(frame, 3, 50, 50, 20);
    addOpaque(frame, 4, {200, 100, 240, 160}, -1);
    detail::hideCovered(frame, kScreen);
    EXPECT_EQ(detail::coverFrom(frame, kScreen), std::optional<std::size_t>(1)) << "the backdrop's tiles";
    // Both the backdrop and the corner rectangle cover this box whole. The later one wins, since
    // whatever is drawn before it would be painted over.
    EXPECT_EQ(detail::coverFrom(frame, {210, 110, 230, 150}), std::optional<std::size_t>(10)) << "the last square";
    // Index 3 is the third tile, column 1 and row 0, because the inner loop runs over rows.
    // Without it x 60 to 120, y 0 to 80 is open, and no other draw covers the screen whole.
    frame.draws.erase(frame.draws.begin() + 3);
    EXPECT_EQ(detail::coverFrom(frame, kScreen), std::nullopt) << "a tile short";
}

TEST(FrameDamage, SideBySideQuadsOfOnePictureAreJoinedWhereTheyCarryOn) {
    // Top, bottom and the v range are the same in all these quads, so the cases differ only along
    // x, in u and in alpha.
    const auto quad = [](float left, float right, float u0, float u1, Uint8 alpha = 255) {
        const SDL_Color color{255, 255, 255, alpha};
        return std::array<SDL_Vertex, 4>{{{{left, 20}, color, {u0, 0.25F}},
                                          {{right, 20}, color, {u1, 0.25F}},
                                          {{right, 30.5F}, color, {u1, 0.5F}},
                                          {{left, 30.5F}, color, {u0, 0.5F}}}};
    };
    // 64 pixels wide with u from 0 to 0.25, which is 64 texels of a texture 256 wide: one texel to
    // a pixel. A quad that carries on must start at x 74.25 and u 0.25 and keep that rate. The
    // narrower tile does, with 16 texels over 16 pixels, while the other rate puts 128 texels on
    // 64 pixels.
    const auto first = quad(10.25F, 74.25F, 0, 0.25F);
    const struct {
        const char* what;
        std::array<SDL_Vertex, 4> next;
        bool joined;
    } cases[] = {
        {"the next tile", quad(74.25F, 138.25F, 0.25F, 0.5F), true},
        {"a narrower last tile", quad(74.25F, 90.25F, 0.25F, 0.3125F), true},
        {"a gap in the texels", quad(74.25F, 138.25F, 0.26F, 0.51F), false},
        {"another rate of texels", quad(74.25F, 138.25F, 0.25F, 0.75F), false},
        {"another colour", quad(74.25F, 138.25F, 0.25F, 0.5F, 128), false},
        {"back over the first", quad(74.25F, 20.25F, 0.25F, 0.0390625F), false},
        {"apart", quad(80, 144, 0.25F, 0.5F), false},
    };
    for (const auto& each : cases) {
        // The quad that runs back over the first passes a test of edge and rate alone: it goes 54
        // pixels to the left and 54 texels back, still one to one. Its direction is what must rule
        // it out.
        EXPECT_EQ(detail::carriesOn(first.data(), each.next.data(), 256, 64), each.joined) << each.what;
    }
}

TEST(FrameDamage, OnlyTexelsLandingOneToAPixelOnWholePixelsGoUnsmoothed) {
    const SDL_Color white{255, 255, 255, 255};
    // Height 8 with v from 0 to 1 matches the texture's 8 rows, so the rows of the table vary just
    // the x side: where the quad starts, how wide it is and which texels it takes.
    const auto quad = [&](float left, float top, float width, float height, float u0, float u1) {
        return std::array<SDL_Vertex, 4>{{{{left, top}, white, {u0, 0}},
                                          {{left + width, top}, white, {u1, 0}},
                                          {{left + width, top + height}, white, {u1, 1}},
                                          {{left, top + height}, white, {u0, 1}}}};
    };
    const struct {
        const char* what;
        std::array<SDL_Vertex, 4> fan;
        bool exact;
    } cases[] = {
        {"upright on whole pixels", quad(10, 20, 16, 8, 0, 1), true},
        {"mirrored", quad(10, 20, 16, 8, 1, 0), true},
        {"a part from a whole texel", quad(10, 20, 8, 8, 0.5f, 1), true},
        {"on half pixels", quad(10.5f, 20, 16, 8, 0, 1), false},
        {"scaled", quad(10, 20, 32, 8, 0, 1), false},
        {"a part from half a texel", quad(10, 20, 8, 8, 0.53125f, 1.03125f), false},
    };
    for (const auto& each : cases) {
        // The texture is 16 by 8. From u 0.5 the part starts at texel 8 and puts 8 texels on 8
        // pixels. From u 0.53125 it starts at texel 8.5, so each pixel centre would land on the
        // border between two texels, even though the scale is still one to one.
        EXPECT_EQ(detail::isOneToOne(each.fan.data(), 4, 16, 8), each.exact) << each.what;
    }
    auto turned = quad(10, 20, 16, 8, 0, 1);
    // Only the top right corner moves, by a whole pixel. All the corners stay on whole pixels, so
    // it is the slanted edge that has to be noticed.
    turned[1].position.y += 1;
    EXPECT_FALSE(detail::isOneToOne(turned.data(), 4, 16, 8)) << "turned";
}

class FrameTest : public EngineTest {
protected:
    // The base constructor has already made the stage by the time this initializer runs, which
    // show() needs. It also steps by zero seconds, so the scene is in place before the test body
    // starts.
    FrameTest() : layer(show(Layer::create())) {}

    // Adds a picture already written to the resources. `at` is its centre in design points, with y
    // going up: a 10 by 10 picture at {30, 30} spans 25 to 35.
    Sprite* sprite(const std::string& name, Vec2 at) {
        Sprite* const added = layer->addChild(Sprite::create(name));
        added->setPosition(at);
        return added;
    }

    Layer* layer;
};

TEST_F(FrameTest, AFrameWithNoChangePresentsNothingAndTheNextChangeIsDrawnAtOnce) {
    Sprite* const red = sprite(picture("red.png", 10, 10, {255, 0, 0, 255}), {30, 30});
    sprite(picture("green.png", 10, 10, {0, 255, 0, 255}), {200, 100});
    // showFrame tells whether anything was presented. The first call has everything to draw, and
    // the second finds the same picture and must return false.
    EXPECT_TRUE(stage().showFrame());
    EXPECT_FALSE(stage().showFrame());
    stage().step(kFrame);
    EXPECT_FALSE(stage().showFrame()) << "timers that change nothing draw nothing";

    red->setPosition({60, 30});
    EXPECT_TRUE(stage().showFrame());
    EXPECT_LT(stage().canvas().lastFrameCost().pixels, 240 * 160 * 1.25) << "a small change is not drawn whole";
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {60, 30}), kRedPixel);
    EXPECT_EQ(colorAt(frame, {30, 30}), kBlackPixel) << "the old place is cleared";
    EXPECT_EQ(colorAt(frame, {200, 100}), kGreenPixel) << "what did not change is still there";

    // Now only the two places are drawn again, into the frame kept from before.
    red->setPosition({90, 30});
    EXPECT_TRUE(stage().showFrame());
    const Image again = stage().screenshot();
    EXPECT_EQ(colorAt(again, {90, 30}), kRedPixel);
    EXPECT_EQ(colorAt(again, {60, 30}), kBlackPixel);
    EXPECT_EQ(colorAt(again, {200, 100}), kGreenPixel);

    // No node changes here, so the next frame can be presented only because the canvas no longer
    // counts on what the window shows.
    stage().canvas().forgetShown();
    EXPECT_TRUE(stage().showFrame()) << "an uncovered window is drawn again";
}

TEST_F(FrameTest, AWindowThatShowsPartsIsShownOnlyWhatWasDrawnAgain) {
    std::vector<PixelRect> shown;
    int presents = 0;
    stage().canvas().presentPartsWith([&](std::span<const PixelRect> parts) {
        // A span does not own its elements, so the parts are copied out to be read after the call.
        // Each call replaces the last list, and `shown` holds the parts of the latest present.
        shown.assign(parts.begin(), parts.end());
        ++presents;
    });
    Sprite* const red = sprite(picture("red.png", 10, 10, {255, 0, 0, 255}), {30, 30});
    sprite(picture("green.png", 10, 10, {0, 255, 0, 255}), {200, 100});
    EXPECT_TRUE(stage().showFrame());
    EXPECT_EQ(presents, 0) << "a window of a new size takes it on a whole present";
    EXPECT_TRUE(stage().showFrame()) << "after which the frame is drawn again";
    ASSERT_EQ(presents, 1);
    // PixelRect holds x, y, width and height, unlike PixelBox with its right and bottom edges.
    // This is the whole window as a single part.
    EXPECT_EQ(shown, (std::vector<PixelRect>{{0, 0, 240, 160}}));

    red->setPosition({60, 30});
    EXPECT_TRUE(stage().showFrame());
    ASSERT_EQ(presents, 2);
    // Parts that overlap are counted twice, which can only make the limit harder to meet. The
    // limit is 9600 pixels, while the old and the new place are 100 pixels each.
    long long area = 0;
    for (const PixelRect& part : shown) area += static_cast<long long>(part.width) * part.height;
    EXPECT_LT(area, 240 * 160 / 4) << "only around the old place and the new";
    const auto within = [&](int x, int y) {
        return std::ranges::any_of(shown, [&](const PixelRect& part) {
            return x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
        });
    };
    // Design points (30, 30) and (60, 30) are window pixels (30, 130) and (60, 130).
    EXPECT_TRUE(within(30, 130) && within(60, 130));
    // The green square's design point (200, 100) is window pixel (200, 60), as window rows count
    // from the top: 160 - 100 = 60.
    EXPECT_FALSE(within(200, 60)) << "what did not change is not shown again";

    EXPECT_FALSE(stage().showFrame());
    EXPECT_EQ(presents, 2) << "nothing changed, nothing shown";
    EXPECT_EQ(colorAt(stage().screenshot(), {60, 30}), kRedPixel);
}

TEST_F(FrameTest, ANodeThatMovesOntoTheScreenIsDrawn) {
    // Centred at x -50 the square spans -55 to -45, wholly off the screen, so the first frame is
    // presented with no draws. At x 5 it spans 0 to 10, and the point at x 3 is inside it.
    Sprite* const red = sprite(picture("red.png", 10, 10, {255, 0, 0, 255}), {-50, 30});
    EXPECT_TRUE(stage().showFrame());
    EXPECT_EQ(stage().canvas().lastFrameCost().drawn, 0);
    red->setPosition({5, 30});
    EXPECT_TRUE(stage().showFrame());
    EXPECT_EQ(colorAt(stage().screenshot(), {3, 30}), kRedPixel);
}

TEST_F(FrameTest, ChangedTexturesAndTextAreDrawnAgain) {
    // The test and the sprite share this texture. Refreshing it later calls nothing on the sprite,
    // so the change has to be noticed through the texture itself.
    auto texture = std::make_shared<Texture>(Image(20, 20));
    Sprite* const canvas = layer->addChild(Sprite::create(texture));
    canvas->setPosition({40, 40});
    Label* const label = layer->addChild(Label::create("I", 30));
    label->setPosition({150, 80});
    EXPECT_TRUE(stage().showFrame());
    const Image before = stage().screenshot();

    Image red(20, 20);
    // Sets red and alpha of each four-byte pixel. Green and blue stay at the zero a new image
    // starts with, which the exact comparison with kRedPixel needs.
    for (std::size_t at = 0; at < red.pixels.size(); at += 4) red.pixels[at] = red.pixels[at + 3] = 255;
    texture->refresh(red, {0, 0, 20, 20});
    EXPECT_TRUE(stage().showFrame()) << "a refreshed texture";
    EXPECT_EQ(colorAt(stage().screenshot(), {40, 40}), kRedPixel);

    label->setText("WWWW");
    EXPECT_TRUE(stage().showFrame()) << "new text";
    const Image after = stage().screenshot();
    int changed = 0;
    // Compares one row of 80 pixels through the label's position, adding one for each column whose
    // colour differs.
    for (int x = 110; x < 190; ++x) changed += colorAt(before, Vec2(x, 80)) != colorAt(after, Vec2(x, 80));
    EXPECT_GT(changed, 10);
}

TEST_F(FrameTest, ALargePictureInTilesLooksAsItDidWhole) {
    // 200 by 100: the left half clear, the right half opaque red with a green column at its right edge.
    Image image(200, 100);
    for (int row = 0; row < 100; ++row) {
        for (int column = 100; column < 200; ++column) {
            std::uint8_t* const pixel = image.at(column, row);
            pixel[column >= 190 ? 1 : 0] = 255;
            pixel[3] = 255;
        }
    }
    ASSERT_TRUE(image.savePng(resources() + "half.png"));
    // Centred at {120, 110}, the picture spans x 20 to 220 and y 60 to 160, so design x 150 shows
    // column 130 and x 215 shows column 195. The mirrored one reaches up to y 90, and the probes
    // at y 110 and y 40 each touch a single picture.
    Sprite* const plain = sprite("half.png", {120, 110});
    Sprite* const mirrored = sprite("half.png", {120, 40});
    mirrored->setFlipX(true);
    // Hidden under the opaque half: not drawn at all.
    sprite(picture("blue.png", 10, 10, {0, 0, 255, 255}), {180, 110})->setZ(-1);
    plain->setZ(1);

    // No showFrame comes first: taking the screenshot draws the frame, and the cost read below is
    // the cost of that drawing.
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {60, 110}), kBlackPixel);
    EXPECT_EQ(colorAt(frame, {150, 110}), kRedPixel);
    EXPECT_EQ(colorAt(frame, {215, 110}), kGreenPixel);
    EXPECT_EQ(colorAt(frame, {25, 40}), kGreenPixel) << "mirrored, the green edge is on the left";
    EXPECT_EQ(colorAt(frame, {80, 40}), kRedPixel);
    EXPECT_EQ(colorAt(frame, {180, 40}), kBlackPixel);
    const Canvas::FrameCost& cost = stage().canvas().lastFrameCost();
    EXPECT_LT(cost.drawn, cost.asked) << "the sprite under the opaque half is left out";
    // Two whole pictures would be 40000 pixels and their opaque halves are 20000. The limit of
    // 30000 leaves room for tiles that are only partly clear.
    EXPECT_LT(cost.pixels, 0.75 * 2 * 200 * 100) << "the clear halves are left out";
}

TEST_F(FrameTest, AnOpaquePictureOffWholePixelsHidesWhatIsUnderItWithoutGaps) {
    sprite(picture("green.png", 240, 160, {0, 255, 0, 255}), {120, 80})->setZ(-1);
    // The edges fall at x 20.37 and 220.37, so the centres from 20.5 to 219.5 are inside: exactly
    // 200 columns. In the same way y 10.61 to 150.61 holds 140 rows, which gives the exact count
    // expected below.
    sprite(picture("red.png", 200, 140, {255, 0, 0, 255}), {120.37F, 80.61F});

    const Image frame = stage().screenshot();
    int red = 0, green = 0, other = 0;
    for (int row = 0; row < 160; ++row) {
        for (int column = 0; column < 240; ++column) {
            const Rgb color = colorAt(frame, Vec2(column, row));
            (color == kRedPixel ? red : color == kGreenPixel ? green : other) += 1;
        }
    }
    // A blended edge or a gap between tiles would give a colour that is neither pure red nor pure
    // green, and would be counted here.
    EXPECT_EQ(other, 0) << "every pixel is the one picture's or the other's";
    EXPECT_EQ(red, 200 * 140);
    const Canvas::FrameCost& cost = stage().canvas().lastFrameCost();
    EXPECT_LT(cost.drawn, cost.asked) << "the tiles under the red picture are left out";
    EXPECT_LT(cost.batches, 8) << "side by side tiles are drawn as one";
}

/// Both ways of drawing a frame in parts: in the window that keeps its picture, and in a kept picture copied to it.
class FrameInParts : public FrameTest, public testing::WithParamInterface<bool> {};

// Bool() runs the test once with false and once with true, and the value goes to
// setWindowKeepsPictures.
INSTANTIATE_TEST_SUITE_P(WindowKeepsPictures, FrameInParts, testing::Bool());

TEST_P(FrameInParts, AFrameDrawnInPartsLooksAsOneDrawnWhole) {
    stage().canvas().setWindowKeepsPictures(GetParam());
    // A backdrop larger than the screen, in tiles of every kind: clear, opaque and in between.
    Image backdrop(300, 200);
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 300; ++column) {
            std::uint8_t* const pixel = backdrop.at(column, row);
            // Columns from 256 on wrap around, so column 260 gets red 4. Alpha is 0 left of column
            // 70, 255 in the upper 100 rows of the rest, and 100 to 199 below them.
            pixel[0] = static_cast<std::uint8_t>(column);
            pixel[1] = static_cast<std::uint8_t>(row);
            pixel[2] = 90;
            pixel[3] = column < 70 ? 0 : (row < 100 ? 255 : static_cast<std::uint8_t>(row));
        }
    }
    ASSERT_TRUE(backdrop.savePng(resources() + "backdrop.png"));
    sprite("backdrop.png", {130, 90});
    // One opaque picture and two translucent ones. Odd sizes such as 7 by 15 put edges on half
    // pixels when the centre is on a whole one.
    const std::string pictures[] = {picture("a.png", 12, 9, {250, 40, 40, 255}),
                                    picture("b.png", 7, 15, {40, 250, 90, 160}),
                                    picture("c.png", 20, 20, {60, 90, 250, 90})};
    std::vector<Sprite*> sprites;
    // A fixed seed makes the scene and its changes repeat from run to run. One more or one fewer
    // call to `next` shifts every later pick.
    unsigned seed = 7;
    // Unsigned arithmetic wraps without undefined behaviour. The shift keeps the upper 16 bits, so
    // the cast is never negative and the result lies in 0 to below - 1; `below` must be above
    // zero.
    const auto next = [&](int below) { return static_cast<int>((seed = seed * 1103515245U + 12345U) >> 16) % below; };
    for (int index = 0; index < 40; ++index) {
        Sprite* const added = sprite(pictures[index % 3], {next(240), next(160)});
        added->setRotation(static_cast<float>(next(4) == 0 ? next(360) : 0));
        added->setOpacity(next(3) == 0 ? 120 : 255);
        added->setFlipX(next(2) == 0);
        if (next(5) == 0) added->setBlend(Blend::Additive);
        sprites.push_back(added);
    }
    // The sprites are given z from -1 to 1 below, so at z 5 this layer stays on top of them, and a
    // change to any sprite under it has to be drawn again together with the layer.
    layer->addChild(ColorLayer::create({20, 30, 40}, 60))->setZ(5);
    layer->addChild(Label::create("Tiles", 20))->setPosition({60, 140});
    EXPECT_TRUE(stage().showFrame());

    // One sprite changes per frame, and each frame is drawn over what the earlier ones left. An
    // error in any part therefore stays in the picture until that place is drawn again.
    for (int change = 0; change < 30; ++change) {
        Sprite* const moved = sprites[next(static_cast<int>(sprites.size()))];
        switch (next(5)) {
            case 0: moved->setPosition(moved->position() + Vec2(next(9) - 4, next(9) - 4)); break;
            case 1: moved->setRotation(moved->rotation() + 15.5f); break;
            case 2: moved->setVisible(!moved->isVisible()); break;
            case 3: moved->setZ(next(3) - 1); break;
            default: moved->setOpacity(next(256)); break;
        }
        EXPECT_TRUE(stage().showFrame());
    }
    // This must be taken before forgetShown, which makes the next screenshot draw everything anew.
    // The two images then show the same scene, reached in two ways.
    const Image inParts = stage().screenshot();
    stage().canvas().forgetShown();
    const Image whole = stage().screenshot();
    // The loop indexes both images by the size of `whole`, so unequal sizes must stop the test
    // here. It compares single bytes, alpha included, and allows no difference.
    ASSERT_EQ(inParts.pixels.size(), whole.pixels.size());
    int differing = 0;
    for (std::size_t at = 0; at < whole.pixels.size(); ++at) differing += inParts.pixels[at] != whole.pixels[at];
    EXPECT_EQ(differing, 0);
}

}  // namespace
