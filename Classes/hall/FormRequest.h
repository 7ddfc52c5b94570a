#pragma once

#include <string>

#include "engine/Node.h"
#include "socket/PendingRequest.h"

/// The one request of a form at a time, with the busy overlay over the form and a limit of 30 seconds that, as
/// these forms always had it, adds up over every try made from one form.
class FormRequest : public engine::Owner {
public:
    static constexpr float kLimit = 30;

    explicit FormRequest(engine::Node& form) : form_(&form) {}

    /// `onReply` gets the reply, or `status::kTimeout` once the form's time is used up.
    void send(HttpServer server, std::string path, HttpParams params, HttpCallback onReply);
    bool pending() const { return request_.pending(); }
    float elapsed() const { return elapsed_; }

private:
    void tick();
    void settle();

    engine::Node* form_;
    PendingRequest request_;
    engine::Weak<engine::Node> busy_;
    HttpCallback onReply_;
    float elapsed_ = 0;
};
