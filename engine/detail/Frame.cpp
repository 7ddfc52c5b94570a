#include "engine/detail/Frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace engine::detail {
namespace {

/// Damaged boxes closer than this are drawn as one.
constexpr int kNear = 4;
/// Damage in more separate boxes than this is drawn as their union; fewer are merged down to `kMostBoxes`.
constexpr std::size_t kMostRawBoxes = 64;
constexpr std::size_t kMostBoxes = 12;

/// Pixel coordinates far off the screen (or not numbers at all) are held at a distance that an int can take.
constexpr float kFar = 1e8F;
/// The side of the cells in which what opaque draws hide is counted.
constexpr int kCell = 8;
/// How far inside an outer edge of an opaque rectangle a pixel's centre must lie to count as drawn by it: further than
/// a device's rounding of vertices to its grid of sub-pixels moves an edge.
constexpr float kEdgeMargin = 0.125F;

int below(float value) {
    return value > -kFar ? (value < kFar ? static_cast<int>(std::floor(value)) : int(kFar)) : -int(kFar);
}

int above(float value) {
    return value > -kFar ? (value < kFar ? static_cast<int>(std::ceil(value)) : int(kFar)) : -int(kFar);
}

std::uint64_t mixed(std::uint64_t hash, std::uint64_t word) {
    hash ^= word + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdULL;
}

std::uint64_t keyOf(std::uint64_t identity, SDL_BlendMode mode, const PixelBox& clip, const SDL_Vertex* fan,
                    int count) {
    std::uint64_t hash = mixed(identity, static_cast<std::uint64_t>(mode));
    for (const int edge : {clip.left, clip.top, clip.right, clip.bottom}) hash = mixed(hash, std::uint32_t(edge));
    static_assert(sizeof(SDL_Vertex) % sizeof(std::uint32_t) == 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(fan);
    for (std::size_t at = 0; at < sizeof(SDL_Vertex) * count; at += sizeof(std::uint32_t)) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        hash = mixed(hash, word);
    }
    return hash;
}

/// The edges of a fan that is an upright rectangle.
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;
};

std::optional<Edges> uprightEdges(const SDL_Vertex* fan, int count) {
    if (count != 4) return std::nullopt;
    for (int corner = 0; corner < count; ++corner) {
        const SDL_FPoint& here = fan[corner].position;
        const SDL_FPoint& next = fan[(corner + 1) % count].position;
        if (here.x != next.x && here.y != next.y) return std::nullopt;
    }
    return Edges{std::min(fan[0].position.x, fan[2].position.x), std::min(fan[0].position.y, fan[2].position.y),
                 std::max(fan[0].position.x, fan[2].position.x), std::max(fan[0].position.y, fan[2].position.y)};
}

/// The first pixel whose centre lies at or past `edge`: a device draws a pixel whose centre lies inside.
int firstCentreFrom(float edge) {
    return above(edge - 0.5F);
}

/// The pixels whose centres lie inside, by a margin at each edge that is not a seam.
PixelBox centresInside(const Edges& edges) {
    return {firstCentreFrom(edges.left + kEdgeMargin), firstCentreFrom(edges.top + kEdgeMargin),
            firstCentreFrom(edges.right - kEdgeMargin), firstCentreFrom(edges.bottom - kEdgeMargin)};
}

/// An edge of an opaque rectangle, by the sides it faces: one draw's right edge meets another's left.
struct Seam {
    bool vertical = false;
    /// Its side at the greater coordinate faces the other side's draw.
    bool facesGreater = false;
    float at = 0, from = 0, to = 0;

    bool operator==(const Seam&) const = default;
};

struct SeamHash {
    std::size_t operator()(const Seam& seam) const {
        std::uint64_t hash = seam.vertical * 2U + seam.facesGreater;
        for (const float value : {seam.at, seam.from, seam.to}) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            hash = mixed(hash, bits);
        }
        return static_cast<std::size_t>(hash);
    }
};

