#pragma once

#include <map>
#include <string>

#include "data/Lookup.h"

/// One server area of the server list.
struct Area {
    static constexpr int kKeyModulus = 1000;

    int serverId = 0;
    std::string serverName;
    std::string addB;   ///< Battle server: "host:httpPort:socketPort".
    std::string addH;   ///< Lobby server: "host:port".
    std::string addP;   ///< Account server: "host:port".
    std::string addC;   ///< Chat server: "host:httpPort:socketPort".
    std::string color;  ///< Of the status: three decimal digits each for red, green and blue.
    std::string status;

    /// Its key in `AreaMap`.
    int key() const { return serverId % kKeyModulus; }
};

inline std::map<int, Area> AreaMap;
/// The key of the chosen area; 0 until one is chosen.
inline int areaRegin = 0;

/// The chosen area's full id; 0 while there is none.
inline int currentServerId() {
    const Area* area = lookUp(AreaMap, areaRegin);
    return area ? area->serverId : 0;
}
