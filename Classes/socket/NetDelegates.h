#pragma once

#include "protocol/Frame.h"

using ProtocalContent = Frame;

/// Takes each whole frame that a connection receives, on the network thread.
class ProtocalContentReceivedDelegate {
public:
    virtual ~ProtocalContentReceivedDelegate() = default;
    virtual void protocal_content_received(const ProtocalContent& content) = 0;
};

/// The flags through which a connection's thread and the screens agree on a break.
class NetExceptDelegate {
public:
    virtual ~NetExceptDelegate() = default;
    /// The connection has broken.
    virtual void set_disconnected(bool value) = 0;
    virtual bool disconnected() const = 0;
    /// A screen has taken note of the break.
    virtual void set_processed(bool value) = 0;
    virtual bool processed() const = 0;
    /// The thread should then connect again instead of ending.
    virtual void set_reconnect(bool value) = 0;
    virtual bool reconnect() const = 0;
};
