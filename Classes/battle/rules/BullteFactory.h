#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "battle/rules/Trajectory.h"
#include "protocol/TableRows.h"

/// Where and at what angle one bullet of a volley starts.
struct BullteLaunch {
    MapPoint start;
    float angle = 0;
};

/// Lays out a volley from the weapon row: again * num bullets, by the row's `init_type`.
class BullteFactory {
public:
    /// The shot's angle, start and end point, and the terrain height the sky layouts reach up into.
    struct Shot {
        float angle = 0;
        MapPoint start;
        MapPoint end;
        int height = 0;
    };
    using Layout = std::vector<BullteLaunch> (*)(const DBItemPao& row, const Shot& shot);

    BullteFactory() = delete;

    /// The layouts by init type, 0 to 6.
    static const std::map<int, Layout>& getBfMap();
    /// The volley; empty for a layout that does not exist or a row with no bullets.
    static std::vector<BullteLaunch> createBullte(const DBItemPao& row, const Shot& shot);

    static std::vector<BullteLaunch> createBullte0(const DBItemPao& row, const Shot& shot);
    static std::vector<BullteLaunch> createBullte1(const DBItemPao& row, const Shot& shot);
    static std::vector<BullteLaunch> createBullte2(const DBItemPao& row, const Shot& shot);
    static std::vector<BullteLaunch> createBullte3(const DBItemPao& row, const Shot& shot);
    static std::vector<BullteLaunch> createBullte4(const DBItemPao& row, const Shot& shot);
    static std::vector<BullteLaunch> createBullte5(const DBItemPao& row, const Shot& shot);
    static std::vector<BullteLaunch> createBullte6(const DBItemPao& row, const Shot& shot);
};

/// The pids of a son text: one pid alone ("33"), or pids each followed by a comma ("38,39,"); a number after the
/// last comma is not taken.
std::vector<int> parseSons(std::string_view text);
