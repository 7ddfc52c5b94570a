#pragma once

#include <memory>

#include "data/VersionUpdate.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

class InitBDLayer;
class Progress;

/// The first scene: opens the database, fetches and applies the update packs with their progress, then goes on to
/// the login scene. A failed update waits for a touch to try again.
class UpdateScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static UpdateScene* create() { return engine::make<UpdateScene>(); }

    bool onTouchBegan(const engine::Touch& touch) override;

    void updateProgressCallback();
    void updateUnzipCallback();
    void updateFinishCallback();
    void forceCallback();

    bool isWaitingForRetry() const { return needRetry_; }

protected:
    bool init() override;
    void onExit() override;

private:
    void initDBBack();
    void showStatus(const std::string& key);
    void showProgress(float percentage, const std::string& tipsKey, int pack);
    void buildProgress();
    void showBusy();
    void hideBusy();
    void installApk();
    void installApkAction();

    std::unique_ptr<VersionUpdate> update_;
    engine::Label* status_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    engine::Sprite* splash_ = nullptr;
    engine::Label* percentLabel_ = nullptr;
    Progress* busy_ = nullptr;
    InitBDLayer* dbLayer_ = nullptr;
    float percentage_ = 0;
    int splashTick_ = 0;
    bool needRetry_ = false;
};
