/*
 * Runs one VersionUpdate under a panel of its own and reports how far it has got. init() builds
 * the backdrop, starts the update and draws an empty bar; after that the service calls back with
 * download progress, unzip progress, the finish or the demand to quit. Both progress callbacks go
 * through percentOf() and showProgress(), which makes its pieces on first use and later only
 * changes their values. The finish puts the new folder on the search path, takes the panel apart
 * and then runs the caller's callback.
 */
#include "room/RoomMapDownload.h"

#include <cmath>

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/FilePathUtils.h"
#include "common/LangText.h"
#include "common/VisibleRect.h"
#include "data/VersionUpdate.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "protocol/Format.h"
#include "room/RoomTools.h"

namespace {

constexpr int kAlpha = 130;
constexpr engine::Vec2 kBackAt{10, 0};
constexpr engine::Vec2 kFrameAt{0, -145};
constexpr engine::Vec2 kBarAt{0, -192};
constexpr engine::Vec2 kTitleAt{0, -109};
constexpr engine::Vec2 kPercentAt{0, -161};
constexpr float kTextSize = 24;
constexpr int kForceDialogZ = 200;
constexpr engine::Vec2 kComingAt{10, 90};
constexpr float kComingScale = 1.8f;

}  // namespace

RoomMapDownload::RoomMapDownload(std::function<void()> finished)
    : ModalLayer({.priority = RoomTools::kPickerPriority}), finished_(std::move(finished)) {}

// Defined here because the header only forward-declares VersionUpdate, and the unique_ptr needs
// the complete type to delete it.
RoomMapDownload::~RoomMapDownload() = default;

bool RoomMapDownload::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kAlpha), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_skill_bg.png"))) {
        back->setPosition(VisibleRect::center() + kBackAt);
    }
    // What is on its way, while the panel waits for the service's first report.
    if (engine::Sprite* const coming = addChild(engine::Sprite::create("room_map_d.png"), 1)) {
        coming->setScale(kComingScale);
        coming->setPosition(VisibleRect::center() + kComingAt);
    }
    // update_ is set before executeUpdate() because the progress and finish callbacks read their
    // figures through it.
    update_ = std::make_unique<VersionUpdate>(this, &RoomMapDownload::updateFinishCallback,
                                              &RoomMapDownload::updateProgressCallback,
                                              &RoomMapDownload::updateUnzipCallback, &RoomMapDownload::quitCallback);
    update_->executeUpdate();
    // The service reports once a second: show from the start what it is doing.
    showProgress(0, formatText("%.2f%%", 0.0));
    return true;
}

// Cuts instead of rounding: 1 of 3 becomes 3333.33, then 3333, then 33.33. 99999 of 100000 stays
// at 99.99, so the bar does not claim 100 early. A whole of 0, as before a total is known, would
// otherwise divide by zero.
float RoomMapDownload::percentOf(double part, double whole) {
    if (whole <= 0) return 0;
    return static_cast<float>(std::trunc(part * 100 / whole * 100) / 100);
}

// A piece is created only while its pointer is null, so repeated reports add no second copy. The
// bar lies at z 3 over its background at z 2, at the same point, with both texts above them at z
// 4.
void RoomMapDownload::showProgress(float percent, const std::string& text) {
    const engine::Vec2 centre = VisibleRect::center();
    if (!frame_) {
        frame_ = addChild(engine::Sprite::create("upgrade_bg.png"), 1);
        if (frame_) frame_->setPosition(centre + kFrameAt);
    }
    if (!barBack_) {
        barBack_ = addChild(engine::Sprite::create("upgrade_pro_bg.png"), 2);
        if (barBack_) barBack_->setPosition(centre + kBarAt);
    }
    if (!bar_) {
        bar_ = addChild(engine::ProgressBar::create("upgrade_pro.png"), 3);
        if (bar_) bar_->setPosition(centre + kBarAt);
    }
    if (!title_) {
        title_ = addChild(engine::Label::create(langText("LOGIN_UPDATE_TIPS"), kTextSize), 4);
        title_->setOutline(2, engine::kBlack);
        title_->setPosition(centre + kTitleAt);
    }
    if (!percent_) {
        percent_ = addChild(engine::Label::create({}, kTextSize), 4);
        percent_->setOutline(2, engine::kBlack);
        percent_->setPosition(centre + kPercentAt);
    }
    if (bar_) bar_->setPercentage(percent);
    percent_->setText(text);
}

void RoomMapDownload::updateProgressCallback() {
    const float percent = percentOf(static_cast<double>(VersionUpdate::getCurrentDownloadSize()),
                                    static_cast<double>(update_->getUpdateTotalDownloadSize()));
    showProgress(percent, formatText("%.2f%%", static_cast<double>(percent)));
}

// Counts files where the download counts bytes, so the bar can fall back when unpacking begins.
// One file of four reads 25.00% after the caption.
void RoomMapDownload::updateUnzipCallback() {
    const float percent = percentOf(update_->getCurrentUnzipFileNum(), update_->getTotalUnzipFileNum());
    showProgress(percent, formatText("%s: %.2f%%", langText("LOGIN_UPDATE_TIPS_1"), static_cast<double>(percent)));
}

void RoomMapDownload::removeProgress() {
    for (engine::Node* piece :
         {static_cast<engine::Node*>(frame_), static_cast<engine::Node*>(barBack_), static_cast<engine::Node*>(bar_),
          static_cast<engine::Node*>(title_), static_cast<engine::Node*>(percent_)}) {
        if (piece) piece->removeFromParent();
    }
    // showProgress() takes a pointer that is not null for a piece on screen, so each one is
    // cleared along with its node.
    frame_ = barBack_ = nullptr;
    bar_ = nullptr;
    title_ = percent_ = nullptr;
}

void RoomMapDownload::updateFinishCallback() {
    engine::log("[RoomMapDownload::updateFinishCallback] " + update_->getUpdateErrorString());
    // The path is read while update_ still exists, and it must be registered before the callback
    // runs, since that looks for the new pictures by file name.
    FilePathUtils::addSearchPath(update_->getDataSaveRootPath());
    removeProgress();
    update_.reset();
    // Moved to a local first: removeFromParent() may destroy this layer and finished_ with it.
    // From there on only the local is used.
    std::function<void()> finished = std::move(finished_);
    removeFromParent();
    if (finished) finished();
}

void RoomMapDownload::quitCallback() {
    if (DialogA::bCancelMenuDisp) return;
    engine::Scene* const scene = engine::stage().scene();
    if (!scene) return;
    // The dialog hangs on the running scene, so it does not go when this layer does. Its callback
    // captures nothing for the same reason, and quitGame() is static.
    DialogUtils::showErrorDialog(
        scene, langText("LOGIN_UPDATE_FORCE"), [] { quitGame(); }, true, kForceDialogZ, kForceDialogZ);
}

void RoomMapDownload::quitGame() {
    engine::stage().quit();
}
