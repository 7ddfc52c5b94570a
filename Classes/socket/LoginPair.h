#pragma once

#include <string>

/// What tells a server who is asking.
struct LoginPair {
    int uid = 0;
    std::string sessionKey;
};

/// The pair of the player who is logged in. Implemented beside the player record; for the engine's thread.
LoginPair currentLoginPair();
void setLoginPairSource(LoginPair (*source)());
