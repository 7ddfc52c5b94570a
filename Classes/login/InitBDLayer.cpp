#include "login/InitBDLayer.h"

#include "data/SQLite3DB.h"

namespace {

constexpr int kVeilOpacity = 100;
/// Gives the first frame time to show before the database is copied and opened.
constexpr float kOpenDelay = 0.2f;

}  // namespace

InitBDLayer::InitBDLayer() : ColorLayer(engine::kBlack, kVeilOpacity) {}

void InitBDLayer::startInitDB(std::function<void()> callback) {
    callback_ = std::move(callback);
    scheduleOnce(&InitBDLayer::dbRun, kOpenDelay);
}

void InitBDLayer::dbRun() {
    SQLite3DB::getSQLite3DB()->openDB();
    if (callback_) callback_();
}
