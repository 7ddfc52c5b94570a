/*
 * Hands out the installed platform or else one shared base object, so callers need no null test.
 */
#include "socket/Platform.h"

namespace {
Platform* installed = nullptr;
}

Platform& platform() {
    static Platform silent;
    return installed ? *installed : silent;
}

bool hasPlatform() {
    return installed != nullptr;
}

void setPlatform(Platform* platform) {
    installed = platform;
}
