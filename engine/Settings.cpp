/*
 * Keeps integers by key in memory and in one text file, which is read on first use and rewritten
 * whole by each setInt.
 */
#include "engine/Settings.h"

#include <iomanip>
#include <map>
#include <sstream>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine::settings {
namespace {

struct Store {
    std::string path;
    std::map<std::string, int> values;
    /// One line is enough for a folder that cannot be written.
    bool failureLogged = false;
};

/// The store of the current writable folder.
Store& store() {
    static Store loaded;
    const std::string path = files::writablePath() + "settings.txt";
    // True on the first call too, as the stored path starts empty. A new folder drops the old
    // values and lets a failure be logged again.
    if (loaded.path != path) {
        loaded = {path, {}};
        std::istringstream lines(files::read(path).value_or(""));
        std::string key;
        // Stops at the first malformed entry and keeps those before it.
        for (int value = 0; lines >> std::quoted(key) >> value;) loaded.values[key] = value;
    }
    return loaded;
}

}  // namespace

int getInt(const std::string& key, int absent) {
    const auto& values = store().values;
    const auto found = values.find(key);
    return found == values.end() ? absent : found->second;
}

bool getBool(const std::string& key, bool absent) {
    return getInt(key, absent) != 0;
}

void setInt(const std::string& key, int value) {
    Store& current = store();
    current.values[key] = value;
    std::ostringstream lines;
    for (const auto& [name, number] : current.values) lines << std::quoted(name) << ' ' << number << '\n';
    // After a failed write the value stays in memory. The mark is set only on failure, so a
    // success does not use up the one log line.
    if (!files::write(current.path, lines.str()) && !std::exchange(current.failureLogged, true)) {
        log("cannot write the settings to " + current.path);
    }
}

void setBool(const std::string& key, bool value) {
    setInt(key, value);
}

}  // namespace engine::settings
