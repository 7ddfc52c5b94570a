/*
 * Builds small scenes from generated pictures and checks them by reading pixels of a screenshot,
 * by counting batches and label rasterisations or by watching for opened files. The points to read
 * are worked out from each node's place and size, some inside the expected shape and some just
 * outside. Two ways of counting meet here: positions and colorAt use design points from the bottom
 * left, while Image::at takes columns and rows from the top left. With the frame 160 high, design
 * y 120 lies at row 40.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Action.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/engine/EngineTest.h"

using namespace engine;

namespace {

using Rgb = std::array<int, 3>;
// Also what the bare background reads, so a check against it cannot tell black ink from none.
constexpr Rgb kBlackPixel{0, 0, 0};

/// The rows and columns of a frame that hold ink brighter than `threshold`, in pixels from the top left.
struct Ink {
    // Without any ink the count stays 0, top and left stay huge and bottom and right stay -1, so
    // rule out a count of 0 before comparing edges.
    int count = 0;
    int top = INT32_MAX;
    int bottom = -1;
    int left = INT32_MAX;
    int right = -1;
    // One entry for each pixel, row by row, so the masks of two frames of the same size can be
    // compared directly.
    std::vector<bool> mask;
};

Ink inkOf(const Image& frame, int threshold = 96) {
    Ink ink;
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            // Reads the red channel alone, which is enough for white text on black; a green or
            // blue shape would count as no ink.
            const bool inked = frame.at(column, row)[0] > threshold;
            ink.mask.push_back(inked);
            if (!inked) continue;
            ++ink.count;
            ink.top = std::min(ink.top, row);
            ink.bottom = std::max(ink.bottom, row);
            ink.left = std::min(ink.left, column);
            ink.right = std::max(ink.right, column);
        }
    }
    return ink;
}

// Writes a particle effect whose speed of 0 keeps particles where they are born, so that a test
// can read their place. At 200 a second the limit of 20 is reached after 0.1 seconds. The tests
// pass a duration of -1 for an effect without end. The texture name goes into the XML as it is, so
// it must not hold "&" or "<".
std::string particleFile(const std::string& texture, double duration, double life) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>texture</key><string>" +
           texture +
           "</string>"
           "<key>additive</key><false/>"
           "<key>duration</key><real>" +
           std::to_string(duration) +
           "</real>"
           "<key>life</key><real>" +
           std::to_string(life) +
           "</real>"
           "<key>maxParticles</key><integer>20</integer>"
           "<key>emissionRate</key><integer>200</integer>"
           "<key>speed</key><integer>0</integer>"
           "<key>startSize</key><integer>8</integer>"
           "</dict></plist>\n";
}

class DrawTest : public EngineTest {
protected:
    // Shows the layer while the fixture is being constructed, which is before SetUp runs, so show
    // has to work by then.
    DrawTest() : layer(show(Layer::create())) {}

    Sprite* sprite(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Sprite* const added = (parent ? parent : layer)->addChild(Sprite::create(name));
        // Counted from the parent's bottom left corner, and places the middle of the sprite.
        added->setPosition(at);
        return added;
    }

    Layer* layer;
};

TEST_F(DrawTest, TintAndOpacityAreThePictureTimesTheNodesOwnAndDoNotCascade) {
    const std::string white = picture("white.png", 30, 30, {255, 255, 255, 255});
    Sprite* const tinted = sprite(white, {40, 40});
    tinted->setColor({255, 128, 0});
    // The parent covers 25 to 55 both ways, so the child is centred on 65, 40 and covers x 50 to
    // 80. That makes 45, 45 a point of the parent alone and 70, 40 one of the child alone.
    sprite(white, {40, 15}, tinted);
    Sprite* const faded = sprite(white, {100, 40});
    faded->setOpacity(128);
    Sprite* const red = sprite(picture("red.png", 30, 30, {255, 0, 0, 255}), {160, 40});
    // Red times this tint leaves 128, 0, 0. A tint that replaced the colour would show 128, 255,
    // 255 instead.
    red->setColor({128, 255, 255});
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {45, 45}), (Rgb{255, 128, 0}));
    EXPECT_EQ(colorAt(frame, {70, 40}), (Rgb{255, 255, 255})) << "the child keeps its own colour";
    EXPECT_EQ(colorAt(frame, {100, 40}), (Rgb{128, 128, 128}));
    EXPECT_EQ(colorAt(frame, {160, 40}), (Rgb{128, 0, 0}));
    EXPECT_EQ(colorAt(frame, {100, 100}), kBlackPixel);
}

TEST_F(DrawTest, APictureShowsRightWayUpWithItsPartCountedFromTheTopLeft) {
    // Top half red, bottom half blue.
    Image image(20, 20);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            std::uint8_t* const pixel = image.at(column, row);
            // Channel 0 is red and channel 2 is blue; channel 3, the alpha, makes the pixel
            // opaque.
            pixel[row < 10 ? 0 : 2] = 255;
            pixel[3] = 255;
        }
    }
    ASSERT_TRUE(image.savePng(resources() + "halves.png"));
    sprite("halves.png", {30, 30});
    // The part begins at row 10 from the top, which is the blue half. The sprite is then only 10
    // high and covers y 25 to 35, so 37 lies above it.
    layer->addChild(Sprite::create("halves.png", Rect(0, 10, 20, 10)))->setPosition({80, 30});
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {30, 35}), (Rgb{255, 0, 0}));
    EXPECT_EQ(colorAt(frame, {30, 25}), (Rgb{0, 0, 255}));
    EXPECT_EQ(colorAt(frame, {80, 30}), (Rgb{0, 0, 255})) << "the bottom half only";
    EXPECT_EQ(colorAt(frame, {80, 37}), kBlackPixel);
}

TEST_F(DrawTest, AScrollViewCutsItsContentOffAtItsEdges) {
    ScrollView* const view = layer->addChild(ScrollView::create({60, 40}, Direction::Vertical));
    // Places the view's bottom left corner, not its middle, so it shows x 40 to 100 and y 40 to
    // 80. The points below lie one or two inside and outside these edges.
    view->setPosition({40, 40});
    // Far larger than the view and centred in it, so the content reaches beyond all four edges and
    // each of them has to cut.
    sprite(picture("big.png", 200, 200, {255, 0, 0, 255}), {30, 20}, view->container());
    const Image frame = stage().screenshot();
    for (const Vec2 inside : {Vec2(41, 41), Vec2(98, 78), Vec2(70, 60)}) {
        EXPECT_EQ(colorAt(frame, inside), (Rgb{255, 0, 0})) << inside.x << ", " << inside.y;
    }
    for (const Vec2 outside : {Vec2(38, 60), Vec2(102, 60), Vec2(70, 38), Vec2(70, 82)}) {
        EXPECT_EQ(colorAt(frame, outside), kBlackPixel) << outside.x << ", " << outside.y;
    }
}

TEST_F(DrawTest, AnOutlineStampedIntoARenderTextureAddsToItsAlpha) {
    // Stamping a black label twelve times around its place, additively: black adds no colour, so only the alpha
    // that the blend adds can make it show on white.
    layer->addChild(ColorLayer::create(kWhite));
    // Hides the frame width of the same name within this test.
    constexpr float kWidth = 3;
    // The label never gets a parent, so this Ref is what keeps it alive while it is stamped.
    Ref<Label> text = Label::create("OX", 40);
    text->setColor(kBlack);
    text->setBlend(Blend::Additive);
    // The margin of kWidth on each side leaves room for the copies, which are shifted by up to
    // that much.
    RenderTexture* const outline = layer->addChild(RenderTexture::create(
        static_cast<int>(text->width() + 2 * kWidth), static_cast<int>(text->height() + 2 * kWidth)));
    outline->setPosition({120, 80});
    for (int step = 0; step < 12; ++step) {
        // Twelve steps of 30 degrees make a full circle. With the sine for x and the cosine for y,
        // the first copy sits straight above the middle.
        const float angle = step * 30 * 3.1416f / 180;
        text->setPosition(outline->size().center() + Vec2(std::sin(angle), std::cos(angle)) * kWidth);
        outline->stamp(*text);
    }
    const Image frame = stage().screenshot();
    int dark = 0;
    for (int row = 0; row < frame.height; ++row) {
        // The comparison adds 1 for each dark pixel and 0 for the others.
        for (int column = 0; column < frame.width; ++column) dark += frame.at(column, row)[0] < 60;
    }
    EXPECT_GT(dark, 150) << "the outline shows";
    EXPECT_EQ(colorAt(frame, outline->worldBounds().origin() + Vec2(1, 1)), (Rgb{255, 255, 255}))
        << "a render texture starts clear";
    EXPECT_EQ(colorAt(frame, {5, 5}), (Rgb{255, 255, 255}));
}

TEST_F(DrawTest, ChineseAndVietnameseGlyphsAreDrawn) {
    // Takes the label away again after the screenshot, so each frame holds one text. All are
    // centred on the same point, which lets their masks and edges be compared.
    const auto inkFor = [&](const std::string& text) {
        Label* const label = layer->addChild(Label::create(text, 48));
        label->setPosition({120, 80});
        const Ink ink = inkOf(stage().screenshot());
        label->removeFromParent();
        return ink;
    };
    const Ink zhong = inkFor("中");
    const Ink guo = inkFor("国");
    EXPECT_GT(zhong.count, 150);
    EXPECT_GT(guo.count, 150);
    EXPECT_NE(zhong.mask, guo.mask) << "two ideographs, not two boxes for missing glyphs";

    const Ink plain = inkFor("e");
    const Ink above = inkFor("ế");
    const Ink below = inkFor("ệ");
    ASSERT_GT(plain.count, 30);
    // Rows count downwards, so a higher accent means a smaller top.
    EXPECT_LT(above.top, plain.top - 5) << "the stacked accents are drawn above the letter";
    // An equal bottom shows that the accents grew upwards only and left the letter where it was.
    EXPECT_EQ(above.bottom, plain.bottom);
    EXPECT_GT(below.bottom, plain.bottom + 3) << "the dot is drawn below it";
    // Nine letters, most of them with more ink than a plain "e", so six times its ink is a loose
    // bound that still fails if several glyphs are missing.
    EXPECT_GT(inkFor("Tiếng Việt").count, plain.count * 6);
}

TEST_F(DrawTest, ALabelIsRasterisedOnlyWhenItsTextOrStyleChanges) {
    Label* const label = layer->addChild(Label::create("Score 10", 24));
    label->setPosition({100, 80});
    const auto rasterisedBy = [&](const std::function<void()>& change) {
        change();
        // Read after the change, so the difference counts the work of the two draws alone. The
        // second draw must add nothing, or the results of 1 below would be 2. The counter is
        // shared by all labels, so the scene may hold no other.
        const int before = Label::rasterisations();
        stage().draw();
        stage().draw();
        return Label::rasterisations() - before;
    };
    EXPECT_EQ(rasterisedBy([] {}), 1) << "first drawn";
    EXPECT_EQ(rasterisedBy([] {}), 0);
    // Colour, opacity, place and scale apply to the finished picture of the text. Setting the text
    // it already has must not count as a change either.
    EXPECT_EQ(rasterisedBy([&] {
                  label->setColor({255, 0, 0});
                  label->setOpacity(100);
                  label->setPosition({90, 70});
                  label->setScale(1.5f);
                  label->setText("Score 10");
              }),
              0);
    EXPECT_EQ(rasterisedBy([&] { label->setText("Score 11"); }), 1);
    EXPECT_EQ(rasterisedBy([&] { label->setFontSize(30); }), 1);
    EXPECT_EQ(rasterisedBy([&] { label->setOutline(2); }), 1);
    EXPECT_EQ(rasterisedBy([&] { label->setAlignment(HAlign::Left, VAlign::Center); }), 1);
    // A hidden label is not drawn, so it costs no rasterising.
    EXPECT_EQ(rasterisedBy([&] { label->setVisible(false); }), 0);
}

TEST_F(DrawTest, SpritesSharingATextureAreDrawnInOneBatch) {
    const std::string first = picture("a.png", 8, 8, {255, 0, 0, 255});
    const std::string second = picture("b.png", 8, 8, {0, 255, 0, 255});
    std::vector<Sprite*> sprites;
    for (int index = 0; index < 100; ++index) {
        sprites.push_back(sprite(first, {index * 2 + 10.5f, index + 10.0f}));
        // All turned, so that all are smoothed alike: an upright one would be drawn unsmoothed, in a call of its own.
        sprites.back()->setRotation(index * 7.0f + 3);
    }
    stage().draw();
    EXPECT_EQ(stage().canvas().batchCount(), 1);
    // Gives every second sprite, from index 1, the other picture, so the drawing order becomes a,
    // b, a, b and each of the 100 sprites starts a batch. Sorting by picture would need only 2 but
    // could change which sprite covers which.
    for (size_t index = 1; index < sprites.size(); index += 2) sprites[index]->setPicture(second);
    stage().draw();
    EXPECT_EQ(stage().canvas().batchCount(), 100) << "alternating pictures break every batch";
}

TEST_F(DrawTest, ASteadyFrameOpensNoFile) {
    const std::string white = picture("white.png", 16, 16, {255, 255, 255, 255});
    picture("digits.png", 110, 14, {255, 255, 0, 255});
    sprite(white, {20, 20});
    layer->addChild(Label::create("Steady 中文 Việt", 18))->setPosition({120, 100});
    layer->addChild(DigitLabel::create("0123", "digits.png", {11, 14}))->setPosition({10, 130});
    layer->addChild(Particles::create(file("dust.plist", particleFile(white, -1, 0.5))))->setPosition({60, 60});
    layer->addChild(Menu::create({MenuItem::create(white, white, nullptr)}));
    Sprite* const moving = sprite(white, {200, 20});
    moving->runAction(act::forever(act::sequence(act::moveBy(0.2f, {0, 40}), act::moveBy(0.2f, {0, -40}))));
    // One step and one draw load what the scene needs before the watch begins, so that only later
    // openings are seen.
    stage().step(kFrame);
    stage().draw();

    // Non-blocking, because read would otherwise wait for ever when nothing was opened, which is
    // the result hoped for.
    const int watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    // A watch covers the files directly in a folder and not those in folders below it.
    for (const std::string& folder : {resources(), home()}) {
        ASSERT_GE(inotify_add_watch(watcher, folder.c_str(), IN_OPEN | IN_ACCESS), 0);
    }
    // Reading also takes the events out of the queue, so a later call reports what has happened
    // since. With none waiting, read gives -1 and the answer is false.
    const auto opened = [&] {
        char events[4096];
        return read(watcher, events, sizeof events) > 0;
    };
    // Half a second: as long as a particle lives, so some die and others are born, and longer than
    // the 0.4 seconds of one move up and down.
    for (int frame = 0; frame < 30; ++frame) {
        stage().step(kFrame);
        stage().draw();
    }
    EXPECT_FALSE(opened());
    // The watch does see a file being read.
    EXPECT_TRUE(Texture::load(picture("late.png", 4, 4, {1, 2, 3, 255})));
    // Shows that the false answer above meant that no file was opened and not that the watch was
    // deaf.
    EXPECT_TRUE(opened());
    close(watcher);
}

TEST_F(DrawTest, ATextureRefreshedByRectangleChangesOnlyThatRectangle) {
    Image image(40, 40);
    std::ranges::fill(image.pixels, 255);
    const auto texture = std::make_shared<Texture>(image);
    layer->addChild(Sprite::create(texture))->setPosition({40, 40});
    // Refreshed before and after it reaches the device.
    for (const int channel : {0, 1}) {
        for (int row = 0; row < 10; ++row) {
            // Clears the channel across all 40 columns though only the left 20 are refreshed, so a
            // refresh that copied too much would show at column 25.
            for (int column = 0; column < 40; ++column) image.at(column, row)[channel] = 0;
        }
        texture->refresh(image, {0, 0, 20, 10});
        // Reaches beyond the image on three sides and has to be cut to its last five rows. Those
        // are unchanged, so no colour differs.
        texture->refresh(image, {-5, 35, 100, 100});
        const Image frame = stage().screenshot();
        // The image keeps the first round's change: without red, white becomes cyan, and without
        // green as well it becomes blue.
        const Rgb changed = channel == 0 ? Rgb{0, 255, 255} : Rgb{0, 0, 255};
        // The sprite covers 20 to 60 both ways, so this point is column 5, row 5, and the next one
        // is column 25 of the same row.
        EXPECT_EQ(colorAt(frame, {25, 55}), changed) << "the top left corner";
        EXPECT_EQ(colorAt(frame, {45, 55}), (Rgb{255, 255, 255})) << "outside the rectangle";
    }
}

TEST_F(DrawTest, APictureMostlyClearShowsItsInkInPlaceFlippedScaledAndRefreshed) {
    // 40x30 and clear but for a red block in columns 30..35 and rows 4..7 from the top left.
    Image image(40, 30);
    for (int row = 4; row < 8; ++row) {
        for (int column = 30; column < 36; ++column) {
            std::uint8_t* const pixel = image.at(column, row);
            pixel[0] = 255;
            pixel[3] = 255;
        }
    }
    const auto texture = std::make_shared<Texture>(image);
    constexpr Rgb kRed{255, 0, 0};
    Sprite* const plain = layer->addChild(Sprite::create(texture));
    // The picture's left edge is at x 40 and its top at y 75, so the block shows at x 70 to 76 and
    // y 67 to 71.
    plain->setPosition({60, 60});
    Sprite* const flipped = layer->addChild(Sprite::create(texture));
    flipped->setPosition({160, 60});
    // Mirrored, the block moves to columns 4 to 9, which is x 144 to 150 with the left edge at
    // 140. Unmirrored it would lie at x 170 to 176, where 173 is checked to be black.
    flipped->setFlipX(true);
    Sprite* const scaled = layer->addChild(Sprite::create(texture));
    scaled->setPosition({60, 100});
    // Twice the size puts the left edge at 20 and the top at 130, so the block covers x 80 to 92
    // and y 114 to 122; 77 lies just left of it.
    scaled->setScale(2);
    // Clear when first drawn, inked afterwards in its bottom left corner.
    const auto late = std::make_shared<Texture>(Image(40, 30));
    layer->addChild(Sprite::create(late))->setPosition({160, 100});
    // Draws the late texture while it is still wholly clear. Whatever was worked out then about
    // where its ink lies has to be brought up to date by the refresh.
    stage().screenshot();
    Image corner(40, 30);
    for (int row = 20; row < 30; ++row) {
        // Sets green and alpha, so the corner becomes opaque green. On the sprite at 160, 100 it
        // covers x 140 to 150 and y 85 to 95.
        for (int column = 0; column < 10; ++column) corner.at(column, row)[1] = corner.at(column, row)[3] = 255;
    }
    late->refresh(corner, {0, 20, 10, 10});

    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {73, 69}), kRed);
    EXPECT_EQ(colorAt(frame, {66, 69}), kBlackPixel);
    EXPECT_EQ(colorAt(frame, {73, 64}), kBlackPixel);
    EXPECT_EQ(colorAt(frame, {147, 69}), kRed) << "mirrored";
    EXPECT_EQ(colorAt(frame, {173, 69}), kBlackPixel) << "mirrored";
    EXPECT_EQ(colorAt(frame, {86, 118}), kRed) << "twice the size";
    EXPECT_EQ(colorAt(frame, {77, 118}), kBlackPixel) << "twice the size";
    EXPECT_EQ(colorAt(frame, {145, 90}), (Rgb{0, 255, 0})) << "refreshed";
}

TEST_F(DrawTest, ProgressBarsFillAlongOrAroundAndReversed) {
    const std::string green = picture("green.png", 40, 40, {0, 255, 0, 255});
    ProgressBar* const along = layer->addChild(ProgressBar::create(green, ProgressBar::Fill::FromLeft));
    along->setPosition({40, 40});
    // The bar covers x 20 to 60, so half of it ends at 40, between the two points read.
    along->setPercentage(50);
    ProgressBar* const around = layer->addChild(ProgressBar::create(green, ProgressBar::Fill::CounterClockwise));
    around->setPosition({140, 40});
    // The filling starts at the top and turns to the left, so a quarter is the upper left part: x
    // 120 to 140 and y 40 to 60. The points to its right and below it stay black.
    around->setPercentage(25);
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {30, 40}), (Rgb{0, 255, 0}));
    EXPECT_EQ(colorAt(frame, {50, 40}), kBlackPixel);
    EXPECT_EQ(colorAt(frame, {130, 55}), (Rgb{0, 255, 0})) << "the first quarter back from the top";
    EXPECT_EQ(colorAt(frame, {150, 55}), kBlackPixel);
    EXPECT_EQ(colorAt(frame, {130, 25}), kBlackPixel);
}

/// Draws a sprite that is not its child, in its own place.
class Stamp : public Node {
public:
    static Stamp* create(const std::string& picture) { return make<Stamp>(picture); }
    explicit Stamp(const std::string& picture) : sprite_(Sprite::create(picture)) {}

protected:
    // Hands its own transform on as if it were the sprite's parent's, so the sprite follows the
    // stamp's place and scale without being in the tree.
    void draw(Canvas& canvas, const Transform& toWorld) override { sprite_->render(canvas, toWorld); }

private:
    // With no parent to own the sprite, this reference keeps it alive as long as the stamp.
    Ref<Sprite> sprite_;
};

TEST_F(DrawTest, ANodeMayDrawUnparentedSpritesInItsOwnTransform) {
    Stamp* const stamp = layer->addChild(Stamp::create(picture("white.png", 10, 10, {255, 255, 255, 255})));
    stamp->setPosition({100, 50});
    stamp->setScale(2);
    const Image frame = stage().screenshot();
    // At twice its 10 points and centred on 100, 50, the sprite covers x 90 to 110 and y 40 to 60:
    // 8 away is inside and 12 away is outside.
    EXPECT_EQ(colorAt(frame, {100 + 8, 50 + 8}), (Rgb{255, 255, 255}));
    EXPECT_EQ(colorAt(frame, {100 - 12, 50}), kBlackPixel);
}

TEST_F(DrawTest, TheDesignIsLetterBoxedInTheWindow) {
    // Set before the layer is made, which takes its size from the design. In a window of 240 by
    // 160 this design fits at scale 1, leaving a bar of 60 columns on each side, so columns 60 to
    // 179 are white.
    stage().setDesignSize({120, 160});
    Layer* const narrow = show(ColorLayer::create(kWhite));
    EXPECT_EQ(narrow->size(), Size(120, 160));
    const Image frame = stage().screenshot();
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.at(59, 80)[0], 0);
    EXPECT_EQ(frame.at(60, 80)[0], 255);
    EXPECT_EQ(frame.at(179, 80)[0], 255);
    EXPECT_EQ(frame.at(180, 80)[0], 0);
}

TEST_F(DrawTest, ParticlesMoveWithTheirParentOrLeaveATrailAndMayRemoveThemselves) {
    const std::string white = picture("dot.png", 8, 8, {255, 255, 255, 255});
    Node* const carrier = layer->addChild(Node::create());
    carrier->setPosition({50, 50});
    // The limit of 20 is reached within the first 10 frames and each particle lives 10 seconds,
    // far longer than this test runs. No later one is born at a new place, so what shows is where
    // the first ones went.
    Particles* const endless = carrier->addChild(Particles::create(file("endless.plist", particleFile(white, -1, 10))));
    run(10);
    carrier->setPosition({150, 50});
    run(1);
    Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {150, 50}), (Rgb{255, 255, 255}));
    EXPECT_EQ(colorAt(frame, {50, 50}), kBlackPixel) << "they moved with their parent";

    // Those alive when the trail begins stay where they are.
    endless->leaveTrailIn(layer);
    // The particles now belong to the layer's space, so they stay at 150, 50 while their parent
    // moves up.
    carrier->setPosition({150, 120});
    run(1);
    frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {150, 50}), (Rgb{255, 255, 255}));
    EXPECT_EQ(colorAt(frame, {150, 120}), kBlackPixel);
    // Going back to the parent's space must not make the living particles jump, although the
    // parent is now at 150, 120.
    endless->leaveTrailIn(nullptr);
    run(1);
    EXPECT_EQ(colorAt(stage().screenshot(), {150, 50}), (Rgb{255, 255, 255}));

    Node* const trailer = layer->addChild(Node::create());
    trailer->setPosition({50, 120});
    // Uses the file written above by its name. The trail is set before the first step, so these
    // particles are born into the layer's space.
    trailer->addChild(Particles::create("endless.plist"))->leaveTrailIn(layer);
    run(10);
    trailer->setPosition({200, 120});
    run(1);
    frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {50, 120}), (Rgb{255, 255, 255})) << "they stayed where they were born";
    EXPECT_EQ(colorAt(frame, {200, 120}), kBlackPixel);

    const Weak<Particles> brief =
        layer->addChild(Particles::create(file("brief.plist", particleFile(white, 0.1, 0.2))));
    // Emitting for 0.1 seconds and living for 0.2 ends the effect after about 18 frames, well
    // within these 60. Only a weak reference was kept, so it shows the effect being freed.
    run(60);
    EXPECT_FALSE(brief) << "gone once its last particle died";
    EXPECT_GT(endless->particleCount(), 0);
}

}  // namespace

namespace {

TEST_F(DrawTest, ADigitLabelTakesGlyphsFromAStripStartingAtZero) {
    // Eleven glyphs of 4 by 6: '0' to '9' and ':', each in a shade of its own.
    Image strip(44, 6);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 44; ++column) {
            std::uint8_t* const pixel = strip.at(column, row);
            // The whole-number division gives the glyph's index: column 41 is glyph 10 and gets
            // the shade 210, the highest, which still fits a byte.
            pixel[0] = static_cast<std::uint8_t>(column / 4 * 20 + 10);
            pixel[3] = 255;
        }
    }
    ASSERT_TRUE(strip.savePng(resources() + "digits.png"));
    DigitLabel* const label = layer->addChild(DigitLabel::create("10:9", "digits.png", {4, 6}));
    label->setPosition({100, 50});
    EXPECT_EQ(label->size(), Size(16, 6));
    EXPECT_EQ(label->shownText(), "10:9");
    const Image frame = stage().screenshot();
    // The colon follows the nine in the character table, so its distance from the zero is 10,
    // which picks the eleventh glyph.
    const int expected[] = {1 * 20 + 10, 0 * 20 + 10, 10 * 20 + 10, 9 * 20 + 10};
    for (int index = 0; index < 4; ++index) {
        // The label's position is its bottom left corner, so x plus 2 and y 53 hit the middle of
        // each glyph of 4 by 6.
        EXPECT_EQ(colorAt(frame, {100 + index * 4 + 2, 53})[0], expected[index]) << "glyph " << index;
    }
    // A missing strip gives null and not an empty label, so callers have to check what create
    // returns.
    EXPECT_EQ(DigitLabel::create("1", "absent.png", {4, 6}), nullptr);
}

}  // namespace

namespace {

TEST_F(DrawTest, NegativeZDrawsBehindTheParent) {
    Sprite* const parent = sprite(picture("red.png", 20, 20, {255, 0, 0, 255}), {60, 60});
    const std::string green = picture("green.png", 40, 40, {0, 255, 0, 255});
    // Centred on the parent, the child reaches from 40 to 80 and the parent from 50 to 70. At 60,
    // 60 the red parent covers it, and at 60, 76 only the child is there.
    parent->addChild(Sprite::create(green), -1)->setPosition({10, 10});
    Sprite* const front = sprite(picture("red2.png", 20, 20, {255, 0, 0, 255}), {160, 60});
    // With a z of 0 the same child is drawn after its parent and hides it, so the middle turns
    // green.
    front->addChild(Sprite::create(green), 0)->setPosition({10, 10});
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {60, 60}), (Rgb{255, 0, 0}));
    EXPECT_EQ(colorAt(frame, {60, 76}), (Rgb{0, 255, 0}));
    EXPECT_EQ(colorAt(frame, {160, 60}), (Rgb{0, 255, 0}));
}

TEST_F(DrawTest, ABoxedLabelAlignsItsTextBothWays) {
    struct Case {
        HAlign across;
        VAlign down;
        // The edges of the box that the ink is expected near; false stands for the opposite edge.
        bool left;
        bool top;
    };
    for (const Case& each :
         {Case{HAlign::Left, VAlign::Top, true, true}, Case{HAlign::Right, VAlign::Bottom, false, false},
          Case{HAlign::Left, VAlign::Bottom, true, false}}) {
        // The box covers x 20 to 220 and y 20 to 140, which are rows 20 to 140 of the frame.
        Label* const label = layer->addChild(Label::create("Ab", 24, {200, 120}, each.across, each.down));
        label->setPosition({120, 80});
        const Ink ink = inkOf(stage().screenshot());
        // Removed before the checks, so that the next case draws its label into an empty frame.
        label->removeFromParent();
        ASSERT_GT(ink.count, 20);
        // Two letters of size 24 are far narrower than the box of 200, so the ink comes within 40
        // points of one side only: it starts before 60 or ends after 180, not both.
        EXPECT_EQ(ink.left < 60, each.left) << ink.left;
        EXPECT_EQ(ink.right > 180, !each.left) << ink.right;
        EXPECT_EQ(ink.top < 50, each.top) << ink.top;
        EXPECT_EQ(ink.bottom > 110, !each.top) << ink.bottom;
        // However it is aligned, the text must not stick out of the box sideways.
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 220);
    }
}

}  // namespace
