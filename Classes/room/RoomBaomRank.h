#pragma once

#include <vector>

#include <json/value.h>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

namespace engine {
class TableView;
}

/// The text of a streak prize record, by its pack: "5 streak wins" and so on, empty for any other pack.
const char* streakRecordText(int packTid);

/// The win-streak ranking over the contest sign-up, with the player's own place.
class RoomBaomRank : public ModalLayer {
public:
    static RoomBaomRank* create() { return engine::make<RoomBaomRank>(); }
    RoomBaomRank();

    void initWithLoc(int) {}
    void close();

protected:
    bool init() override;
};

class RoomBaomReList;

/// The frame of the streak prize records.
class RoomBaomRe : public ModalLayer {
public:
    static RoomBaomRe* create() { return engine::make<RoomBaomRe>(); }
    RoomBaomRe();

    void initListView(const std::vector<Json::Value>& records);
    void close();

protected:
    bool init() override;
};

/// The table of streak prize records; touching one claims its pack.
class RoomBaomReList : public ModalLayer {
public:
    static RoomBaomReList* create() { return engine::make<RoomBaomReList>(); }
    RoomBaomReList();

    void createListViewData(const std::vector<Json::Value>& records);
    int recordCount() const { return static_cast<int>(records_.size()); }
    void getRewardTimer();

private:
    void claim(int index);
    void buy_back(const HttpPostJsonObject& reply);
    void fillCell(engine::Node& cell, int index);
    void removeSpinner();

    std::vector<Json::Value> records_;
    Json::Value claiming_;
    engine::TableView* table_ = nullptr;
    engine::Weak<engine::Node> spinner_;
    bool claimed_ = false;
    PendingRequest request_;
};
