/*
 * Loads small animation files written by the tests and checks the poses the player gives its
 * sprites. PlayNum or PlayNext chooses an animation, Update moves it on by seconds, and the sprite
 * of the image in use then carries the blended position, angle, anchor and opacity. Most players
 * stay off the stage, so that time passes only when a test says so. Broken files are put on the
 * stage instead, where a screenshot shows whether anything was drawn.
 */
#include <cmath>
#include <filesystem>

#include "common/ScmlPlayer.h"
#include "engine/Files.h"
#include "tests/common/KitTest.h"

namespace {

using engine::Vec2;

/// Two images; one looping animation over two timeline keys, one that spins clockwise, one that plays once.
constexpr char kTwoKeys[] = R"(<?xml version="1.0"?>
<spriter_data>
  <entity id="0" name="dummy">
    <animation id="0" name="loop" length="1000" looping="true">
      <mainline>
        <key id="0"><object_ref id="0" timeline="0" key="0"/></key>
        <key id="1" time="500"><object_ref id="0" timeline="0" key="1"/></key>
      </mainline>
      <timeline id="0">
        <key id="0"><object folder="0" file="0" x="0" y="0" angle="350"/></key>
        <key id="1" time="500"><object folder="0" file="0" x="100" y="50" angle="10" pivot_x="0.5" pivot_y="0"/></key>
      </timeline>
    </animation>
    <animation id="1" name="clockwise" length="1000" looping="true">
      <mainline>
        <key id="0"><object_ref id="0" timeline="0" key="0"/></key>
        <key id="1" time="500"><object_ref id="0" timeline="0" key="1"/></key>
      </mainline>
      <timeline id="0">
        <key id="0" spin="-1"><object folder="0" file="1" angle="350"/></key>
        <key id="1" time="500"><object folder="0" file="1" angle="10"/></key>
      </timeline>
    </animation>
    <animation id="2" name="once" length="1000">
      <mainline>
        <key id="0"><object_ref id="0" timeline="0" key="0"/></key>
        <key id="1" time="1000"><object_ref id="0" timeline="0" key="1"/></key>
      </mainline>
      <timeline id="0">
        <key id="0"><object folder="0" file="0" x="0"/></key>
        <key id="1" time="1000"><object folder="0" file="0" x="40"/></key>
      </timeline>
    </animation>
  </entity>
  <folder id="0">
    <file id="0" name="close_11.png" width="78" height="78"/>
    <file id="1" name="close_21.png" width="78" height="78"/>
  </folder>
</spriter_data>
)";

class Animations : public KitTest {
protected:
    /// Writes an animation file into the temporary home and loads it, off stage so that only the test moves it.
    ScmlPlayer* load(const std::string& text, const std::string& name = "test.scml") {
        const std::string path = home_ + "/" + name;
        EXPECT_TRUE(engine::files::write(path, text));
        return ScmlPlayer::create(path);
    }

    // Both images are in folder 0, so the file number alone tells them apart.
    static engine::Sprite* image(ScmlPlayer* player, int file) { return player->getSprite(0, file); }
    static Scml::Animation* playing(ScmlPlayer* player) { return player->currentEntity()->getCurrentAnimation(); }
};

void expectPose(const engine::Sprite* sprite, Vec2 position, float rotation) {
    EXPECT_NEAR(sprite->position().x, position.x, 1e-3);
    EXPECT_NEAR(sprite->position().y, position.y, 1e-3);
    // Both angles are brought into the range from 0 to 360 first, so -355 and 5 count as the same:
    // each plus 720 leaves 5.
    EXPECT_NEAR(std::fmod(sprite->rotation() + 720, 360), std::fmod(rotation + 720, 360), 1e-3);
}

