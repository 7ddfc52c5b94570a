#include "room/RoomTools.h"

#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "data/Room.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "hall/Hall.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "socket/Connections.h"
#include "socket/ErrorLogin.h"

#include "room/TempSence.h"

namespace {

constexpr float kPollSeconds = 0.1f;
constexpr const char* kPollTimer = "BattleConnectWait";

PopArticleSprite::Callback toastEnd(std::function<void()> done) {
    if (!done) return {};
    return [done = std::move(done)](PopArticleSprite&) { done(); };
}

}  // namespace

namespace RoomTools {

void showError(engine::Node* parent, int code, std::function<void()> done) {
    if (!parent) return;
    if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            parent, code, [] { ErrorLogin::jumpToLoginScene(); }, false);
        if (done) done();
        return;
    }
    DialogUtils::showPopArticle(parent, code, kToastSize, toastEnd(std::move(done)));
}

void showText(engine::Node* parent, const std::string& key, std::function<void()> done) {
    if (parent) DialogUtils::showPopArticle(parent, langText(key), kToastSize, toastEnd(std::move(done)));
}

void send(message::Code code, Json::Value body) {
    battleNetter.send(MsgCode(code, std::move(body)));
}

bool isConnected() {
    return battleNetter.isOpen();
}

void stopConnection(const char* who) {
    try {
        battleNetter.stop();
    } catch (const std::exception& failure) {
        engine::log(formatText("[%s]断开socket异常: %s", who, failure.what()));
    }
}

std::string roomNumberText() {
    return formatText("%d%d", BATTLE_FLAG, Room::ROOM_ID);
}

void replaceByHandOver() {
    engine::stage().replaceScene(TempSence::scene(), kSceneFade);
}

void replaceByLobby() {
    engine::stage().replaceScene(Hall::scene(), kSceneFade);
}

}  // namespace RoomTools

BattleConnectWait::~BattleConnectWait() {
    owner_.unschedule(kPollTimer);
}

void BattleConnectWait::start(Done done) {
    done_ = std::move(done);
    elapsed_ = 0;
    state_ = -1;
    owner_.schedule(kPollTimer, kPollSeconds, [this] { poll(); });
    // An open connection counts as connected, as a new one does.
    state_ = BattleConnnects::connectBattleBattle() == ConnectResult::Failed ? 0 : 1;
}

void BattleConnectWait::cancel() {
    owner_.unschedule(kPollTimer);
    done_ = nullptr;
}

void BattleConnectWait::poll() {
    elapsed_ += kPollSeconds;
    if (state_ == -1 && elapsed_ <= RoomTools::kConnectSeconds) return;
    Done done = std::move(done_);
    cancel();
    if (done) done(state_ == 1);
}
