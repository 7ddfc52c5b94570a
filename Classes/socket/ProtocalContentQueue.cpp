/*
 * Passes parsed messages from the network thread to the thread that polls, through a vector under
 * a mutex.
 */
#include "socket/ProtocalContentQueue.h"

#include "protocol/Json.h"

void ProtocalContentQueue::protocal_content_received(const ProtocalContent& content) {
    // Parsed before locking, so that a long body does not keep the polling thread waiting.
    std::optional<Json::Value> root = json::parse(content.body);
    if (!root || !root->isObject()) return;
    const std::lock_guard lock(mutex_);
    messages_.push_back({content.code, JsonObject(std::move(*root))});
}

std::vector<JsonObjectPair> ProtocalContentQueue::get_protocal_content() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

void ProtocalContentQueue::clear() {
    const std::lock_guard lock(mutex_);
    messages_.clear();
}
