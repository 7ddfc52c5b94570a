#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "protocol/MessageCodes.h"
#include "server/core/Reply.h"

namespace server {

class World;

/// The far end of one battle or chat connection. Neither operation calls back into the hub.
class Peer {
public:
    virtual ~Peer() = default;

    virtual void write(message::Code code, std::string_view body) = 0;
    /// Closes once everything written has gone out.
    virtual void close() = 0;
};

/// What a logged-in player sent. Read the body with `json::getInt` and its kin.
struct Message {
    int uid;
    message::Code code;
    Json::Value body;
};

/// The players connected to one socket role, and the routing of their messages.
/// A player has one connection at most, so areas know uids only: logging in again closes the older connection first.
class Hub {
public:
    using Handler = std::function<void(World&, const Message&)>;
    using Hook = std::function<void(World&, int uid)>;

    explicit Hub(World& world) : world_(world) {}

    /// The handler runs in one transaction. A refusal is sent back under the same code; unknown codes are ignored.
    void on(message::Code code, Handler handler);
    /// Runs in a transaction of its own, once the player is offline.
    void onClose(Hook hook) { closeHooks_.push_back(std::move(hook)); }

    // These go out when the current transaction has been stored, and not at all when it is refused.
    // A uid that is not online, such as a computer player's, is skipped.
    void send(int uid, message::Code code, const Reply& reply = {});
    void sendError(int uid, message::Code code, int errorCode);
    void sendToAll(message::Code code, const Reply& reply);

    bool isOnline(int uid) const { return peers_.contains(uid); }
    std::vector<int> online() const;

    // Called by the transport.
    void received(const std::shared_ptr<Peer>& peer, message::Code code, std::string_view body);
    void closed(const Peer& peer);
    bool isLoggedIn(const Peer& peer) const { return uids_.contains(&peer); }
    /// At shutdown; no hook runs.
    void forgetPeers();

private:
    void logIn(const std::shared_ptr<Peer>& peer, const Json::Value& body);
    void drop(const std::shared_ptr<Peer>& peer);
    void post(int uid, message::Code code, std::string body);

    World& world_;
    std::map<message::Code, Handler> handlers_;
    std::vector<Hook> closeHooks_;
    std::map<int, std::shared_ptr<Peer>> peers_;
    std::map<const Peer*, int> uids_;
};

}  // namespace server
