#pragma once

#include <map>
#include <optional>

#include "data/UserRecords.h"
#include "engine/Geometry.h"

/// One cell's content in a bag grid or a forge picker.
struct UpGradeBag {
    int typeId = 0;  ///< The bag of the entry.
    int bagId = 0;   ///< The entry's key in the player's bag.
    int key = 0;     ///< Its place in the grid that owns it.
    int tid = 0;
    int num = 0;
    /// Set once a picker has drawn its icon; the bag grid keeps its icons apart.
    bool shown = false;
};

/// Packed cells by key.
using Arrangement = std::map<int, UpGradeBag>;

/// How the bag's entries become cells: three tabs of three pages of nine. The n-th entry of tab t, in rising bag
/// id, has key t*100 + n, so the gaps that selling leaves in the bag ids never show as empty cells.
namespace BagPacking {

inline constexpr int kTabs = 3;
inline constexpr int kPages = 3;
inline constexpr int kCellsPerPage = 9;
inline constexpr int kCellsPerTab = kPages * kCellsPerPage;
inline constexpr int kKeysPerTab = 100;

/// The tab that shows a bag id: 1 up to 199, 2 for 201 to 299, 3 from 301; 0 for 200, 300 and below 1.
int tabOf(int bagId);
/// Packs the whole bag. Entries past a tab's 27 cells are packed too; no page shows them.
Arrangement arrange(const std::map<int, UserBag>& bag);
/// The first entry, in rising bag id, whose packed key is missing from the arrangement, packed under that key.
std::optional<UpGradeBag> firstMissing(const std::map<int, UserBag>& bag, const Arrangement& arrangement);

/// The key shown in a cell of a page, and the cell of a key on a page (-1 when it lies on another page).
int keyAt(int tab, int page, int cell);
int cellOf(int key, int tab, int page);
/// A cell's centre in the grid's own coordinates.
engine::Vec2 cellCentre(int cell);

}  // namespace BagPacking
