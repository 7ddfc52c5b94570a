/*
 * Polls the shared login status every 0.2 seconds and turns the first non-negative value into at
 * most one callback, success or failure. Login and logout both start this same wait, and a start
 * during a running wait changes nothing. Constructing the object also fills the global device
 * identifier when the shell has one.
 */
#include "hall/ChannelInterface.h"

#include "data/ChannelUserEntity.h"
#include "engine/Log.h"
#include "socket/Platform.h"

std::string channelClassName = "com/brimvex/quorvant/quorvant";
// Copied once at start-up, so a later change to channelClassName reaches neither copy.
std::string channelClassNameLogin = channelClassName;
std::string channelClassNameCharge = channelClassName;
std::string imei = "-1";
std::string group_id;

namespace {

constexpr float kTimerInterval = 0.2f;

}  // namespace

ChannelInterface::ChannelInterface(Callback success, Callback failure)
    : success_(std::move(success)), failure_(std::move(failure)) {
    if (const std::optional<std::string> device = platform().getDeviceId(); device && !device->empty()) {
        imei = *device;
    }
    engine::log("[ChannelInterface] imei:[" + imei + "]");
}

void ChannelInterface::channelBuy(const IapGoods*) {}

void ChannelInterface::startChannelTimer() {
    if (timerRunning_) return;
    timerRunning_ = true;
    ticks_ = 0;
    schedule(&ChannelInterface::channelTimer, kTimerInterval);
}

void ChannelInterface::stopChannelTimer() {
    if (!timerRunning_) return;
    timerRunning_ = false;
    unschedule(&ChannelInterface::channelTimer);
}

void ChannelInterface::channelTimer() {
    ++ticks_;
    const int status = channelUser.loginStatus;
    if (status < 0) return;
    // Stopped first, so that a callback can start a new wait.
    stopChannelTimer();
    if (status == ChannelUserEntity::kLoginSucceeded) {
        if (success_) success_();
    } else if (status == ChannelUserEntity::kLoginFailed || status == ChannelUserEntity::kLoginRefused) {
        if (failure_) failure_();
    }
}
