/*
 * Prepares language and error texts, opens the database, runs the updater and replaces itself with
 * the login scene. init leads through showBackdrop to startInitBDLayer, whose finished callback,
 * initDBBack, creates the VersionUpdate held in update_. From then on the updater drives the scene
 * through its four callbacks: download progress, unpacking progress, finish and forced
 * installation. A result other than OK sets needRetry_, and the next touch runs the same updater
 * again. Pieces on screen are created when first needed and their pointers set to null on removal,
 * so a retry can build them anew.
 */
#include "login/UpdateScene.h"

#include <cstdio>

#include "chat/ChatInfo.h"
#include "common/ErrorText.h"
#include "common/FilePathUtils.h"
#include "common/Fonts.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "login/InitBDLayer.h"
#include "login/LoginJumpDirector.h"
#include "login/LoginScene.h"
#include "socket/Platform.h"

namespace {

constexpr float kStatusSize = 40;
constexpr float kStatusMargin = 40;
constexpr float kStatusHeight = 100;
constexpr float kStatusDrop = 150;
constexpr float kPercentSize = 24;
constexpr engine::Vec2 kBackgroundOffset{-2, -12};
constexpr engine::Vec2 kBarOffset{0, -279};
constexpr engine::Vec2 kPercentOffset{0, -214};
constexpr float kBarWidth = 486;
constexpr int kSplashFrames = 5;
constexpr int kTicksPerFrame = 5;
constexpr float kInstallDelay = 0.1f;
constexpr int kLaunchTag = 99;
constexpr int kStudioTag = 999;
constexpr float kLogoSeconds = 3;
constexpr float kLaunchTurn = -90;
constexpr int kForceChecks = 60;

// Frames count from 1, so 3 gives upgrade_splash_3.png; the buffer has room for every int.
std::string splashPicture(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "upgrade_splash_%d.png", frame);
    return name;
}

}  // namespace

engine::Scene* UpdateScene::scene() {
    return engine::Scene::create(create());
}

bool UpdateScene::init() {
    claimTouches(TouchPriority::kMenu);
    MutiLangUtil::initSupportLanguageMap();
    MutiLangUtil::initDefaultLanguage(langType);
    LoginJumpDirector::initUserFresh();
    initChatResMap();
    initError();
    LoginJumpDirector::installScreens();

    showBackdrop();
    return true;
}

void UpdateScene::showBackdrop() {
    removeChildByTag(kStudioTag);
    // Once only: a second one would hide the status shown since.
    if (!backdrop_ && (backdrop_ = addChild(engine::Sprite::create(loginBackdrop())))) {
        backdrop_->setPosition(VisibleRect::center());
    }
    showBusy();
    startInitBDLayer();
}

// Does nothing more while dbLayer_ is up, so a second call cannot start another opening beside the
// first; initDBBack clears the pointer.
void UpdateScene::startInitBDLayer() {
    unschedule(&UpdateScene::startInitBDLayer);
    if (dbLayer_) return;
    dbLayer_ = addChild(InitBDLayer::create());
    dbLayer_->startInitDB([this] { initDBBack(); });
}

void UpdateScene::setLogo1() {
    if (engine::Sprite* const launch = addChild(engine::Sprite::create("Default-1236w.png"), 0, kLaunchTag)) {
        launch->setPosition(VisibleRect::center());
        launch->setRotation(kLaunchTurn);
    }
    // The timer is set even when the picture could not be loaded, so the chain goes on to setLogo2
    // and then showBackdrop.
    scheduleOnce(&UpdateScene::setLogo2, kLogoSeconds);
}

void UpdateScene::setLogo2() {
    removeChildByTag(kLaunchTag);
    if (engine::Sprite* const studio = addChild(engine::Sprite::create("studio-568h@2x.jpg"), 0, kStudioTag)) {
        studio->setPosition(VisibleRect::center());
    }
    scheduleOnce(&UpdateScene::showBackdrop, kLogoSeconds);
}

void UpdateScene::quitGame() {
    engine::stage().quit();
}

