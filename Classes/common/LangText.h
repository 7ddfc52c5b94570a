#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Format.h"

/// The texts of the language file, by key. Read them with `langText`.
extern std::map<std::string, std::string, std::less<>> langValueMap;
/// The keys of the battle's loading tips, in file order.
extern std::vector<std::string> loadingTipList;
/// The font of every label.
extern std::string FONT_A;

/// The text of a key. An unknown key gives the empty text and is recorded as a missing resource.
const std::string& langText(std::string_view key);

/// The text of a key with its places filled, as by `formatText`.
template <class First, class... Others>
std::string langText(std::string_view key, const First& first, const Others&... others) {
    return formatText(langText(key), first, others...);
}
