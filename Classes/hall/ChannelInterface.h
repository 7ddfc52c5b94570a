#pragma once

#include <functional>
#include <string>

#include "engine/Owner.h"

// The Java class that the shell would be called on, and the channel texts that requests carry.
extern std::string channelClassName;
extern std::string channelClassNameLogin;
extern std::string channelClassNameCharge;
/// The device identifier, "-1" until the shell gives one.
extern std::string imei;
extern std::string group_id;

struct IapGoods;

/// What the edition's distribution channel would do: log in, log out, buy. No channel software is attached here, so
/// a started login waits for an answer that never comes.
class ChannelInterface : public engine::Owner {
public:
    using Callback = std::function<void()>;

    /// Reads the device identifier from the shell.
    ChannelInterface(Callback success = nullptr, Callback failure = nullptr);

    void channelLogin() { startChannelTimer(); }
    void channelLogout() { startChannelTimer(); }
    void channelBuy(const IapGoods* goods);
    void channelToolBarShow() {}
    void channelToolBarHidden() {}

    bool isTimerRunning() const { return timerRunning_; }

private:
    void startChannelTimer();
    void stopChannelTimer();
    void channelTimer();

    Callback success_;
    Callback failure_;
    bool timerRunning_ = false;
    int ticks_ = 0;
};
