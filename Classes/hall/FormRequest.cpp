#include "hall/FormRequest.h"

#include "common/Progress.h"
#include "common/UiConstants.h"
#include "protocol/ErrorCodes.h"

namespace {

constexpr float kTick = 0.2f;
constexpr int kBusyZ = 100;

}  // namespace

void FormRequest::send(HttpServer server, std::string path, HttpParams params, HttpCallback onReply) {
    onReply_ = std::move(onReply);
    if (!busy_.get()) busy_ = form_->addChild(Progress::create(), kBusyZ, SharedTag::kBusyOverlay);
    schedule(&FormRequest::tick, kTick);
    request_.send(server, std::move(path), std::move(params),
                  [this](const HttpPostJsonObject& reply) {
                      settle();
                      // The handler may close the form, and this with it.
                      if (HttpCallback handle = std::move(onReply_)) handle(reply);
                  },
                  {.timeout = 0});
}

void FormRequest::tick() {
    // Summed in double precision, as the limit is then first reached at the 150th tick.
    elapsed_ = static_cast<float>(static_cast<double>(elapsed_) + kTick);
    if (elapsed_ < kLimit) return;
    elapsed_ = 0;
    request_.cancel();
    settle();
    if (HttpCallback handle = std::move(onReply_)) handle(HttpPostJsonObject::failure(status::kTimeout));
}

void FormRequest::settle() {
    unschedule(&FormRequest::tick);
    if (engine::Node* const busy = busy_.get()) busy->removeFromParent();
    busy_ = {};
}