void UpdateScene::checkForce() {
    ++forceChecks_;
    // Stops when there is no updater, when the flag is no longer negative, or on the sixtieth
    // look.
    if (!update_ || update_->getForceFlag() >= 0 || forceChecks_ >= kForceChecks) unschedule(&UpdateScene::checkForce);
}

void UpdateScene::onExit() {
    // The updater was given this scene and its callbacks, so it is given up as the scene leaves.
    // Code that may run later, such as installApkAction, tests update_ for null.
    update_.reset();
    Layer::onExit();
}

void UpdateScene::initDBBack() {
    initMusic();
    showStatus("LOGIN_UPDATE_CHECK");
    // Loads the saved logins into the cache before a pack can replace the database file;
    // updateFinishCallback writes them back with saveAllUcc.
    SQLite3DB::getSQLite3DB()->getAllUccList();
    update_ =
        std::make_unique<VersionUpdate>(this, &UpdateScene::updateFinishCallback, &UpdateScene::updateProgressCallback,
                                        &UpdateScene::updateUnzipCallback, &UpdateScene::forceCallback);
    update_->executeUpdate();
    if (dbLayer_) dbLayer_->removeFromParent();
    dbLayer_ = nullptr;
}

// The label is built on first use and again after updateProgressCallback has removed it; otherwise
// only its text changes.
void UpdateScene::showStatus(const std::string& key) {
    if (!status_) {
        const engine::Rect visible = VisibleRect::getVisibleRect();
        status_ = addChild(engine::Label::create({}, kStatusSize, {visible.width - kStatusMargin, kStatusHeight},
                                                 engine::HAlign::Center, engine::VAlign::Center));
        status_->setPosition(VisibleRect::center() - engine::Vec2{0, kStatusDrop});
        status_->setOutline(2, engine::kBlack);
    }
    status_->setText(langText(key));
}

// Runs at each progress step, so each piece is built only while its pointer is null.
// updateFinishCallback clears four of them, which a retry builds again here; splash_ and marker_
// stay.
void UpdateScene::buildProgress() {
    const engine::Vec2 centre = VisibleRect::center();
    if (!background_) {
        background_ = addChild(engine::Sprite::create("upgrade_bg.png"));
        if (background_) background_->setPosition(centre + kBackgroundOffset);
    }
    if (!splash_) {
        splash_ = addChild(engine::Sprite::create(splashPicture(1)));
        if (splash_) splash_->setPosition(centre + kBackgroundOffset);
    }
    if (!barFrame_) {
        barFrame_ = addChild(engine::Sprite::create("upgrade_pro_bg.png"));
        if (barFrame_) barFrame_->setPosition(centre + kBarOffset);
    }
    if (!bar_) {
        bar_ = addChild(engine::ProgressBar::create("upgrade_pro.png"));
        if (bar_) bar_->setPosition(centre + kBarOffset);
    }
    if (!percentLabel_) {
        percentLabel_ =
            addChild(engine::Label::create({}, kPercentSize, {}, engine::HAlign::Center, engine::VAlign::Center));
        percentLabel_->setOutline(2, engine::kBlack);
        percentLabel_->setPosition(centre + kPercentOffset);
    }
    if (!marker_) {
        // Above everything else that the scene draws.
        marker_ = addChild(engine::Sprite::create("upgrade_bomb.png"), 1);
    }
}

void UpdateScene::showProgress(float percentage, const std::string& tipsKey, int pack) {
    percentage_ = percentage;
    buildProgress();
    if (bar_) bar_->runAction(engine::act::progressTo(0, percentage));
    char text[160];
    // Pack 2 of 3 at 45.5 percent gives the tip text followed by :(2/3) 45.50%. A text too long
    // for the buffer is cut off, not written past its end.
    std::snprintf(text, sizeof text, "%s:(%d/%d) %.2f%%", langText(tipsKey).c_str(), pack,
                  update_ ? update_->getTotalPackCount() : 0, static_cast<double>(percentage));
    if (percentLabel_) percentLabel_->setText(text);
    const engine::Vec2 centre = VisibleRect::center();
    if (marker_) {
        // The marker moves along the width of the bar: 0 percent puts it 243 left of the centre,
        // 50 on it and 100 puts it 243 to the right. The cast drops fractions, so 33 percent gives
        // 160 - 243 = -83.
        marker_->setPosition(
            {centre.x + static_cast<int>(percentage * kBarWidth / 100) - kBarWidth / 2, centre.y + kBarOffset.y});
    }
    // The tick runs from 1 to 25 and starts over. The picture is set on each fifth call: tick 5
    // shows picture 1, tick 10 picture 2, tick 25 picture 5.
    if (++splashTick_ > kSplashFrames * kTicksPerFrame) splashTick_ = 1;
    if (splash_ && splashTick_ % kTicksPerFrame == 0) splash_->setPicture(splashPicture(splashTick_ / kTicksPerFrame));
}

