#pragma once

#include "protocol/Language.h"

namespace server {

/// A text that the server itself writes, in the game's three languages.
struct Words {
    const char* english;
    const char* chinese;
    const char* vietnamese;

    /// The one that a client of that channel shows.
    constexpr const char* inChannel(int channel) const {
        const int language = Language::ofChannel(channel);
        return language == Language::kChinese ? chinese : language == Language::kVietnamese ? vietnamese : english;
    }
};

}  // namespace server