TEST_F(Animations, PosesBlendBetweenKeysAndTheLastKeyBlendsTowardsTheFirst) {
    ScmlPlayer* const player = load(kTwoKeys);
    ASSERT_NE(player, nullptr);
    player->PlayNum(0);
    Scml::Animation* const animation = playing(player);
    engine::Sprite* const sprite = image(player, 0);

    // The file counts in milliseconds and Update in seconds, so this is 125 of the 500 between the
    // keys. A quarter of the way to (100, 50) is (25, 12.5).
    animation->Update(0.125f);
    // A quarter of the way from 350 to 10 degrees counter-clockwise is 355; the engine turns clockwise.
    expectPose(sprite, {25, 12.5f}, -355);
    // The first key names no pivot and starts from (0, 1). A quarter of the way to (0.5, 0) gives
    // 0.125 and 0.75.
    EXPECT_NEAR(sprite->anchor().x, 0.125f, 1e-4);
    EXPECT_NEAR(sprite->anchor().y, 0.75f, 1e-4);
    animation->Update(0.125f);
    expectPose(sprite, {50, 25}, 0);

    // From key 500 back towards key 0, with the length as the end of the span.
    animation->Update(0.5f);
    // At 750 the pose is halfway between key 1 and the return to key 0, so the position is (50,
    // 25) again. The angle goes on counter-clockwise from 10 to 350, and half of those 340 degrees
    // makes 180.
    expectPose(sprite, {50, 25}, -180);
    EXPECT_EQ(animation->currentKey, 1);

    // At the length it starts again from key 0.
    animation->Update(0.25f);
    // A looping animation also reports that it is done on the update that reaches its length,
    // although it starts over.
    EXPECT_TRUE(animation->IsDone());
    expectPose(sprite, {0, 0}, -350);
    EXPECT_EQ(animation->currentKey, 0);
}

TEST_F(Animations, ClockwiseSpinTurnsTheLongWay) {
    ScmlPlayer* const player = load(kTwoKeys);
    player->PlayNum(1);
    playing(player)->Update(0.25f);
    // 350 turning by -340 halfway is 180.
    expectPose(image(player, 1), {0, 0}, -180);
    playing(player)->Update(0.125f);
    // At 375 of 500 three quarters of the turn are done: 350 - 255 = 95.
    expectPose(image(player, 1), {0, 0}, -95);
}

TEST_F(Animations, AOneShotHoldsItsLastPose) {
    ScmlPlayer* const player = load(kTwoKeys);
    player->PlayNum(2);
    // The length of 1000 in the file is reported in seconds.
    EXPECT_FLOAT_EQ(player->currentAnimationLength(), 1);
    playing(player)->Update(0.5f);
    expectPose(image(player, 0), {20, 0}, 0);
    playing(player)->Update(0.49f);
    // The steps add up to 1.01 s, so this one overshoots the length. The animation must stop
    // there, and the further 0.3 s below must not move the image.
    playing(player)->Update(0.02f);
    EXPECT_TRUE(playing(player)->IsDone());
    const Vec2 held = image(player, 0)->position();
    playing(player)->Update(0.3f);
    EXPECT_EQ(image(player, 0)->position(), held);
}

TEST_F(Animations, ChoosingAnimationsAndStepping) {
    ScmlPlayer* const player = load(kTwoKeys);
    player->PlayNum(99);
    // There is no animation 99, so the choice is ignored and the first one stays current.
    EXPECT_EQ(player->currentEntity()->currentAnimation, 0);
    player->PlayNext();
    player->PlayNext();
    player->PlayNext();
    // With three animations, three steps go from 0 through 1 and 2 and back to 0.
    EXPECT_EQ(player->currentEntity()->currentAnimation, 0);

    player->setOpacity(120);
    EXPECT_EQ(playing(player)->opacity, 120);
    // A slow frame advances the animation by one sixtieth only.
    player->update(0.1f);
    EXPECT_FLOAT_EQ(playing(player)->time, ScmlPlayer::kLongestStep);
    // The opacity set on the player reaches the image through the animation once an update has
    // run.
    EXPECT_EQ(image(player, 0)->opacity(), 120);
    EXPECT_EQ(player->getSprite(0, 2), nullptr);
    EXPECT_EQ(player->getSprite(1, 0), nullptr);
}

