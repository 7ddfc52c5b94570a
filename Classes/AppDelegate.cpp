/*
 * Starts the game on the engine's stage, pauses and resumes it with the application, and turns the
 * back key into a quit question. The launch sets the design size before it builds the first scene;
 * afterwards the key handler reaches the keypad object, which opens a dialog whose confirmation
 * ends the stage.
 */
#include "AppDelegate.h"

#include <memory>

#include "common/DialogA.h"
#include "common/LangText.h"
#include "common/UiConstants.h"
#include "data/User.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "login/UpdateScene.h"
#include "socket/NetworkActivity.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;
constexpr int kQuitDialogZ = 200;
// The question as the Chinese edition asks it; the language file gives it in the others.
constexpr const char* kQuitQuestion = "是否退出？";
std::unique_ptr<MyKeypadDelegate> keypad;

}  // namespace

// A 960 by 640 frame gives 614400 on both sides and takes the small design; 1136 by 640 gives
// 727040 against 614400 and takes the wide one.
engine::Size designSizeFor(engine::Size frame) {
    // Compared as products, so that a window of exactly the small shape is not pushed over by rounding.
    return frame.width * kSmallDesign.height <= kSmallDesign.width * frame.height ? kSmallDesign : kWideDesign;
}

bool AppDelegate::onLaunched() {
    engine::Stage& stage = engine::stage();
    stage.setDesignSize(designSizeFor(stage.frameSize()));
    stage.setFrameInterval(kFrameInterval);

    engine::Scene* const first = UpdateScene::scene();
    user = std::make_unique<User>();
    stage.replaceScene(first);

    keypad = std::make_unique<MyKeypadDelegate>();
    // The handler captures nothing and reads the file's `keypad` pointer at the press, so the
    // object has to be made first.
    stage.setBackKeyHandler([] { keypad->keyBackClicked(); });
    return true;
}

void AppDelegate::onBackground() {
    engine::stage().setPaused(true);
    engine::audio::setPaused(true);
}

void AppDelegate::onForeground() {
    engine::stage().setPaused(false);
    engine::audio::setPaused(false);
}

void AppDelegate::onQuit() {
    NetworkActivity::stopAll();
}

void MyKeypadDelegate::keyBackClicked() {
    if (isDialogShowing()) return;
    showQuitDialog();
}

void MyKeypadDelegate::quitGame() {
    engine::stage().quit();
}

bool MyKeypadDelegate::isDialogShowing() {
    return DialogA::bCancelMenuDisp;
}

void MyKeypadDelegate::showQuitDialog() {
    engine::Scene* const scene = engine::stage().scene();
    // Without a running scene there is nothing to hang the dialog on, so the press is dropped.
    if (!scene) return;
    DialogA* const dialog = DialogA::create(TouchPriority::kQuitQuestion);
    const std::string& asked = langText("GAME_QUIT_ASK");
    dialog->get2BtLayerWithFun(asked.empty() ? kQuitQuestion : asked, &MyKeypadDelegate::quitGame);
    scene->addChild(dialog, kQuitDialogZ);
}
