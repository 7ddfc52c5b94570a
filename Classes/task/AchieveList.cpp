/*
 * Shows achievement types in one table and the achievements of the chosen type in another. The two
 * layers meet only through their common parent: a tap in the type table finds the list by its tag
 * and has it refill `shown_`, from which the list's table takes its row count and its cells. What
 * a player already holds comes from the global `user`, the rows themselves from the world data.
 */
#include "task/AchieveList.h"

#include <sstream>

#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"

namespace {

constexpr engine::Size kTypeTable{260, 400};
constexpr engine::Size kTypeCell{254, 76};
constexpr engine::Size kListTable{606, 420};
constexpr engine::Size kListCell{540, 152};
constexpr int kBackTag = 1;
constexpr engine::Color kNameColour{74, 31, 4};
constexpr engine::Color kTextColour{82, 74, 20};
constexpr std::size_t kLongestLine = 59;

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Color colour, engine::Vec2 at,
                       engine::Size box = {}, engine::HAlign align = engine::HAlign::Center) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, size, box, align, engine::VAlign::Center), 2);
    label->setColor(colour);
    // The default empty box sets no limit, so short texts such as the totals keep their natural
    // width.
    if (box.width > 0) label->setMaxWidth(box.width);
    label->setPosition(at);
    return label;
}

}  // namespace

AchieveList::AchieveList()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

bool AchieveList::init() {
    table_ = addChild(engine::TableView::create(
        kListTable, {.cellSize = kListCell,
                     .count = [this] { return static_cast<int>(shown_.size()); },
                     .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); }}));
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    addText(this, langText("ACHIE_FUNCTION"), 24, engine::kWhite, {kListTable.width / 2, -24}, {600, 30});
    if (engine::Sprite* const totals = addChild(engine::Sprite::create("toalPoints_bg.png"))) {
        totals->setPosition({kListTable.width / 2, -72});
        const float middle = totals->height() / 2;
        addText(totals, langText("ACHIE_DONE_ACHIEVEMENTS"), 20, engine::kBlack, {totals->width() * 0.2f, middle});
        // The totals are read once, when the layer is built; `reloadData` changes the rows but not
        // these numbers.
        addText(totals, formatText("%d", user->userProperty.achieveNum), 24, engine::kBlack,
                {totals->width() * 0.4f, middle});
        addText(totals, langText("ACHIE_DONE_TOTALPOINTS"), 20, engine::kBlack, {totals->width() * 0.65f, middle});
        addText(totals, formatText("%d", user->userProperty.achievePoint), 24, engine::kBlack,
                {totals->width() * 0.85f, middle});
    }
    // Type 1 matches the type list's first row, which starts out selected, so both sides agree
    // before any tap.
    reloadData(1, 1);
    return true;
}

// Any `replace` other than 1 appends to `shown_` and leaves the table alone, so the added rows
// appear only after a later table reload. The list stores pointers to rows it does not own; they
// must stay valid as long as they are shown.
void AchieveList::reloadData(int typeId, int replace) {
    if (replace == 1) shown_.clear();
    for (const auto& [id, row] : WorldData::getWorld_achievementMap(typeId)) shown_.push_back(row);
    if (replace == 1 && table_) table_->reload();
}

void AchieveList::reloadData(const std::string& ids, int replace) {
    if (replace == 1) shown_.clear();
    std::istringstream list(ids);
    for (std::string id; std::getline(list, id, ',');) {
        // Keeps the order and the repeats of the text: "12,7,12" gives three rows when both ids
        // exist. An empty or non-numeric piece becomes id 0, and an id without a row is skipped.
        if (const DBAchievement* row = WorldData::getWorld_achievement(std::atoi(id.c_str()))) shown_.push_back(row);
    }
    if (replace == 1 && table_) table_->reload();
}

void AchieveList::fillCell(engine::Node& cell, int index) {
    // `at` throws on a bad index, so `shown_` must not shrink without a table reload, which asks
    // for the count again.
    const DBAchievement* row = shown_.at(static_cast<std::size_t>(index));
    engine::Sprite* const back = cell.addChild(engine::Sprite::create("achieveInfo.png"));
    if (!back) return;
    back->setPosition({kListCell.width / 2, kListCell.height / 2});
    if (engine::Sprite* const badge =
            back->addChild(engine::Sprite::create(formatText("av%d.png", row->achieve_type)), 1))
        badge->setPosition({80, 76});
    addText(back, row->achieve_name, 28, kNameColour, {330, 122});
    addText(back, row->achieve_complete, 25, kTextColour, {335, 80}, {350, 60}, engine::HAlign::Left);
    std::string line = formatText("%s %d   %s: %d", langText("ACHIE_POINT"), row->achieve_point,
                                  langText("MISSION_EXP"), row->achieve_exp);
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    addText(back, line, 20, engine::kBlack, {335, 28}, {350, 70}, engine::HAlign::Right);
    if (user->achievementMap.contains(row->achieve_id)) {
        if (engine::Sprite* const stamp = back->addChild(MutiLangUtil::getSpriteByLanguageType("achiev_completed"), 3))
            stamp->setPosition({back->width() - 96, back->height() / 2});
    }
}

AchieTypeList::AchieTypeList()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = true, .forwardsMoves = true}) {}

bool AchieTypeList::init() {
    // Held as a copy in the layer, so the row count and the names come from the same set of types.
    types_ = WorldData::getWorld_achieveTypeMap();
    table_ = addChild(
        engine::TableView::create(kTypeTable, {.cellSize = kTypeCell,
                                               .count = [this] { return static_cast<int>(types_.size()); },
                                               .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                                               .tapped = [this](engine::Node&, int index) { select(index); }}));
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    return true;
}

void AchieTypeList::fillCell(engine::Node& cell, int index) {
    engine::Sprite* const back = cell.addChild(
        engine::Sprite::create(index == selected_ ? "task_select_2.png" : "task_select_1.png"), 1, kBackTag);
    if (!back) return;
    back->setPosition({kTypeCell.width / 2, kTypeCell.height / 2});
    // Row i shows type i + 1: the type ids run without gaps.
    const auto type = types_.find(index + 1);
    // A type id missing from the map leaves the cell's text empty instead of failing.
    addText(back, type == types_.end() ? std::string() : type->second.type_name, 32, engine::kBlack,
            {back->width() / 2, back->height() / 2});
}

void AchieTypeList::select(int row) {
    // Set first, because `fillCell` also reads it: a cell built from here on gets the right
    // picture by itself.
    selected_ = row;
    if (parent()) {
        // Row 0 asks for type 1, row 4 for type 5. Without a parent or a tagged list beside it,
        // only the selection changes.
        if (auto* const list = parent()->childByTag<AchieveList>(AchieveList::kTag)) list->reloadData(row + 1, 1);
    }
    for (int index = 0; index < static_cast<int>(types_.size()); ++index) {
        engine::Node* const cell = table_->cellAt(index);
        // `cellAt` may give nothing for a row; such a cell is passed over and takes its picture
        // from `fillCell` when it is built. Cells in existence only swap pictures, with no reload
        // of the table.
        auto* const back = cell ? cell->childByTag<engine::Sprite>(kBackTag) : nullptr;
        if (back) back->setPicture(index == selected_ ? "task_select_2.png" : "task_select_1.png");
    }
}
