#pragma once

// A local server's whole behaviour without sockets, with two players who hold a login pair. Inputs name them by
// placeholders, which are put in before a request or message is handled, so that the fuzzer gets past the login.

#include <chrono>

#include "fuzz/FuzzSupport.h"
#include "server/Areas.h"
#include "server/core/World.h"

namespace fuzz {

/// Moves only when the input says so, so that a run can be replayed.
class SteppedClock : public server::Clock {
public:
    calendar::Time wallTime() const override { return start_ + std::chrono::duration_cast<std::chrono::seconds>(now); }
    std::chrono::milliseconds uptime() const override { return now; }

    std::chrono::milliseconds now{1000};

private:
    calendar::Time start_ = calendar::localTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 29));
};

struct Account {
    int uid = 0;
    std::string key;
};

class ServerWorld {
public:
    static constexpr std::uint64_t kSeed = 7;

    ServerWorld()
        : tables(server::Tables::load(engine::files::packagedFolder())),
          world(home() / "server", tables, clock, kSeed) {
        server::installAreas(world);
        for (const char* name : {"Rook", "Mira"}) accounts.push_back(makePlayer(name));
    }

    /// "@u0", "@k0", "@u1" and "@k1" become the players' uids and keys.
    std::string withPlaceholders(std::string_view text) const {
        std::string filled(text);
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            replaceAll(filled, "@u" + std::to_string(i), std::to_string(accounts[i].uid));
            replaceAll(filled, "@k" + std::to_string(i), accounts[i].key);
        }
        return filled;
    }

    void pass(std::chrono::milliseconds time) {
        clock.now += time;
        world.runDueTimers();
    }

    SteppedClock clock;
    const server::Tables tables;
    server::World world;
    std::vector<Account> accounts;

private:
    Account makePlayer(const std::string& name) {
        Account account;
        world.transact([&] {
            server::Player& player = world.store.add(100000);
            player.nickname = name;
            player.accountName = name;
            player.sex = 1;
            player.vitality = 100;
            player.level = 20;
            account.uid = player.uid;
            account.key = world.store.issueKey(player.uid);
        });
        return account;
    }

    static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
};

}  // namespace fuzz