TEST_F(Animations, MalformedFilesDrawNothingAndDoNotCrash) {
    // A file that cannot be found gives no player at all, while unreadable or empty content below
    // still gives one that has nothing to draw.
    EXPECT_EQ(ScmlPlayer::create("no-such-animation.scml"), nullptr);
    // The references point past the lists in every way: timelines 5 and -1, key 7 and folder 3 do
    // not exist, and each has to be passed over without reading out of range.
    const std::string badReferences = R"(<spriter_data><folder id="0"><file name="close_11.png"/></folder>
      <entity><animation length="100" looping="true"><mainline>
        <key><object_ref timeline="5" key="9"/><object_ref timeline="-1" key="0"/></key>
        <key time="100"><object_ref timeline="0" key="7"/></key></mainline>
      <timeline><key><object folder="3" file="8"/></key></timeline></animation></entity></spriter_data>)";
    // Both keys lie at time 0 and the length is 0, so the span to blend over is 0. Dividing by it
    // would give NaN, which the check in the loop looks for.
    const std::string emptySpan = R"(<spriter_data><folder id="0"><file name="close_11.png"/></folder>
      <entity><animation length="0" looping="true"><mainline>
        <key><object_ref timeline="0" key="0"/></key><key><object_ref timeline="0" key="0"/></key></mainline>
      <timeline><key><object folder="0" file="0" x="5"/></key></timeline></animation></entity></spriter_data>)";
    const std::string texts[] = {
        "this is not xml <<<", "<other/>",
        "<spriter_data/>",     "<spriter_data><entity><animation length=\"100\"/></entity></spriter_data>",
        badReferences,         emptySpan};
    // Taken before any player is added, this is the empty stage that the later screenshots are
    // compared with.
    const engine::Image blank = stage_.screenshot();
    int index = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(index);
        ScmlPlayer* const player = load(text, "bad" + std::to_string(index++) + ".scml");
        ASSERT_NE(player, nullptr);
        player->setPosition({568, 320});
        root->addChild(player);
        run(0.2);
        // These files have at most one animation and some have no entity, so choosing number 3 and
        // stepping on must both cope with nothing to play.
        player->PlayNum(3);
        player->PlayNext();
        if (engine::Sprite* const sprite = player->getSprite(0, 0)) {
            EXPECT_FALSE(std::isnan(sprite->position().x));
        }
        // A sound file with a zero span draws its first pose, which shows the check can see a drawing.
        if (text != emptySpan) {
            EXPECT_EQ(stage_.screenshot().pixels, blank.pixels);
        } else {
            EXPECT_NE(stage_.screenshot().pixels, blank.pixels);
        }
        // The player is removed and one more frame is run, so the next file starts on an empty
        // stage.
        player->removeFromParent();
        frame();
    }
}

TEST_F(Animations, ACachedImageInTheWritableFolderWins) {
    // The picture is copied under a name that exists only in the home folder. That folder is the
    // writable path here but not a search path, so the image can be found only because its folder
    // asks for the cache.
    ASSERT_TRUE(engine::files::write(home_ + "/fresh_art.png", *engine::files::read("close_21.png")));
    ScmlPlayer* const player = load(R"(<spriter_data><folder id="0" readCache="true">
      <file name="fresh_art.png"/><file name="close_11.png"/></folder></spriter_data>)");
    ASSERT_NE(player->getSprite(0, 0), nullptr);
    EXPECT_EQ(player->getSprite(0, 0)->shownPicture(), home_ + "/fresh_art.png");
    // The second image has no copy in the writable folder, so its plain name is looked up in the
    // usual way.
    EXPECT_EQ(player->getSprite(0, 1)->shownPicture(), "close_11.png");
}

}  // namespace
