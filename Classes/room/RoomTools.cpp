/*
 * Gives the room screens their common tools: errors and texts on screen, access to the battle
 * connection and the changes of scene. Two classes add work that spans several ticks.
 * BattleConnectWait::start() sets a timer and tries to connect, and poll() later reports success
 * or failure once. VitalityPurchase::offer() asks the player, buy() posts the request under a busy
 * overlay, and the reply updates the local user before the caller's callback runs.
 */
#include "room/RoomTools.h"

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "data/Room.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/SwitchKeys.h"
#include "socket/Connections.h"
#include "socket/ErrorLogin.h"
#include "socket/HttpPostJsonObject.h"
#include "socket/PendingRequest.h"

#include "room/RoomExits.h"
#include "room/TempSence.h"

namespace {

constexpr float kPollSeconds = 0.1f;
constexpr const char* kPollTimer = "BattleConnectWait";

/// Above the screen's buttons and its busy overlay.
constexpr int kToastZ = 1200;

void raise(PopArticleSprite* toast) {
    if (toast) toast->setZ(kToastZ);
}

PopArticleSprite::Callback toastEnd(std::function<void()> done) {
    // An empty `done` must give an empty callback: a wrapper around it would throw
    // std::bad_function_call when the toast ends.
    if (!done) return {};
    return [done = std::move(done)](PopArticleSprite&) { done(); };
}

}  // namespace

namespace RoomTools {

void showError(engine::Node* parent, int code, std::function<void()> done) {
    if (!parent) return;
    // A session error cannot be settled inside the room, so its dialog leads to the login. `done`
    // runs at once in this branch, while below it is handed to the toast as its end callback.
    if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            parent, code, [] { ErrorLogin::jumpToLoginScene(); }, false);
        if (done) done();
        return;
    }
    raise(DialogUtils::showPopArticle(parent, code, kToastSize, toastEnd(std::move(done))));
}

// Without a parent nothing is shown and `done` does not run, so a caller cannot count on it in
// that case.
void showText(engine::Node* parent, const std::string& key, std::function<void()> done) {
    if (parent) raise(DialogUtils::showPopArticle(parent, langText(key), kToastSize, toastEnd(std::move(done))));
}

void send(message::Code code, Json::Value body) {
    battleNetter.send(MsgCode(code, std::move(body)));
}

bool isConnected() {
    return battleNetter.isOpen();
}

// A failure of stop() is logged under the caller's name and goes no further, so that a caller on
// its way out of the room still reaches its change of scene.
void stopConnection(const char* who) {
    try {
        battleNetter.stop();
    } catch (const std::exception& failure) {
        engine::log(formatText("[%s]断开socket异常: %s", who, failure.what()));
    }
}

// The two numbers are joined as text and not added: a flag of 2 and room 305 give "2305".
std::string roomNumberText() {
    return formatText("%d%d", BATTLE_FLAG, Room::ROOM_ID);
}

void replaceByHandOver() {
    engine::stage().replaceScene(TempSence::scene(), kSceneFade);
}

void replaceByLobby() {
    if (RoomExits::lobbyScene) engine::stage().replaceScene(RoomExits::lobbyScene(), kSceneFade);
}

}  // namespace RoomTools

// The timer's function holds `this`, so it must not outlive the object. owner_ therefore has to
// exist still when this runs.
BattleConnectWait::~BattleConnectWait() {
    owner_.unschedule(kPollTimer);
}

// state_ is -1 while the result is open, 0 after a failure and 1 once connected. The result is
// only stored here, so `done` runs from a later tick and not inside start().
void BattleConnectWait::start(Done done) {
    done_ = std::move(done);
    elapsed_ = 0;
    state_ = -1;
    owner_.schedule(kPollTimer, kPollSeconds, [this] { poll(); });
    // An open connection counts as connected, as a new one does.
    state_ = BattleConnnects::connectBattleBattle() == ConnectResult::Failed ? 0 : 1;
}

// Drops the callback without calling it: a cancelled wait reports nothing.
void BattleConnectWait::cancel() {
    owner_.unschedule(kPollTimer);
    done_ = nullptr;
}

void BattleConnectWait::poll() {
    elapsed_ += kPollSeconds;
    // Waits while the result is open and the time limit has not passed. If state_ is still -1
    // after that, the wait ends and reports false, like a failure.
    if (state_ == -1 && elapsed_ <= RoomTools::kConnectSeconds) return;
    // Taken out before cancel(), which would clear it. The timer is already stopped when `done`
    // runs, so `done` may call start() again without losing the new wait.
    Done done = std::move(done_);
    cancel();
    if (done) done(state_ == 1);
}

// The scene's nodes own the dialog and the spinner. The weak pointers turn null when those nodes
// go, so the reply can test them however late it comes.
struct VitalityPurchase::State {
    PendingRequest request;
    engine::Weak<DialogA> dialog;
    engine::Weak<engine::Node> spinner;
    std::function<void()> onBought;
};

VitalityPurchase::VitalityPurchase() : state_(std::make_unique<State>()) {}
VitalityPurchase::~VitalityPurchase() = default;

void VitalityPurchase::offer(engine::Node* scene, std::function<void()> onBought) {
    if (!scene) return;
    // With a price of 50, 51 coins pass and 50 do not; with 3 refills a day, a vimBuy of 2 passes
    // and 3 does not. A refusal shows the error for missing vitality and leaves `onBought`
    // unstored.
    const int price = switchValue(SwitchKey::kVitalityRefillPrice);
    // Only a price below the coins; the lobby also takes equality.
    if (price < user->getMoney1() && user->vimBuy < switchValue(SwitchKey::kVitalityRefillsPerDay)) {
        state_->onBought = std::move(onBought);
        state_->dialog = DialogUtils::showErrorDialog(
            scene, langText("HALL_USER_BUY_VIM_TIPS"), [this, scene] { buy(scene); }, true, SharedTag::kVitalityDialog,
            SharedTag::kVitalityDialog);
    } else {
        RoomTools::showError(scene, status::kNoVitality);
    }
}

void VitalityPurchase::buy(engine::Node* scene) {
    if (engine::Node* const old = state_->spinner.get()) old->removeFromParent();
    state_->spinner = scene->addChild(Progress::create(), SharedTag::kBusyOverlay, SharedTag::kBusyOverlay);
    // The scene may be gone when the reply comes. The user's data is then still updated, and only
    // the messages are left out.
    engine::Weak<engine::Node> target(scene);
    state_->request.send(HttpServer::Hall, "/hall/buyVim.do", {},
                         [this, target](const HttpPostJsonObject& reply) {
                             // The overlay and the dialog go before the result is looked at, so a
                             // failed purchase does not leave the screen covered.
                             if (engine::Node* const spinner = state_->spinner.get()) spinner->removeFromParent();
                             if (DialogA* const dialog = state_->dialog.get()) dialog->removeFromParent();
                             engine::Node* const scene = target.get();
                             const int result = reply.get_msg();
                             if (result != status::kOk) return RoomTools::showError(scene, result);
                             saveUserInfo(reply.get_data());
                             user->userProperty.money1 -= switchValue(SwitchKey::kVitalityRefillPrice);
                             ++user->vimBuy;
                             // Sets vitality to the user's limit and does not add to it: with a
                             // limit of 30, both 3 and 29 become 30.
                             user->vim = user->getUserVimLimit();
                             if (scene) DialogUtils::showPopArticle(scene, status::kBought);
                             // Last, so that the callback sees the new coins, count and vitality.
                             if (state_->onBought) state_->onBought();
                         },
                         {.timeout = RoomTools::kRequestSeconds});
}
