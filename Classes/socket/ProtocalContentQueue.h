#pragma once

#include <mutex>
#include <vector>

#include "socket/JsonObject.h"
#include "socket/NetDelegates.h"

/// Parses a connection's frames on its network thread and keeps them until a screen takes them.
class ProtocalContentQueue final : public ProtocalContentReceivedDelegate {
public:
    /// A body that is not a JSON object is dropped.
    void protocal_content_received(const ProtocalContent& content) override;
    /// Takes every waiting message, oldest first.
    std::vector<JsonObjectPair> get_protocal_content();
    void clear();

private:
    std::mutex mutex_;
    std::vector<JsonObjectPair> messages_;
};
