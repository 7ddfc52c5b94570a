#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "socket/MsgCode.h"
#include "socket/NetExceptionProcessor.h"
#include "socket/ProtocalContentQueue.h"

class NetRoutine;

/// A connection with its network thread and its queue of received messages. For use on the engine's thread.
class NetRoutineThread {
public:
    NetRoutineThread();
    ~NetRoutineThread();

    /// Stops the previous connection, then connects to a numeric address, blocking until that is done or refused.
    bool start(const std::string& address, std::uint16_t port, NetExceptionProcessor& flags);
    /// Closes the connection, waits for its thread and drops the messages not yet taken. False when none was started.
    bool stop();
    bool isOpen() const;

    /// Queues a message. It is dropped while the connection is not open.
    void send(const MsgCode& message);
    ProtocalContentQueue& queue() { return queue_; }

private:
    ProtocalContentQueue queue_;
    std::unique_ptr<NetRoutine> routine_;
    std::thread thread_;
};
