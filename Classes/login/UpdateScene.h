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
    VersionUpdate* versionUpdate() const { return update_.get(); }

    /// A launch picture and then the makers' card, each for three seconds, before the database is opened; nothing
    /// starts it.
    void setLogo1();
    void setLogo2();
    /// Opens the database behind its veil, as a timer's call; nothing schedules it.
    void startInitBDLayer();
    /// A look at the update's force flag, meant for a once-a-second timer that it stops; nothing schedules it.
    void checkForce();
    int forceChecks() const { return forceChecks_; }
    /// Ends the application; nothing calls it.
    static void quitGame();

protected:
    bool init() override;
    void onExit() override;

private:
    void showBackdrop();
    void initDBBack();
    void showStatus(const std::string& key);
    void showProgress(float percentage, const std::string& tipsKey, int pack);
    void buildProgress();
    void showBusy();
    void hideBusy();
    void installApk();
    void installApkAction();

    std::unique_ptr<VersionUpdate> update_;
    engine::Sprite* backdrop_ = nullptr;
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
    int forceChecks_ = 0;
    bool needRetry_ = false;
};
