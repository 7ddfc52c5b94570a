#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/ModalLayer.h"
#include "data/Area.h"
#include "engine/ScrollView.h"

/// The server areas in a scrolling table of two columns; a touch on one chooses it.
class AreaList : public ModalLayer {
public:
    using Choose = std::function<void(int key)>;
    static constexpr engine::Size kViewSize{620, 250};
    static constexpr engine::Size kRowSize{302, 80};

    static AreaList* create(Choose choose) { return engine::make<AreaList>(std::move(choose)); }
    explicit AreaList(Choose choose);

    void initData(const std::map<int, Area>& areas);

    /// The colour of a status: three decimal digits each for red, green and blue.
    static engine::Color colorOf(const std::string& digits);
    /// The table's rows for that many areas.
    static int rowCount(std::size_t areas) { return static_cast<int>((areas + 1) / 2); }
    /// The key chosen by a touch on one half of a row, if that half shows an area.
    static std::optional<int> areaAt(const std::map<int, Area>& areas, int row, bool leftHalf);

    /// Notes the half of the list that the touch began on.
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void fill(engine::Node& cell, int row);
    void tapped(int row);

    Choose choose_;
    std::map<int, Area> areas_;
    engine::TableView* table_ = nullptr;
    bool leftHalf_ = false;
};
