// The key-frame animation reader: a file of folders, entities, animations, timelines and keys, read, played through
// every animation and drawn on a headless stage.

#include <cstdlib>

#include "common/ScmlPlayer.h"
#include "engine/Node.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// With the two steps after the loop, these bounds hold one input to 4 * 3 + 2 = 14 stage steps,
// however many animations its file declares.
constexpr int kMostAnimations = 4;
constexpr int kFramesEach = 3;
constexpr double kFrame = 1.0 / 60;

std::vector<std::string> seeds() {
    // The first seed turns from 350 to 10 degrees with a spin of -1 between two keys; the second
    // has an animation of length 0 whose key refers to timeline 9 and key -1, neither of which
    // exists.
    std::vector<std::string> found = {
        R"(<spriter_data><folder id="0"><file id="0" name="effect_6_0.png" width="20" height="20"/></folder>)"
        R"(<entity id="0" name="e"><animation id="0" name="a" length="500" looping="true"><mainline>)"
        R"(<key id="0" time="0"><object_ref id="0" timeline="0" key="0" z_index="0"/></key>)"
        R"(<key id="1" time="250"><object_ref id="0" timeline="0" key="1" z_index="0"/></key></mainline>)"
        R"(<timeline id="0"><key id="0" time="0" spin="-1"><object folder="0" file="0" x="3" y="4" angle="350"/></key>)"
        R"(<key id="1" time="250"><object folder="0" file="0" x="30" y="40" angle="10" pivot_x="0.5"/></key>)"
        R"(</timeline></animation></entity></spriter_data>)",
        R"(<spriter_data><entity><animation length="0"><mainline><key time="5"><object_ref timeline="9" key="-1"/>)"
        R"(</key></mainline></animation></entity></spriter_data>)",
    };
    // The game's own animations, as the baker made them.
    for (const char* name : {"effect_6.scml", "chat_bt_actions.scml", "b_upb.scml"}) {
        // A file that can't be read is left out, and the run goes on with the other seeds.
        if (const auto bytes = engine::files::read(engine::files::packagedFolder() + name)) found.push_back(*bytes);
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    fuzz::useGameFiles();
    // This one scene serves the whole run: each input hangs its player under it and must take it
    // off again.
    fuzz::stage().replaceScene(engine::Scene::create(engine::Layer::create()));
    fuzz::stage().step(kFrame);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = fuzz::home() / "fuzz.scml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the player opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Stage& stage = fuzz::stage();
    ScmlPlayer* const player = ScmlPlayer::create(file.string());
    // Even a file that makes no sense has to yield a player, perhaps one without an entity; null
    // counts as a finding.
    if (!player) std::abort();
    engine::Node* const root = stage.scene();
    root->addChild(player);
    player->setPosition({500, 300});
    const Scml::Entity* const entity = player->currentEntity();
    // Without an entity the loop still runs once, so that PlayNum(0) is tried on an empty player.
    const int animations = entity ? static_cast<int>(entity->animations.size()) : 1;
    for (int animation = 0; animation < std::min(animations, kMostAnimations); ++animation) {
        player->PlayNum(animation);
        (void)player->currentAnimationLength();
        for (int frame = 0; frame < kFramesEach; ++frame) stage.step(kFrame);
    }
    player->PlayNext();
    player->setOpacity(100);
    stage.step(kFrame);
    // The scene outlives this input, so a player left here would be stepped along with all later
    // ones. The last step runs a frame after the removal.
    player->removeFromParent();
    stage.step(kFrame);
    return 0;
}
