#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "server/core/Clock.h"
#include "server/core/Event.h"
#include "server/core/Hub.h"
#include "server/core/Random.h"
#include "server/core/Refusal.h"
#include "server/core/Router.h"
#include "server/core/Tables.h"
#include "server/core/Timers.h"
#include "server/player/Store.h"

namespace server {

/// Everything that the areas work with. It knows no sockets and lives on one thread.
///
/// Each request, message, timer and close hook runs in one transaction: if it throws, the store is unchanged and
/// nothing that it sent goes out. What an area keeps in memory is not undone, so refuse first and change it last.
class World {
public:
    using Listener = std::function<void(World&, Player&, const Event&)>;

    /// Opens the store in `home`, creating both when they are missing. The tables and the clock must outlive it.
    World(std::filesystem::path home, const Tables& tables, const Clock& clock, std::uint64_t seed);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// Runs `work` in a transaction, or in the one that is open.
    void transact(const std::function<void()>& work);
    /// Like `transact`, but gives `status::kOk` or the error code instead of throwing.
    int attempt(const std::function<void()>& work);
    void afterCommit(std::function<void()> action);
    void runDueTimers();

    /// The server's wall-clock time; it stands still during a transaction.
    calendar::Time now() const { return now_; }
    /// The time runs on from there, also after a restart and in every other process on this home. Timers ignore it.
    void setTime(calendar::Time time);

    /// A player with vitality and daily values brought up to date; valid until the transaction ends.
    Player* findPlayer(int uid);
    /// Refuses the request when there is no such player.
    Player& player(int uid) { return required(findPlayer(uid), status::kNoSuchUser); }
    /// Refuses the request with a session error unless the key is one of that player's.
    Player& authenticate(int uid, std::string_view sessionKey);

    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Tells every listener, at once.
    void announce(Player& player, const Event& event);

    /// The one object of that type in this world, made on first use from `World&` if it takes one: an area's memory.
    template <class State>
    State& state() {
        if (void* known = findState(typeid(State))) return *static_cast<State*>(known);
        std::shared_ptr<State> made;
        if constexpr (std::is_constructible_v<State, World&>) {
            made = std::make_shared<State>(*this);
        } else {
            made = std::make_shared<State>();
        }
        states_.emplace_back(typeid(State), made);
        return *made;
    }

    /// The id of the one server area; its last three digits are always `kAreaKey`.
    int areaId() const { return areaId_; }
    static constexpr int kAreaKey = 1;

    const std::filesystem::path home;
    const Tables& tables;
    const Clock& clock;
    Store store;
    /// What `random` started from; an area may seed dice of its own with it, apart from everyone else's rolls.
    const std::uint64_t seed;
    Random random;
    /// The forge's combinations roll dice of their own, so that a setting can make their outcomes repeatable
    /// whatever else has rolled before.
    Random forgeDice;
    /// How long a search for a match may go on; computer players come sooner unless this is shorter.
    std::chrono::milliseconds matchTimeOut{std::chrono::seconds(30)};
    Timers timers{clock};
    Router router{*this};
    Hub battle{*this};
    Hub chat{*this};
    Ports ports;

private:
    void* findState(std::type_index type) const;

    int areaId_ = 0;
    calendar::Time now_;
    bool inTransaction_ = false;
    std::vector<std::function<void()>> afterCommit_;
    std::vector<Listener> listeners_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
};

}  // namespace server
