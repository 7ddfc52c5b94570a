/*
 * Looks up language texts by key and reports unknown ones.
 */
#include "common/LangText.h"

#include "data/Lookup.h"
#include "engine/Log.h"

std::map<std::string, std::string, std::less<>> langValueMap;
std::vector<std::string> loadingTipList;
std::string FONT_A = "Arial";

const std::string& langText(std::string_view key) {
    // Static because the caller gets a reference to it.
    static const std::string none;
    if (const std::string* text = lookUp(langValueMap, key)) return *text;
    engine::reportMissing(key);
    return none;
}
