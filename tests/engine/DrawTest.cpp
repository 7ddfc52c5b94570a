#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTest.h"

using namespace engine;

namespace {

using DrawTest = EngineTest;

TEST_F(DrawTest, TintedSpriteShowsItsColourTimesTheTint) {
    Layer* const layer = show(Layer::create());
    Sprite* const sprite = layer->addChild(Sprite::create(picture("white.png", 40, 40, {255, 255, 255, 255})));
    sprite->setPosition({60, 60});
    sprite->setColor({255, 128, 0});
    const Image frame = stage().screenshot();
    EXPECT_EQ(colorAt(frame, {60, 60}), (std::array{255, 128, 0}));
    EXPECT_EQ(colorAt(frame, {100, 100}), (std::array{0, 0, 0}));
}

}  // namespace
