/*
 * Lays the areas out two to a row and reports the key of the one tapped. The table knows only
 * rows, so `onTouchBegan` notes the half first and `tapped` later combines it with the row through
 * `areaAt`. `fill` uses the same function, so what a half shows and what it chooses agree.
 * `initData` must run before there is a table to touch.
 */
#include "login/AreaList.h"

#include <iterator>

#include "common/LangText.h"
#include "common/UiConstants.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr float kRowHeight = 80;
constexpr float kHalfWidth = 320;
constexpr engine::Vec2 kLeftCentre{150, 40};
constexpr engine::Vec2 kRightCentre{480, 40};
constexpr float kNameSize = 32;
constexpr float kNameInset = 24;
constexpr float kStatusInset = 24;
// The name takes the left part of the card, the status the right.
constexpr float kNameWidth = 150;
// On a card 302 wide the name may reach from 24 to 174 and the status from 186 to 278, which
// leaves 12 between them.
constexpr float kStatusWidth = 92;

}  // namespace

// Takes only the touches that its table takes.
AreaList::AreaList(Choose choose)
    : ModalLayer({.priority = TouchPriority::kMenu, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}),
      choose_(std::move(choose)) {}

bool AreaList::init() {
    setSize(kViewSize);
    return true;
}

// "255099000" gives 255, 99, 0. Text shorter than nine characters gives white, a part with a
// non-digit becomes 255, and so does a larger number such as 999.
engine::Color AreaList::colorOf(const std::string& digits) {
    auto part = [&](std::size_t from) {
        int value = 0;
        for (std::size_t index = from; index < from + 3 && index < digits.size(); ++index) {
            if (digits[index] < '0' || digits[index] > '9') return 255;
            value = value * 10 + (digits[index] - '0');
        }
        return std::min(value, 255);
    };
    if (digits.size() < 9) return engine::kWhite;
    return {static_cast<std::uint8_t>(part(0)), static_cast<std::uint8_t>(part(3)), static_cast<std::uint8_t>(part(6))};
}

void AreaList::initData(const std::map<int, Area>& areas) {
    // Keeps its own copy, since the table's callbacks read it long after this call. A repeated
    // call drops the old table and builds a new one.
    areas_ = areas;
    if (table_) table_->removeFromParent();
    table_ =
        addChild(engine::TableView::create(kViewSize, {.cellSize = {kViewSize.width, kRowHeight},
                                                       .count = [this] { return rowCount(areas_.size()); },
                                                       .fill = [this](engine::Node& cell, int row) { fill(cell, row); },
                                                       .tapped = [this](engine::Node&, int row) { tapped(row); }}));
    // Driven through this list, which knows which half a touch began on.
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
}

std::optional<int> AreaList::areaAt(const std::map<int, Area>& areas, int row, bool leftHalf) {
    // Areas are numbered along the rows in map order: row 1 holds positions 2 and 3. With three
    // areas, position 3 is past the end, so the right half of the last row is empty.
    const std::size_t position = 2 * static_cast<std::size_t>(row) + (leftHalf ? 0 : 1);
    if (row < 0 || position >= areas.size()) return std::nullopt;
    return std::next(areas.begin(), static_cast<std::ptrdiff_t>(position))->second.key();
}

void AreaList::fill(engine::Node& cell, int row) {
    for (const bool left : {true, false}) {
        const std::optional<int> key = areaAt(areas_, row, left);
        if (!key) continue;
        // `areaAt` returns the area's own `key()`, so each area must be stored in the map under
        // that key; otherwise `at` throws.
        const Area& area = areas_.at(*key);
        engine::Sprite* const card = cell.addChild(engine::Sprite::create("area_list_bg.png"), 0, area.serverId);
        if (!card) continue;
        card->setPosition(left ? kLeftCentre : kRightCentre);
        engine::Label* const name = card->addChild(engine::Label::create(area.serverName, kNameSize));
        name->setAnchor({0, 0.5f});
        name->setMaxWidth(kNameWidth);
        name->setOutline(2, engine::kBlack);
        name->setPosition({kNameInset, card->height() / 2});
        engine::Label* const status = card->addChild(engine::Label::create(area.status, kNameSize));
        // Anchored at its right edge, so a longer status grows towards the name and not off the
        // card.
        status->setAnchor({1, 0.5f});
        status->setMaxWidth(kStatusWidth);
        status->setColor(colorOf(area.color));
        status->setOutline(2, engine::kBlack);
        status->setPosition({card->width() - kStatusInset, card->height() / 2});
    }
}

void AreaList::tapped(int row) {
    if (const std::optional<int> key = areaAt(areas_, row, leftHalf_); key && choose_) choose_(*key);
}

bool AreaList::onTouchBegan(const engine::Touch& touch) {
    // Set before the base class handles the touch, so that `tapped` finds the half of this touch
    // and not of the last one. An x of 319 is left, 320 is right.
    leftHalf_ = toLocal(touch.location).x < kHalfWidth;
    return ModalLayer::onTouchBegan(touch);
}
