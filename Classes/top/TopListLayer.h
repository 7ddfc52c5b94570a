#pragma once

#include <map>

#include "common/ModalLayer.h"
#include "data/ClientRows.h"
#include "socket/PendingRequest.h"

namespace engine {
class TableView;
}

/// One daily download time of the contest's streak list.
struct TopReloadTime {
    int hour = 0;
    int minute = 0;
    int done = 0;
};
/// Filled once, by the first ranking table; the done marks stay for the rest of the run.
inline std::map<int, TopReloadTime> TopReloadTimeMap;

/// Whether a list last stored at `stamp` (yyyyMMddHH, 0 for never) is downloaded again at `now` (yyyyMMddHH): the
/// lists turn over at 03:00.
bool topListIsStale(int stamp, int now);

/// Replaces the cached rows of one list of one area by a ranking file's "data"; no "data" empties the list.
void saveTop(int areaId, int listId, const Json::Value& data);

/// A ranking list that downloads, caches and shows itself; the rankings window and the room screens embed it.
class TopListLayer : public ModalLayer {
public:
    /// The tag of the rankings window, which alone selects players from the list.
    static constexpr int kTopWindowTag = 10002;

    static TopListLayer* create() { return engine::make<TopListLayer>(); }
    TopListLayer();
    ~TopListLayer() override;

    /// Shows list `listId` from the cache or downloads it. The first call sets the table's size for good.
    void reload(int listId, float width, float height);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const DBTop* row(int position) const;

protected:
    bool init() override;
    void onExit() override;

private:
    void download();
    void listOver(const HttpPostJsonObject& reply);
    void goTop();
    void showError(int code);
    void showCachedRows();
    void selectFirst();
    void fillCell(engine::Node& cell, int index);
    void slideNext();
    void removeSpinner();

    std::map<int, DBTop> rows_;
    engine::TableView* table_ = nullptr;
    int stamp_ = 0;
    int listId_ = 0;
    std::map<int, engine::Weak<engine::Node>> sliding_;
    bool slideStarted_ = true;
    PendingRequest request_;
};