void UpdateScene::updateProgressCallback() {
    if (status_) {
        status_->removeFromParent();
        status_ = nullptr;
    }
    const std::uint64_t total = update_->getUpdateTotalDownloadSize();
    // Dividing as double keeps the fraction: 1 byte of 3 gives 33.33, not 33. A total of 0 is
    // caught first, as it would divide by zero.
    const float percentage =
        total == 0 ? 0 : static_cast<float>(static_cast<double>(VersionUpdate::getCurrentDownloadSize()) * 100 / total);
    showProgress(percentage, "LOGIN_UPDATE_TIPS_1", update_->getCurDownloadPackId());
}

void UpdateScene::updateUnzipCallback() {
    const int total = update_->getTotalUnzipFileNum();
    const float percentage = total <= 0 ? 0 : static_cast<float>(update_->getCurrentUnzipFileNum()) * 100 / total;
    showProgress(percentage, "LOGIN_UPDATE_TIPS_2", update_->getCurUnpackPackId());
}

void UpdateScene::updateFinishCallback() {
    const std::string result = update_->getUpdateErrorString();
    engine::log("[UpdateScene::updateFinishCallback] " + result);
    const bool ok = result == "OK";
    if (!ok) {
        // Arms onTouchBegan; the scene stays, since only OK leads on to the login scene below.
        needRetry_ = true;
        showStatus("LOGIN_UPDATE_FAILED");
    }
    FilePathUtils::addSearchPath(update_->getDataSaveRootPath());
    for (engine::Node* piece : {static_cast<engine::Node*>(percentLabel_), static_cast<engine::Node*>(bar_),
                                static_cast<engine::Node*>(barFrame_), static_cast<engine::Node*>(background_)}) {
        if (piece) piece->removeFromParent();
    }
    percentLabel_ = nullptr;
    bar_ = nullptr;
    barFrame_ = nullptr;
    background_ = nullptr;
    hideBusy();
    // A pack may have brought a new database file: reopen it and put the device's logins back before the login
    // scene, which reads the database, is built.
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    database->openDB();
    database->saveAllUcc();
    if (ok) engine::stage().replaceScene(LoginScene::scene());
}

void UpdateScene::forceCallback() {
    installApk();
}

void UpdateScene::installApk() {
    // The platform is called from a timer, after forceCallback has returned to the updater.
    scheduleOnce(&UpdateScene::installApkAction, kInstallDelay);
}

void UpdateScene::installApkAction() {
    // The shell only learns where the package lies; nothing here runs it.
    if (update_) platform().installApk(update_->packagePath);
}

void UpdateScene::showBusy() {
    if (!busy_) busy_ = addChild(Progress::create());
}

void UpdateScene::hideBusy() {
    if (busy_) busy_->removeFromParent();
    busy_ = nullptr;
}

bool UpdateScene::onTouchBegan(const engine::Touch&) {
    if (!needRetry_ || !update_) return true;
    // Cleared before the update starts, so further touches are swallowed without starting a second
    // run.
    needRetry_ = false;
    showStatus("LOGIN_UPDATE_CHECK");
    showBusy();
    // The last write-back emptied the cache of saved logins; fill it again so that the next one keeps them.
    SQLite3DB::getSQLite3DB()->getAllUccList();
    update_->executeUpdate();
    return true;
}
