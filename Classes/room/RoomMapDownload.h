#pragma once

#include <functional>
#include <memory>

#include "common/ModalLayer.h"

class VersionUpdate;
namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

/// Fetches the update packs that bring a map's pictures, with a progress bar, over the map picker. Once they are
/// unpacked their folder goes in front of the resource search, and the overlay goes.
class RoomMapDownload : public ModalLayer {
public:
    /// `finished` runs once the files can be found.
    static RoomMapDownload* create(std::function<void()> finished = {}) {
        return engine::make<RoomMapDownload>(std::move(finished));
    }
    explicit RoomMapDownload(std::function<void()> finished);
    ~RoomMapDownload() override;

    void updateFinishCallback();
    void updateProgressCallback();
    void updateUnzipCallback();
    /// The service found that the game itself must be replaced.
    void quitCallback();
    /// Ends the game, for the new one to be installed.
    static void quitGame();

    /// Of a part and its whole, truncated to two decimals; 0 of nothing.
    static float percentOf(double part, double whole);

protected:
    bool init() override;

private:
    void showProgress(float percent, const std::string& text);
    void removeProgress();

    std::function<void()> finished_;
    std::unique_ptr<VersionUpdate> update_;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* barBack_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* percent_ = nullptr;
};
