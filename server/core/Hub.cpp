/*
 * Ties socket connections to logged-in players and carries messages both ways. A peer's first
 * useful message must be a login, which enters it in two maps, uid to peer and peer to uid, that
 * have to change together. Later messages go to the handler of their code, while outgoing ones are
 * queued through the world's afterCommit.
 */
#include "server/core/Hub.h"

#include "server/core/World.h"

namespace server {
namespace {

std::string successBody(const Reply& reply) {
    Json::Value body = reply.payload();
    body["msg"] = status::kOk;
    body["errorMsg"] = 0;
    return json::write(body);
}

std::string errorBody(int errorCode) {
    return json::write(json::object({{"msg", 0}, {"errorMsg", errorCode}}));
}

}  // namespace

void Hub::on(message::Code code, Handler handler) {
    if (!handlers_.emplace(code, std::move(handler)).second) {
        throw std::logic_error("two handlers for message " + std::to_string(code));
    }
}

void Hub::send(int uid, message::Code code, const Reply& reply) {
    post(uid, code, successBody(reply));
}

void Hub::sendError(int uid, message::Code code, int errorCode) {
    post(uid, code, errorBody(errorCode));
}

void Hub::sendToAll(message::Code code, const Reply& reply) {
    const std::string body = successBody(reply);
    for (const int uid : online()) post(uid, code, body);
}

std::vector<int> Hub::online() const {
    std::vector<int> uids;
    for (const auto& [uid, peer] : peers_) uids.push_back(uid);
    return uids;
}

// A body that is not a JSON object ends the connection. A code without a handler is ignored once
// the player is logged in.
void Hub::received(const std::shared_ptr<Peer>& peer, message::Code code, std::string_view body) {
    std::optional<Json::Value> parsed = json::parse(body);
    if (!parsed || !parsed->isObject()) return drop(peer);
    const int* uid = lookup(uids_, peer.get());
    // A keep-alive gets no answer; an area may only watch those of players who logged in.
    if (code == message::kKeepAlive && !(uid && handlers_.contains(code))) return;
    if (!uid) {
        if (code == message::kLogin) return logIn(peer, *parsed);
        peer->write(code, errorBody(status::kNotLoggedIn));
        return drop(peer);
    }
    if (const Handler* handler = lookup(handlers_, code)) {
        const Message message{*uid, code, std::move(*parsed)};
        const int outcome = world_.attempt([&] { (*handler)(world_, message); });
        if (outcome != status::kOk) peer->write(code, errorBody(outcome));
    }
}

// Dropping a peer may be followed by another close report; extracting the entry first lets the
// hooks run just once. They run with the player already offline, so a message they post to that
// uid goes nowhere.
void Hub::closed(const Peer& peer) {
    const auto entry = uids_.extract(&peer);
    if (!entry) return;
    const int uid = entry.mapped();
    peers_.erase(uid);
    for (const Hook& hook : closeHooks_) world_.attempt([&] { hook(world_, uid); });
}

void Hub::forgetPeers() {
    uids_.clear();
    peers_.clear();
}

void Hub::logIn(const std::shared_ptr<Peer>& peer, const Json::Value& body) {
    const int uid = json::getInt(body, "uid");
    const int outcome = world_.attempt([&] { world_.authenticate(uid, json::getString(body, "sessionKey")); });
    if (outcome != status::kOk) {
        peer->write(message::kLogin, errorBody(outcome));
        return drop(peer);
    }
    // The older connection must go before the new one is entered, as closing it erases the uid's
    // entry. The copied pointer keeps that peer alive once its map entry is gone.
    if (const auto* older = lookup(peers_, uid)) drop(std::shared_ptr(*older));
    peers_[uid] = peer;
    uids_[peer.get()] = uid;
}

void Hub::drop(const std::shared_ptr<Peer>& peer) {
    peer->close();
    closed(*peer);
}

// Does nothing for a player who is offline. The connection is chosen now, and the captured pointer
// keeps it alive until the write.
void Hub::post(int uid, message::Code code, std::string body) {
    if (const auto* peer = lookup(peers_, uid)) {
        world_.afterCommit([peer = *peer, code, body = std::move(body)] { peer->write(code, body); });
    }
}

}  // namespace server
