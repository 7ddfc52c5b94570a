/*
 * Wraps each piece of work in a transaction that covers the store, the time and whatever is to be
 * sent. transact fixes the time, runs the work, commits, and then performs the actions that
 * afterCommit collected; a throw rolls back and discards them. attempt builds on it and turns
 * exceptions into error codes, which is how timers run.
 */
#include "server/core/World.h"

#include <iostream>

#include "server/player/Progress.h"

namespace server {
namespace {

constexpr const char* kStoreName = "players.db";
constexpr std::string_view kClockOffset = "clockOffset";
constexpr std::string_view kAreaId = "areaId";
constexpr int kAreaKeys = 1000;
// The highest id is 2,000,000 * 1000 + 1 = 2,000,000,001, which still fits an int.
constexpr int kMostAreas = 2'000'000;

std::filesystem::path prepareStoreFile(const std::filesystem::path& home) {
    std::error_code error;
    std::filesystem::create_directories(home, error);
    if (error) throw std::runtime_error("cannot use the folder " + home.string() + ": " + error.message());
    return home / kStoreName;
}

}  // namespace

World::World(std::filesystem::path homeFolder, const Tables& gameTables, const Clock& timeSource, std::uint64_t seed)
    : home(std::move(homeFolder)),
      tables(gameTables),
      clock(timeSource),
      store(prepareStoreFile(home)),
      seed(seed),
      random(seed),
      forgeDice(~seed) {
    // The client files saved logins by area id. Were two servers to share one, it would offer each the other's
    // login, be refused, and never be let to register.
    const int freshId = random.between(1, kMostAreas) * kAreaKeys + kAreaKey;
    // An id already in the store wins over the fresh one. The fresh one is rolled regardless, so
    // later rolls do not depend on whether the store is new.
    transact([&] {
        if (store.shared(kAreaId).isNull()) store.setShared(kAreaId, freshId);
        areaId_ = store.shared(kAreaId).asInt();
    });
}

World::~World() {
    // A state may rely on those made before it.
    while (!states_.empty()) states_.pop_back();
}

void World::transact(const std::function<void()>& work) {
    // A nested call rolls nothing back itself. If an inner attempt swallows a failure, what was
    // written before it stays part of the outer transaction.
    if (inTransaction_) return work();
    try {
        inTransaction_ = true;
        store.begin();
        // Read afresh each time, as another process on this home may have moved the offset.
        now_ = clock.wallTime() + std::chrono::seconds(store.shared(kClockOffset).asInt64());
        work();
        store.commit();
        inTransaction_ = false;
    } catch (...) {
        inTransaction_ = false;
        store.rollBack();
        afterCommit_.clear();
        throw;
    }
    // The list is emptied before the actions run, so one that opens a transaction of its own
    // starts with a clean list.
    for (const auto& action : std::exchange(afterCommit_, {})) action();
}

int World::attempt(const std::function<void()>& work) {
    try {
        transact(work);
        // Refusal is a std::exception too, so its handler must come first or its code would be
        // lost.
        return status::kOk;
    } catch (const Refusal& refusal) {
        return refusal.code();
    } catch (const std::exception& error) {
        std::cerr << "quorvant-server: a request failed: " << error.what() << '\n';
        return status::kOther;
    }
}

void World::afterCommit(std::function<void()> action) {
    if (!inTransaction_) return action();
    afterCommit_.push_back(std::move(action));
}

void World::runDueTimers() {
    while (const auto call = timers.takeDue()) attempt(call);
}

void World::setTime(calendar::Time time) {
    transact([&] {
        // Stores the distance, not the time: with the clock at 1,000 s and 4,600 s wanted, 3,600
        // is kept and added from then on.
        store.setShared(kClockOffset, Json::Int64((time - clock.wallTime()).count()));
        now_ = time;
    });
}

Player* World::findPlayer(int uid) {
    if (!inTransaction_) throw std::logic_error("players exist only within a transaction");
    Player* found = store.find(uid);
    if (found) catchUp(*this, *found);
    return found;
}

Player& World::authenticate(int uid, std::string_view sessionKey) {
    require(uid > 0 && !sessionKey.empty(), status::kNotLoggedIn);
    require(store.acceptsKey(uid, sessionKey), status::kSessionExpired);
    return player(uid);
}

void World::announce(Player& player, const Event& event) {
    // Listeners run inside the caller's transaction, so a throw from one can undo it all. None may
    // subscribe another from here, as that could reallocate the vector under the loop.
    for (const Listener& listener : listeners_) listener(*this, player, event);
}

void* World::findState(std::type_index type) const {
    for (const auto& [knownType, state] : states_) {
        if (knownType == type) return state.get();
    }
    return nullptr;
}

}  // namespace server
