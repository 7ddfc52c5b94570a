#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/ModalLayer.h"
#include "protocol/TableRows.h"

namespace engine {
class TableView;
}

/// The achievements of one type, each marked when the player holds it, over the player's totals.
class AchieveList : public ModalLayer {
public:
    /// Its tag beside the type list, which finds it so.
    static constexpr int kTag = 150;

    static AchieveList* create() { return engine::make<AchieveList>(); }
    AchieveList();

    /// The achievements of a type by ascending id; `replace` 1 empties the list first and shows the new one.
    void reloadData(int typeId, int replace);
    /// The same for ids given as text separated by ",".
    void reloadData(const std::string& ids, int replace);
    const std::vector<const DBAchievement*>& shown() const { return shown_; }

protected:
    bool init() override;

private:
    void fillCell(engine::Node& cell, int index);

    std::vector<const DBAchievement*> shown_;
    engine::TableView* table_ = nullptr;
};

/// The achievement types; the chosen one fills the achievement list beside it.
class AchieTypeList : public ModalLayer {
public:
    static AchieTypeList* create() { return engine::make<AchieTypeList>(); }
    AchieTypeList();

    void select(int row);

protected:
    bool init() override;

private:
    void fillCell(engine::Node& cell, int index);

    std::map<int, DBAchieveType> types_;
    int selected_ = 0;
    engine::TableView* table_ = nullptr;
};
