#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "socket/MsgCode.h"
#include "socket/NetDelegates.h"

/// One TCP connection that exchanges frames. Once `run` has begun, only its thread touches the socket; any thread may
/// call the other members.
class NetRoutine {
public:
    /// Throws `std::runtime_error` when the address is not numeric.
    NetRoutine(const std::string& address, std::uint16_t port, ProtocalContentReceivedDelegate& receiver,
               NetExceptDelegate& flags);
    ~NetRoutine();

    /// Clears the flags and connects, blocking the caller.
    bool connect();
    /// Reads and writes until `stop`, or until the connection has broken and a screen has processed the break.
    void run();
    /// Ends `run`, leaving frames that are already queued a moment to get out.
    void stop();
    bool isOpen() const;

    void send(message::Code code, std::string_view body);
    void send(const MsgCode& message);

private:
    class Connection;
    std::unique_ptr<Connection> connection_;
};
