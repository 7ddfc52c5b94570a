/*
 * Lets one request at a time be current and settles it once. Each send takes a new ticket and
 * starts a worker, whose callback posts the reply to the engine's thread under the state's life
 * token. There the ticket decides: the newest one, if still unsettled, ends the wait, and an older
 * or timed-out one goes to its own late handler. The time-out settles through the same path as a
 * reply.
 */
#include "socket/PendingRequest.h"

#include <cstdint>
#include <utility>

#include "engine/Scheduler.h"
#include "protocol/ErrorCodes.h"
#include "socket/HttpWorker.h"

namespace {

constexpr std::string_view kTimeoutTimer = "timeout";

RequestFeedback& feedback() {
    static RequestFeedback installed;
    return installed;
}

/// Takes the overlay away when it goes, so that none outlives its request.
class BusyOverlay {
public:
    BusyOverlay() = default;
    explicit BusyOverlay(engine::Node& screen) {
        if (feedback().showBusy) hide_ = feedback().showBusy(screen);
    }
    // The source must be emptied by hand, as a moved-from std::function may keep its target and
    // would then take the overlay away too early.
    BusyOverlay(BusyOverlay&& other) noexcept : hide_(std::exchange(other.hide_, nullptr)) {}
    BusyOverlay& operator=(BusyOverlay&& other) noexcept {
        if (this != &other) {
            hide();
            hide_ = std::exchange(other.hide_, nullptr);
        }
        return *this;
    }
    ~BusyOverlay() { hide(); }

    void hide() {
        // hide_ is emptied before the call, so a second hide, or the destructor's, does nothing.
        if (hide_) std::exchange(hide_, nullptr)();
    }

private:
    std::function<void()> hide_;
};

}  // namespace

void setRequestFeedback(RequestFeedback installed) {
    feedback() = std::move(installed);
}

/// Workers hold only its life token, and the callbacks never leave the engine's thread.
struct PendingRequest::State : engine::Owner {
    using Ticket = std::uint64_t;

    void receive(Ticket ticket, const HttpPostJsonObject& reply) {
        // Taken out whichever way the reply goes, so no handler outlasts its reply. Suppose
        // request 1 is replaced by request 2: reply 1 finds newest at 2 and goes to its late
        // handler, reply 2 settles. Had request 1 timed out instead, its ticket would match but
        // onSettled would be null, so it is late as well.
        const auto late = onLateReplies.extract(ticket);
        if (ticket == newest && onSettled) {
            settle(reply);
        } else if (late) {
            late.mapped()(reply);
        }
    }

    // Timer, overlay and onSettled are all cleared before the callback runs, so a send from inside
    // it starts from a clean slate and is not undone afterwards.
    void settle(const HttpPostJsonObject& reply) {
        unschedule(kTimeoutTimer);
        busy.hide();
        // The callback may destroy this object.
        HttpCallback settled = std::exchange(onSettled, nullptr);
        if (showErrors && !reply.ok()) {
            if (feedback().showError) feedback().showError(reply.get_msg());
            return;
        }
        settled(reply);
    }

    Ticket newest = 0;
    HttpCallback onSettled;
    bool showErrors = false;
    BusyOverlay busy;
    std::map<Ticket, HttpCallback> onLateReplies;
};

PendingRequest::PendingRequest() : state_(std::make_unique<State>()) {}

PendingRequest::~PendingRequest() = default;

void PendingRequest::send(HttpServer server, std::string path, HttpParams params, HttpCallback onSettled,
                          PendingRequestOptions options) {
    State* const state = state_.get();
    const State::Ticket ticket = ++state->newest;
    // pending tests onSettled for null, so a missing callback is replaced by one that does
    // nothing.
    state->onSettled = onSettled ? std::move(onSettled) : [](const HttpPostJsonObject&) {};
    state->showErrors = options.showErrors;
    // The new overlay is shown first; the assignment then takes the old one away.
    state->busy = options.busyOn ? BusyOverlay(*options.busyOn) : BusyOverlay();
    if (options.onLateReply) state->onLateReplies[ticket] = std::move(options.onLateReply);

    // Otherwise the timer of the replaced request would time out this one, even if this one has no
    // time-out.
    state->unschedule(kTimeoutTimer);
    if (options.timeout > 0) {
        state->scheduleOnce(kTimeoutTimer, options.timeout,
                            [state] { state->settle(HttpPostJsonObject::failure(status::kTimeout)); });
    }
    // The worker's thread only carries the state pointer along; it is followed in the posted
    // function, on the engine's thread.
    startHttpWorker(HttpRequest::to(server, std::move(path), std::move(params)),
                    [state, ticket, alive = state->token(), delay = options.delay](const HttpPostJsonObject& reply) {
                        engine::post(
                            alive, [state, ticket, reply] { state->receive(ticket, reply); }, delay);
                    });
}

void PendingRequest::cancel() {
    // Destroying the old state also drops its timer, overlay and late handlers, and ends the life
    // token of replies still to come.
    state_ = std::make_unique<State>();
}

bool PendingRequest::pending() const {
    return state_->onSettled != nullptr;
}
