#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "battle/rules/MapPixels.h"

namespace terrain {

using Rgba = std::array<unsigned char, 4>;

constexpr Rgba kAir{0, 0, 0, 0};
constexpr Rgba kGround{120, 80, 40, 255};

/// A terrain picture to test on, with battle coordinates: (x, y) is row H - y.
struct Map {
    Map(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    unsigned char* data() { return pixels.data(); }
    unsigned char* at(int x, int y) { return pixels.data() + pixelIndex(x, y, width, height); }
    Rgba get(int x, int y) {
        const unsigned char* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Rgba colour) {
        unsigned char* p = at(x, y);
        for (int i = 0; i < 4; ++i) p[i] = colour[i];
    }
    /// Fills the box of points x0..x1, y0..y1, both ends included, clipped to 1..H.
    Map& fill(int x0, int x1, int y0, int y1, Rgba colour = kGround) {
        for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
            for (int y = std::max(y0, 1); y <= std::min(y1, height); ++y) set(x, y, colour);
        return *this;
    }

    int width;
    int height;
    std::vector<unsigned char> pixels;
};

/// Ground up to and including `top` across the whole width.
inline Map flat(int w, int h, int top) {
    return std::move(Map(w, h).fill(0, w - 1, 1, top));
}

/// A picture of one colour.
inline RgbaPicture picture(int w, int h, Rgba colour) {
    RgbaPicture result{w, h, {}};
    for (int i = 0; i < w * h; ++i) result.bytes.insert(result.bytes.end(), colour.begin(), colour.end());
    return result;
}

/// A test map with a name for messages.
struct Named {
    const char* name;
    Map map;
};

/// Flat ground, a pit, walls at both sides, a cave, open sky and solid rock, 600 x 400.
inline std::vector<Named> testMaps() {
    constexpr int kWidth = 600;
    constexpr int kHeight = 400;
    std::vector<Named> all;
    all.push_back({"flat", flat(kWidth, kHeight, 60)});
    all.push_back({"pit", flat(kWidth, kHeight, 120)});
    all.back().map.fill(250, 350, 11, 120, kAir);
    all.push_back({"walls", flat(kWidth, kHeight, 60)});
    all.back().map.fill(0, 40, 1, 380).fill(560, 599, 1, 380);
    all.push_back({"cave", flat(kWidth, kHeight, 60)});
    all.back().map.fill(100, 500, 250, 400);
    all.push_back({"open sky", Map(kWidth, kHeight)});
    all.push_back({"solid", flat(kWidth, kHeight, kHeight)});
    return all;
}

/// Aborts the run when one case takes longer than it may: a formula that never ends would otherwise eat memory.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void next(std::string name) {
        std::lock_guard lock(mutex_);
        current_ = std::move(name);
        ++cases_;
        wake_.notify_one();
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            const long seen = cases_;
            if (!wake_.wait_for(lock, limit_, [&] { return done_ || cases_ != seen; })) {
                std::fprintf(stderr, "no end after %lld s: %s\n", static_cast<long long>(limit_.count()),
                             current_.c_str());
                std::abort();
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string current_;
    long cases_ = 0;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace terrain
