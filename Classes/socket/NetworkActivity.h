#pragma once

#include <cstdint>

/// What the network is doing, for a main loop that must not run ahead of it. Any thread may ask.
namespace NetworkActivity {

/// HTTP requests and downloads under way. One stops counting only after its outcome was handed on.
int transfersInFlight();
/// Frames handed to, and taken from, the battle and chat connections since the process began.
std::uint64_t framesSent();
std::uint64_t framesReceived();

/// Closes both connections and abandons all HTTP requests; returns when their threads are done. Call it before exit,
/// from the engine's thread and while the engine still exists.
void stopAll();

/// Counts as one transfer in flight while it exists.
class Transfer {
public:
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) : Transfer() {}
    Transfer& operator=(const Transfer&) = default;
};

void countFrameSent();
void countFrameReceived();

}  // namespace NetworkActivity
