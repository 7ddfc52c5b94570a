/*
 * Turns the player's bag into numbered grid cells and maps those numbers to places on a page. One
 * shared walk hands out the keys, so packing the whole bag and looking for the first entry not yet
 * packed agree on every key. The key arithmetic at the end relies on the same numbering.
 */
#include "items/BagPacking.h"

#include <array>

namespace BagPacking {
namespace {

constexpr float kFirstColumn = 70;
constexpr float kColumnStep = 124;
constexpr float kTopRow = 316;
constexpr float kRowStep = 108;
constexpr int kColumns = 3;

}  // namespace

int tabOf(int bagId) {
    if (bagId >= 1 && bagId < 2 * kKeysPerTab) return 1;
    if (bagId > 2 * kKeysPerTab && bagId < 3 * kKeysPerTab) return 2;
    if (bagId > 3 * kKeysPerTab) return 3;
    return 0;
}

namespace {

/// Walks the bag in rising bag id and hands each shown entry with its packed key.
template <class Visit>
void walk(const std::map<int, UserBag>& bag, Visit visit) {
    // Indexed by tab; slot 0 is only a filler. Counters are raised before use, so bag ids 5, 9 and
    // 201 get keys 101, 102 and 201.
    std::array<int, kTabs + 1> counters{0, kKeysPerTab, 2 * kKeysPerTab, 3 * kKeysPerTab};
    for (const auto& [bagId, entry] : bag) {
        const int tab = tabOf(bagId);
        if (tab == 0) continue;
        const UpGradeBag cell{
            .typeId = entry.typeId, .bagId = bagId, .key = ++counters[tab], .tid = entry.tid, .num = entry.num};
        if (!visit(cell)) return;
    }
}

}  // namespace

Arrangement arrange(const std::map<int, UserBag>& bag) {
    Arrangement packed;
    walk(bag, [&](const UpGradeBag& cell) {
        packed.emplace(cell.key, cell);
        return true;
    });
    return packed;
}

std::optional<UpGradeBag> firstMissing(const std::map<int, UserBag>& bag, const Arrangement& arrangement) {
    std::optional<UpGradeBag> found;
    walk(bag, [&](const UpGradeBag& cell) {
        if (arrangement.contains(cell.key)) return true;
        found = cell;
        return false;
    });
    return found;
}

int keyAt(int tab, int page, int cell) {
    // Pages count from 1 and cells from 0: tab 2, page 3, cell 4 gives 200 + 18 + 4 + 1 = 223.
    return tab * kKeysPerTab + kCellsPerPage * (page - 1) + cell + 1;
}

int cellOf(int key, int tab, int page) {
    const int cell = key - keyAt(tab, page, 0);
    return cell >= 0 && cell < kCellsPerPage ? cell : -1;
}

engine::Vec2 cellCentre(int cell) {
    // Integer division gives the row: cell 5 is column 2, row 1, so its centre is (318, 208).
    return {kFirstColumn + kColumnStep * static_cast<float>(cell % kColumns),
            kTopRow - kRowStep * static_cast<float>(cell / kColumns)};
}

}  // namespace BagPacking
