/*
 * Ties a connection, its thread and its message queue together. routine_ is set exactly while
 * thread_ has to be joined, also after the thread's work has ended, so testing routine_ is enough.
 */
#include "socket/NetRoutineThread.h"

#include <stdexcept>

#include "socket/NetRoutine.h"

NetRoutineThread::NetRoutineThread() = default;

NetRoutineThread::~NetRoutineThread() {
    stop();
}

bool NetRoutineThread::start(const std::string& address, std::uint16_t port, NetExceptionProcessor& flags) {
    stop();
    try {
        auto routine = std::make_unique<NetRoutine>(address, port, queue_, flags);
        if (!routine->connect()) return false;
        thread_ = std::thread(&NetRoutine::run, routine.get());
        routine_ = std::move(routine);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool NetRoutineThread::stop() {
    if (!routine_) return false;
    routine_->stop();
    // The thread uses both the routine and the queue, so it must have ended before the one is
    // destroyed and the other emptied.
    thread_.join();
    routine_.reset();
    queue_.clear();
    return true;
}

bool NetRoutineThread::isOpen() const {
    return routine_ && routine_->isOpen();
}

void NetRoutineThread::send(const MsgCode& message) {
    if (isOpen()) routine_->send(message);
}
