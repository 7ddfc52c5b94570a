/*
 * Expands one shot into the start point and angle of each bullet in a volley. createBullte picks a
 * layout by init_type, and the layout passes layOut a function that places bullet i. Index 0 is
 * usually the centre bullet, with odd and even indices going to opposite sides of it. parseSons
 * separately reads the pids of follow-up volleys from the row's text.
 */
#include "battle/rules/BullteFactory.h"

#include <charconv>
#include <cmath>

#include "battle/rules/MapPixels.h"

namespace {

int bulletCount(const DBItemPao& row) {
    const long count = static_cast<long>(row.again) * row.num;
    // A zero or negative product means no bullets; createVolley then puts a dud in place of the
    // empty volley.
    return count <= 0 ? 0 : static_cast<int>(count);
}

template <class Place>
std::vector<BullteLaunch> layOut(const DBItemPao& row, Place place) {
    std::vector<BullteLaunch> volley;
    const int count = bulletCount(row);
    volley.reserve(static_cast<std::size_t>(count));
    // Bullets are placed strictly in index order, which createBullte4 relies on because it carries
    // its angle from one call to the next.
    for (int i = 0; i < count; ++i) volley.push_back(place(i));
    return volley;
}

int parsePid(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that doesn't start with a number, or a number too big for int, gives 0, which endOfPath
    // skips as a son. Characters after the digits are ignored, but a leading space makes the parse
    // fail.
    return error == std::errc{} ? value : 0;
}

}  // namespace

const std::map<int, BullteFactory::Layout>& BullteFactory::getBfMap() {
    static const std::map<int, Layout> table{
        {0, &createBullte0}, {1, &createBullte1}, {2, &createBullte2}, {3, &createBullte3},
        {4, &createBullte4}, {5, &createBullte5}, {6, &createBullte6},
    };
    return table;
}

std::vector<BullteLaunch> BullteFactory::createBullte(const DBItemPao& row, const Shot& shot) {
    const auto& table = getBfMap();
    const auto layout = table.find(row.init_type);
    if (layout == table.end()) return {};
    return layout->second(row, shot);
}

std::vector<BullteLaunch> BullteFactory::createBullte0(const DBItemPao& row, const Shot& shot) {
    const auto step = static_cast<float>(row.angle);
    return layOut(row, [&](int i) {
        float angle = shot.angle;
        // The fan widens in pairs: angle 45 and step 10 give 45, 35, 55, 25, 65. With a step of
        // zero or less, all bullets share the shot's angle.
        if (i != 0 && row.angle > 0) angle = i % 2 == 1 ? shot.angle - step * (i / 2 + 1) : shot.angle + step * (i / 2);
        return BullteLaunch{shot.start, angle};
    });
}

std::vector<BullteLaunch> BullteFactory::createBullte1(const DBItemPao& row, const Shot& shot) {
    // Parallel bullets with the same angle, shifted in y by 0, +25, -25, +50, -50 and so on.
    return layOut(row, [&](int i) {
        MapPoint start = shot.start;
        if (i % 2 == 1)
            start.y += static_cast<float>(25 * (i / 2 + 1));
        else
            start.y -= static_cast<float>(25 * (i / 2));
        return BullteLaunch{start, shot.angle};
    });
}

std::vector<BullteLaunch> BullteFactory::createBullte2(const DBItemPao& row, const Shot& shot) {
    // This layout starts from the end point instead of the fire point, offset by 65% of the
    // terrain height, and spreads in x by 0, +15, -15, +30.
    const int rise = truncateToInt(0.65f * static_cast<float>(shot.height));
    return layOut(row, [&](int i) {
        MapPoint start{shot.end.x, shot.end.y + static_cast<float>(rise)};
        if (i % 2 == 1)
            start.x += static_cast<float>(15 * (i / 2 + 1));
        else
            start.x -= static_cast<float>(15 * (i / 2));
        return BullteLaunch{start, static_cast<float>(row.start_angle)};
    });
}

std::vector<BullteLaunch> BullteFactory::createBullte3(const DBItemPao& row, const Shot& shot) {
    const int half = shot.height / 2;
    return layOut(row, [&](int i) {
        // Even and odd bullets come from opposite sides. With row angle 45 and height 400 they
        // start about 200 to either side of the end point and 200 off in y, at angles -135 and
        // -45. Further bullets repeat these two launches.
        const auto direction = static_cast<float>(i % 2 == 0 ? row.angle : 180 - row.angle);
        const float slope = std::tan(direction * 3.1415927f / 180);
        // A slope of zero would divide by zero, so such a bullet starts with no sideways offset.
        const int across = slope == 0 ? 0 : truncateToInt(static_cast<float>(half) / slope);
        // Out of the sky, aimed back down at the end point.
        const MapPoint start{shot.end.x + static_cast<float>(across), shot.end.y + static_cast<float>(half)};
        return BullteLaunch{start, direction - 180};
    });
}

std::vector<BullteLaunch> BullteFactory::createBullte4(const DBItemPao& row, const Shot& shot) {
    const auto step = static_cast<float>(row.angle);
    // Captured by reference and changed by each bullet, so the swings add up: angle 45 and step 10
    // give 55, 35, 65, 25.
    float angle = shot.angle;
    return layOut(row, [&](int i) {
        if (i % 2 == 0)
            angle += step * static_cast<float>(i + 1);
        else
            angle -= step * static_cast<float>(i + 1);
        return BullteLaunch{shot.start, angle};
    });
}

std::vector<BullteLaunch> BullteFactory::createBullte5(const DBItemPao& row, const Shot& shot) {
    const auto step = static_cast<float>(row.angle);
    return layOut(row, [&](int i) {
        if (row.angle == 0) return BullteLaunch{shot.start, 0};
        // Odd bullets mirror the even one before them: step 30 gives -30, -150, -60, -120, -90.
        const int pair = (i + 1) / 2;
        const float angle = i % 2 == 1 ? static_cast<float>(pair) * step - 180 : -static_cast<float>(pair + 1) * step;
        return BullteLaunch{shot.start, angle};
    });
}

std::vector<BullteLaunch> BullteFactory::createBullte6(const DBItemPao& row, const Shot& shot) {
    const auto step = static_cast<float>(row.angle);
    return layOut(row, [&](int i) {
        // The first bullet goes at 270 and the rest alternate around 90: step 10 gives 270, 100,
        // 80, 100, 80.
        if (i == 0 || row.angle == 0) return BullteLaunch{shot.start, 270};
        return BullteLaunch{shot.start, i % 2 == 1 ? 90 + step : 90 - step};
    });
}

std::vector<int> parseSons(std::string_view text) {
    std::vector<int> sons;
    if (text.find(',') == std::string_view::npos) {
        if (!text.empty()) sons.push_back(parsePid(text));
        return sons;
    }
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
        // An empty or unreadable entry stays in the list as 0, so ",5," gives 0 and 5.
        sons.push_back(parsePid(text.substr(0, comma)));
        text.remove_prefix(comma + 1);
    }
    return sons;
}
