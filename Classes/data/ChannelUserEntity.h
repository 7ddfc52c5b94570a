#pragma once

#include <array>
#include <string>

#include "protocol/Language.h"

/// What a distribution channel knows of the player, and the language of each channel's edition.
struct ChannelUserEntity {
    static constexpr int kChannelCount = 115;
    // Values of `loginStatus`.
    static constexpr int kLoginPending = -1;
    static constexpr int kLoginFailed = 0;
    static constexpr int kLoginSucceeded = 1;
    static constexpr int kLoginRefused = 2;

    ChannelUserEntity();

    /// English for a channel that names no language.
    int languageOf(int channel) const;

    std::string name;
    int loginStatus = kLoginPending;
    std::string cName = "-1";
    std::string cSk = "-1";
    std::array<int, kChannelCount> langTypeByChannel;
};

extern ChannelUserEntity channelUser;
