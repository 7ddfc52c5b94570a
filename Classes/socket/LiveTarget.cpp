#include "socket/LiveTarget.h"

#include <mutex>

struct LiveTarget::Token {
    std::mutex mutex;
    unsigned generation = 0;
};

LiveTarget::LiveTarget() : token_(std::make_shared<Token>()) {}

LiveTarget::~LiveTarget() {
    revoke();
}

HttpCallback LiveTarget::guard(HttpCallback callback) const {
    // Only the owner's thread changes the generation, so it may read it without the lock.
    return [token = token_, generation = token_->generation,
            callback = std::move(callback)](const HttpPostJsonObject& reply) {
        const std::lock_guard lock(token->mutex);
        if (token->generation == generation) callback(reply);
    };
}

void LiveTarget::revoke() {
    const std::lock_guard lock(token_->mutex);
    ++token_->generation;
}
