#pragma once

#include <atomic>

#include "socket/NetDelegates.h"

/// The failure flags of one connection, which the screens poll.
class NetExceptionProcessor final : public NetExceptDelegate {
public:
    /// True once for each break, which it marks as processed; the connection's thread then ends.
    bool takeBreak() {
        // Read in the reverse of the order in which the thread clears them, or one break could be seen twice.
        if (processed_ || !disconnected_) return false;
        reconnect_ = false;
        processed_ = true;
        return true;
    }

    void set_disconnected(bool value) override { disconnected_ = value; }
    bool disconnected() const override { return disconnected_; }
    void set_processed(bool value) override { processed_ = value; }
    bool processed() const override { return processed_; }
    void set_reconnect(bool value) override { reconnect_ = value; }
    bool reconnect() const override { return reconnect_; }

private:
    std::atomic<bool> disconnected_ = false;
    std::atomic<bool> processed_ = false;
    std::atomic<bool> reconnect_ = false;
};