/// Works out what each opaque upright rectangle hides: the pixels whose centres lie inside it. Where two of one
/// group (the tiles of one picture, which never overlap) share an edge exactly, every pixel along it is drawn by one
/// of them, so their covers meet there; elsewhere a margin keeps out pixels that rounding may leave undrawn.
void findCovers(Frame& frame) {
    std::vector<std::optional<Edges>> edges(frame.draws.size());
    std::unordered_map<Seam, std::size_t, SeamHash> open;
    for (std::size_t at = 0; at < frame.draws.size(); ++at) {
        Draw& draw = frame.draws[at];
        if (at > 0 && frame.draws[at - 1].group != draw.group) open.clear();
        draw.cover = {};
        if (draw.mode != SDL_BLENDMODE_NONE) continue;
        edges[at] = uprightEdges(&frame.vertices[static_cast<std::size_t>(draw.first)], draw.count);
        if (!edges[at]) continue;
        const Edges& own = *edges[at];
        draw.cover = centresInside(own);
        const std::array<Seam, 4> sides{{{true, false, own.left, own.top, own.bottom},
                                         {true, true, own.right, own.top, own.bottom},
                                         {false, false, own.top, own.left, own.right},
                                         {false, true, own.bottom, own.left, own.right}}};
        for (const Seam& side : sides) {
            Seam facing = side;
            facing.facesGreater = !side.facesGreater;
            if (const auto found = open.find(facing); found != open.end()) {
                PixelBox& other = frame.draws[found->second].cover;
                const int split = firstCentreFrom(side.at);
                if (side.vertical) {
                    (side.facesGreater ? draw.cover.right : draw.cover.left) = split;
                    (side.facesGreater ? other.left : other.right) = split;
                } else {
                    (side.facesGreater ? draw.cover.bottom : draw.cover.top) = split;
                    (side.facesGreater ? other.top : other.bottom) = split;
                }
                open.erase(found);
            } else {
                open.emplace(side, at);
            }
        }
    }
    for (std::size_t at = 0; at < frame.draws.size(); ++at) {
        Draw& draw = frame.draws[at];
        if (edges[at]) draw.cover = draw.cover.intersection(draw.clip);
    }
}

/// Boxes that overlap or nearly touch become one, and then the two whose union adds least, until few are left.
std::vector<PixelBox> merged(const std::vector<PixelBox>& raw) {
    std::vector<PixelBox> boxes;
    for (PixelBox box : raw) {
        // A box that grows may now reach others that it passed before.
        for (bool grew = true; grew;) {
            grew = false;
            const PixelBox reach{box.left - kNear, box.top - kNear, box.right + kNear, box.bottom + kNear};
            for (auto other = boxes.begin(); other != boxes.end();) {
                if (!reach.intersects(*other)) {
                    ++other;
                    continue;
                }
                box = box.unite(*other);
                other = boxes.erase(other);
                grew = true;
            }
        }
        boxes.push_back(box);
    }
    if (boxes.size() > kMostRawBoxes) {
        PixelBox all;
        for (const PixelBox& box : boxes) all = all.unite(box);
        return {all};
    }
    while (boxes.size() > kMostBoxes) {
        std::size_t first = 0, second = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t one = 0; one < boxes.size(); ++one) {
            for (std::size_t other = one + 1; other < boxes.size(); ++other) {
                const long long added = boxes[one].unite(boxes[other]).area() - boxes[one].area() - boxes[other].area();
                if (added < least) std::tie(least, first, second) = std::tuple(added, one, other);
            }
        }
        boxes[first] = boxes[first].unite(boxes[second]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return boxes;
}

std::vector<int> shownDraws(const Frame& frame) {
    std::vector<int> shown;
    for (int index = 0; index < static_cast<int>(frame.draws.size()); ++index) {
        if (frame.draws[index].shown) shown.push_back(index);
    }
    return shown;
}

}  // namespace

