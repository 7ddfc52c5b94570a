/*
 * Forwards to an installed function; until one is set, callers get uid 0 and an empty session key.
 */
#include "socket/LoginPair.h"

namespace {

LoginPair (*loginPairSource)() = nullptr;

}  // namespace

LoginPair currentLoginPair() {
    return loginPairSource ? loginPairSource() : LoginPair{};
}

void setLoginPairSource(LoginPair (*source)()) {
    loginPairSource = source;
}
