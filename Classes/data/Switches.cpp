/*
 * Keeps the configuration server's switches as texts in one map, filled with the defaults at
 * start-up and rebuilt from them by each reply that is an object.
 */
#include "data/Switches.h"

#include "data/Lookup.h"
#include "protocol/Json.h"
#include "protocol/Numbers.h"

namespace {

constexpr int kSwitchCount = 12;

std::map<std::string, std::string> defaultSwitches() {
    return {{SwitchKey::kBattleLoadSeconds, "30"}, {SwitchKey::kAlternateChannel, "0"}};
}

}  // namespace

std::map<std::string, std::string> specialSetMap = defaultSwitches();

void saveSwitches(const Json::Value& root) {
    if (!root.isObject()) return;
    // The defaults go in first, so that switchText below offers them as the fallback and not the
    // values of an earlier reply.
    specialSetMap = defaultSwitches();
    for (int number = 1; number <= kSwitchCount; ++number) {
        const std::string key = std::to_string(number);
        specialSetMap[key] = json::getString(root, key, switchText(key));
    }
}

std::string switchText(const std::string& key) {
    return valueOrEmpty(specialSetMap, key);
}

int switchValue(const std::string& key) {
    return leadingInt(switchText(key));
}