PixelBox PixelBox::intersection(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

PixelBox PixelBox::unite(const PixelBox& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

bool isOneToOne(const SDL_Vertex* fan, int count, float texelsWide, float texelsHigh) {
    constexpr float kTolerance = 1e-3F;
    const auto whole = [&](float value) { return std::abs(value - std::round(value)) < kTolerance; };
    const auto same = [&](float one, float other) { return std::abs(one - other) < kTolerance; };
    if (count != 4) return false;
    for (int corner = 0; corner < count; ++corner) {
        const SDL_Vertex& here = fan[corner];
        const SDL_Vertex& next = fan[(corner + 1) % count];
        const float across = next.position.x - here.position.x;
        const float down = next.position.y - here.position.y;
        const float texelsAcross = (next.tex_coord.x - here.tex_coord.x) * texelsWide;
        const float texelsDown = (next.tex_coord.y - here.tex_coord.y) * texelsHigh;
        if (!whole(here.position.x) || !whole(here.position.y) || !whole(here.tex_coord.x * texelsWide) ||
            !whole(here.tex_coord.y * texelsHigh) || !same(std::abs(across), std::abs(texelsAcross)) ||
            !same(std::abs(down), std::abs(texelsDown)) || (!same(across, 0) && !same(down, 0))) {
            return false;
        }
    }
    return true;
}

bool carriesOn(const SDL_Vertex* quad, const SDL_Vertex* next, float texelsWide, float texelsHigh) {
    const auto same = [](const SDL_Vertex& one, const SDL_Vertex& other) {
        return std::memcmp(&one, &other, sizeof one) == 0;
    };
    const auto sameColor = [](const SDL_Vertex& one, const SDL_Vertex& other) {
        return one.color.r == other.color.r && one.color.g == other.color.g && one.color.b == other.color.b &&
               one.color.a == other.color.a;
    };
    if (!same(quad[1], next[0]) || !same(quad[2], next[3]) || !uprightEdges(quad, 4) || !uprightEdges(next, 4)) {
        return false;
    }
    for (int corner = 0; corner < 4; ++corner) {
        if (!sameColor(quad[corner], quad[0]) || !sameColor(next[corner], quad[0])) return false;
    }
    const SDL_FPoint along{quad[1].position.x - quad[0].position.x, quad[1].position.y - quad[0].position.y};
    const SDL_FPoint further{next[1].position.x - next[0].position.x, next[1].position.y - next[0].position.y};
    if (along.x * further.x + along.y * further.y <= 0) return false;
    // The shared corners lie where one quad would put their texels, to a small part of a texel.
    constexpr float kTexelTolerance = 1e-3F;
    const float share =
        (std::abs(along.x) + std::abs(along.y)) / (std::abs(along.x + further.x) + std::abs(along.y + further.y));
    const auto onTheWay = [&](const SDL_Vertex& from, const SDL_Vertex& between, const SDL_Vertex& to) {
        const float u = from.tex_coord.x + (to.tex_coord.x - from.tex_coord.x) * share;
        const float v = from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * share;
        return std::abs(u - between.tex_coord.x) * texelsWide <= kTexelTolerance &&
               std::abs(v - between.tex_coord.y) * texelsHigh <= kTexelTolerance;
    };
    return onTheWay(quad[0], quad[1], next[1]) && onTheWay(quad[3], quad[2], next[2]);
}

bool Frame::add(SDL_Texture* texture, std::uint64_t identity, SDL_BlendMode mode, const PixelBox& clip,
                const SDL_Vertex* fan, int count, bool exact, int group) {
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    double twiceArea = 0;
    for (int corner = 0; corner < count; ++corner) {
        const SDL_FPoint& point = fan[corner].position;
        const SDL_FPoint& next = fan[(corner + 1) % count].position;
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        twiceArea += double(point.x) * next.y - double(next.x) * point.y;
    }
    const PixelBox touched{below(left), below(top), above(right), above(bottom)};
    const PixelBox bounds = touched.intersection(clip);
    if (count < 3 || bounds.empty()) return false;

    Draw draw{.texture = texture,
              .mode = mode,
              .clip = clip,
              .first = static_cast<int>(vertices.size()),
              .count = count,
              .bounds = bounds,
              .key = keyOf(identity, mode, clip, fan, count)};
    draw.exact = exact;
    draw.group = group >= 0 ? group : newGroup();
    draw.pixels = std::min(std::abs(twiceArea) / 2, static_cast<double>(bounds.area()));
    vertices.insert(vertices.end(), fan, fan + count);
    draws.push_back(draw);
    return true;
}

namespace {

/// What opaque draws hide, in cells of `kCell` pixels. A cell counts as hidden when one draw covers it whole, or the
/// pictures of one group (the tiles of one picture, which never overlap) do together.
class HiddenCells {
public:
    /// Reuses the cells of the last frame; those it marked count for nothing now.
    explicit HiddenCells(const PixelBox& screen)
        : screen_(screen), columns_((screen.right + kCell - 1) / kCell), cells_(kept()), frame_(++frames()) {
        cells_.resize(static_cast<std::size_t>(std::max(columns_ * ((screen.bottom + kCell - 1) / kCell), 0)));
    }

    bool hides(const PixelBox& box) const {
        for (int row = box.top / kCell; row * kCell < box.bottom; ++row) {
            for (int column = box.left / kCell; column * kCell < box.right; ++column) {
                const Cell& cell = at(column, row);
                if (cell.frame != frame_ || !cell.hidden) return false;
            }
        }
        return true;
    }

    void add(const PixelBox& box, int group) {
        for (int row = box.top / kCell; row * kCell < box.bottom; ++row) {
            for (int column = box.left / kCell; column * kCell < box.right; ++column) {
                Cell& cell = at(column, row);
                if (cell.frame == frame_ && cell.hidden) continue;
                const PixelBox whole =
                    PixelBox{column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell}.intersection(
                        screen_);
                if (cell.frame != frame_ || cell.group != group) cell = {frame_, group, 0, false};
                cell.covered += static_cast<int>(whole.intersection(box).area());
                cell.hidden = cell.covered >= whole.area();
            }
        }
    }

private:
    struct Cell {
        unsigned frame = 0;
        int group = 0;
        int covered = 0;
        bool hidden = false;
    };

    static std::vector<Cell>& kept() {
        static thread_local std::vector<Cell> cells;
        return cells;
    }
    static unsigned& frames() {
        static thread_local unsigned counted = 0;
        return counted;
    }

    Cell& at(int column, int row) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    const Cell& at(int column, int row) const { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }

    PixelBox screen_;
    int columns_;
    std::vector<Cell>& cells_;
    unsigned frame_;
};

}  // namespace

void hideCovered(Frame& frame, const PixelBox& screen) {
    if (frame.draws.empty()) return;
    findCovers(frame);
    HiddenCells hidden(screen);
    // What the first group covers can hide nothing: all that comes before it is of its own group.
    const int first = frame.draws.front().group;
    for (auto draw = frame.draws.rbegin(); draw != frame.draws.rend(); ++draw) {
        const PixelBox onScreen = draw->bounds.intersection(screen);
        draw->shown = !onScreen.empty() && !hidden.hides(onScreen);
        const PixelBox cover = draw->cover.intersection(screen);
        if (draw->shown && !cover.empty() && draw->group != first) hidden.add(cover, draw->group);
    }
}

std::optional<std::size_t> coverFrom(const Frame& frame, const PixelBox& box) {
    // The parts of one picture never overlap: their covers add up.
    long long covered = 0;
    for (std::size_t at = frame.draws.size(); at-- > 0;) {
        const Draw& draw = frame.draws[at];
        if (at + 1 < frame.draws.size() && frame.draws[at + 1].group != draw.group) covered = 0;
        covered += draw.cover.intersection(box).area();
        if (covered < box.area()) continue;
        while (at > 0 && frame.draws[at - 1].group == draw.group) --at;
        return at;
    }
    return std::nullopt;
}

bool sameDraws(const Frame& one, Frame& other) {
    if (one.draws.size() != other.draws.size()) return false;
    for (std::size_t at = 0; at < one.draws.size(); ++at) {
        if (one.draws[at].key != other.draws[at].key) return false;
    }
    for (std::size_t at = 0; at < one.draws.size(); ++at) {
        other.draws[at].shown = one.draws[at].shown;
        other.draws[at].cover = one.draws[at].cover;
    }
    return true;
}

std::vector<PixelBox> damage(const Frame& before, const Frame& after, const PixelBox& screen) {
    const std::vector<int> old = shownDraws(before);
    const std::vector<int> now = shownDraws(after);
    const auto same = [&](int oldIndex, int newIndex) {
        return before.draws[oldIndex].key == after.draws[newIndex].key;
    };
    // Most frames change in one place: what comes before it and after it is passed over at once.
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && same(old[head], now[head])) ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           same(old[old.size() - 1 - tail], now[now.size() - 1 - tail])) {
        ++tail;
    }

    std::unordered_map<std::uint64_t, std::deque<std::size_t>> unmatched;
    for (std::size_t at = head; at < old.size() - tail; ++at) unmatched[before.draws[old[at]].key].push_back(at);
    std::vector<PixelBox> boxes;
    std::size_t lastMatched = 0;
    for (std::size_t at = head; at < now.size() - tail; ++at) {
        const Draw& draw = after.draws[now[at]];
        const auto found = unmatched.find(draw.key);
        if (found == unmatched.end() || found->second.empty()) {
            boxes.push_back(draw.bounds);
            continue;
        }
        // A draw that moved in front of or behind others changes the pixels where they overlap.
        const std::size_t oldAt = found->second.front();
        found->second.pop_front();
        if (oldAt < lastMatched) boxes.push_back(draw.bounds);
        lastMatched = std::max(lastMatched, oldAt);
    }
    for (const auto& [key, places] : unmatched) {
        for (const std::size_t at : places) boxes.push_back(before.draws[old[at]].bounds);
    }

    std::vector<PixelBox> onScreen;
    for (const PixelBox& box : merged(boxes)) {
        if (const PixelBox part = box.intersection(screen); !part.empty()) onScreen.push_back(part);
    }
    return onScreen;
}

}  // namespace engine::detail
