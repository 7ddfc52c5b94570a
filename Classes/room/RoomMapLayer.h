#pragma once

#include <json/value.h>

#include "common/ModalLayer.h"

namespace engine {
class TableView;
}

/// The free room host's map picker: every map of the local table; the choice goes to the room bar and the members.
class RoomMapLayer : public ModalLayer {
public:
    static RoomMapLayer* create() { return engine::make<RoomMapLayer>(); }
    RoomMapLayer();

    void chooseMap(int mapId);
    /// Maps newer than the local table (1024); null rows only reload.
    void refreshNewMaps(const Json::Value& rows);
    void close();

protected:
    bool init() override;

private:
    engine::TableView* table_ = nullptr;
};
