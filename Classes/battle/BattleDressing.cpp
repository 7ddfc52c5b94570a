/*
 * Works out which pictures dress one combatant and under which fixed names they go; the copying
 * itself is left to the caller. Each side yields 18 entries and seven more are shared, so the list
 * has 43 entries whatever is worn.
 */
#include "battle/BattleDressing.h"

#include <array>

namespace {

constexpr int kWingFrames = 5;

// `dz(12, "a", "left")` gives `dz_12a_left.png`, and `dz(1, "_0", "right")` gives
// `dz_1_0_right.png`.
std::string dz(int id, const std::string& middle, const std::string& side) {
    return "dz_" + std::to_string(id) + middle + "_" + side + ".png";
}

}  // namespace

std::vector<DressingCopy> dressingCopies(const BattleUserEntity& record) {
    std::vector<DressingCopy> copies;
    const auto add = [&copies](std::string source, std::string target, bool drop = true) {
        copies.push_back({std::move(source), std::move(target), drop});
    };
    for (const std::string side : {"left", "right"}) {
        const std::string prefix = side + "_b_weapon_";
        // The defaults differ by their zeros: one for the coat, two for the shoe, three for the
        // hair and four for the face.
        add(record.coat != 0 ? dz(record.coat, "", side) : dz(record.sex, "_0", side), prefix + "coat.png");
        add(record.shoe != 0 ? dz(record.shoe, "", side) : dz(record.sex, "_00", side), prefix + "shoe.png");
        add(record.face != 0 ? dz(record.face, "a", side) : dz(record.sex, "_0000_a", side), prefix + "face0.png");
        add(record.face != 0 ? dz(record.face, "b", side) : dz(record.sex, "_0000_b", side), prefix + "face1.png");
        add(record.hair != 0 ? dz(record.hair, "a", side) : dz(record.sex, "_000_a", side), prefix + "hair0.png");
        add(record.hair != 0 ? dz(record.hair, "b", side) : dz(record.sex, "_000_b", side), prefix + "hair1.png");
        for (const std::string layer : {"0", "1"}) {
            const std::string target = prefix + "mask" + layer + ".png";
            add(record.mask != 0 ? dz(record.mask, layer == "0" ? "a" : "b", side) : target, target);
        }
        for (int frame = 0; frame < kWingFrames; ++frame) {
            for (const std::string layer : {"a", "b"}) {
                const std::string target = prefix + "wing_" + layer + "_" + std::to_string(frame) + ".png";
                // Targets count frames from 0 and sources from 1: wing 7, layer a, frame 0 copies
                // `dz_7_a1_left.png` to `left_b_weapon_wing_a_0.png`.
                add(record.wing != 0 ? dz(record.wing, "_" + layer + std::to_string(frame + 1), side) : target, target);
            }
        }
    }
    for (const char* same : {"b_weapon_light.png", "b_weapon_light1.png", "b_weapon_light2.png", "b_weapon_light3.png",
                             "b_weapon_light4.png", "right_b_weapon_freeze.png", "left_b_weapon_freeze.png"}) {
        // These do not depend on the record, so their cached textures may stay.
        add(same, same, false);
    }
    return copies;
}
