/*
 * Sends diagnostic lines to a replaceable sink or to standard error, and remembers which resource
 * names were reported missing, all behind one lock so that threads take turns.
 */
#include "engine/Log.h"

#include <iostream>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
    // Recursive because reportMissing calls log while already holding it.
    std::recursive_mutex mutex;
    std::function<void(std::string_view)> sink;
    std::set<std::string> missing;
};

/// Never destroyed: globals and detached threads may still log while the process exits.
LogState& state() {
    static LogState& instance = *new LogState;
    return instance;
}

}  // namespace

void log(std::string_view line) {
    const std::lock_guard lock(state().mutex);
    if (state().sink) {
        state().sink(line);
    } else {
        std::cerr << std::string(line) + '\n';
    }
}

void setLogSink(std::function<void(std::string_view)> sink) {
    const std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void reportMissing(std::string_view name) {
    const std::lock_guard lock(state().mutex);
    // Only the first report of a name gets past emplace, until forgetMissingResources clears the
    // set.
    if (state().missing.emplace(name).second) log("missing or unreadable: " + std::string(name));
}

std::vector<std::string> missingResources() {
    const std::lock_guard lock(state().mutex);
    // A copy made under the lock, sorted by name.
    return {state().missing.begin(), state().missing.end()};
}

void forgetMissingResources() {
    const std::lock_guard lock(state().mutex);
    state().missing.clear();
}

}  // namespace engine
