#pragma once

#include <memory>

#include "socket/HttpRequest.h"

/// Lets HTTP workers call into an object only while it lives. Make it the object's last member, so that it dies first.
class LiveTarget {
public:
    LiveTarget();
    ~LiveTarget();
    LiveTarget(const LiveTarget&) = delete;
    LiveTarget& operator=(const LiveTarget&) = delete;

    /// Wraps a callback so that it runs under this target's lock, and not at all once the target is gone or revoked.
    HttpCallback guard(HttpCallback callback) const;
    /// Drops the replies to all requests made so far, waiting for a callback that is running.
    void revoke();

private:
    struct Token;
    std::shared_ptr<Token> token_;
};
