/*
 * Keeps process-wide counters as atomics, so threads can change and read them without a lock. The
 * frame counts only grow, while transfers falls again as Transfer objects go.
 */
#include "socket/NetworkActivity.h"

#include <atomic>

#include "socket/Connections.h"
#include "socket/HttpWorker.h"

namespace NetworkActivity {
namespace {

std::atomic<int> transfers;
std::atomic<std::uint64_t> sent;
std::atomic<std::uint64_t> received;

}  // namespace

int transfersInFlight() {
    return transfers;
}

std::uint64_t framesSent() {
    return sent;
}

std::uint64_t framesReceived() {
    return received;
}

void stopAll() {
    battleNetter.stop();
    chatNetter.stop();
    stopHttpWorkers();
}

// The copy constructor delegates here, so a copy adds one too and its destructor takes that one
// off again.
Transfer::Transfer() {
    ++transfers;
}

Transfer::~Transfer() {
    --transfers;
}

void countFrameSent() {
    ++sent;
}

void countFrameReceived() {
    ++received;
}

}  // namespace NetworkActivity
