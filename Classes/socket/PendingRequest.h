#pragma once

#include <functional>
#include <memory>
#include <string>

#include "socket/HttpRequest.h"

namespace engine {
class Node;
}

/// How a screen shows that it waits and that a request failed. The interface kit, above this floor, installs it.
struct RequestFeedback {
    /// Covers the screen with the busy overlay, and gives what takes it away again.
    std::function<std::function<void()>(engine::Node& screen)> showBusy;
    /// A session error as a dialog that leads back to the login scene, any other as a transient message.
    std::function<void(int code)> showError;
};
void setRequestFeedback(RequestFeedback feedback);

struct PendingRequestOptions {
    /// Seconds of game time after which the request is settled with `status::kTimeout`; 0 waits for ever.
    float timeout = 30;
    /// Seconds between the reply's arrival and its handling.
    float delay = 0;
    /// Gets a reply that comes after the time-out, or after a newer request took this one's place. Without it such a
    /// reply is dropped.
    HttpCallback onLateReply;
    /// Shows the busy overlay over this screen while the request is pending.
    engine::Node* busyOn = nullptr;
    /// The usual handling: a failure is shown, and only a success reaches `onSettled`.
    bool showErrors = false;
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
