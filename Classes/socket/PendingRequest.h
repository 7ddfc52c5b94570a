#pragma once

#include <memory>
#include <string>

#include "socket/HttpRequest.h"

struct PendingRequestOptions {
    /// Seconds of game time after which the request is settled with `status::kTimeout`; 0 waits for ever.
    float timeout = 30;
    /// Seconds between the reply's arrival and its handling.
    float delay = 0;
    /// Gets a reply that comes after the time-out, or after a newer request took this one's place. Without it such a
    /// reply is dropped.
    HttpCallback onLateReply;
};

/// The one request that its owner is waiting for. A screen holds it by value, one for each kind of request that may be
/// in flight beside the others. Everything here, every callback too, runs on the engine's thread; no callback runs
/// inside `send` or once this object is gone, and a callback may destroy it or send the next request.
class PendingRequest {
public:
    PendingRequest();
    ~PendingRequest();
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    /// Calls `onSettled` once, with the reply or the time-out, unless a later `send` or `cancel` comes first.
    void send(HttpServer server, std::string path, HttpParams params, HttpCallback onSettled,
              PendingRequestOptions options = {});
    /// Forgets every request sent so far: their replies are dropped, late or not.
    void cancel();
    /// True from `send` until just before `onSettled` is called.
    bool pending() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
