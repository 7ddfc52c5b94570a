#pragma once

#include <string>
#include <string_view>

#include <json/forwards.h>

// Where the servers are. Used on the engine's thread only; a request or connection copies what it needs when it starts.

extern std::string SERVER_IP;  ///< The configuration and file server: the only address known before an area is chosen.
extern std::string SERVER_POTR;
extern std::string IP_PASSPORT;
extern std::string PASSPORT_PORT;
extern std::string IP_HALL;
extern std::string HALL_PORT;
extern std::string IP_BATTLE_LOGIN;
extern std::string BATTLE_LOGIN_PORT;
extern std::string BATTLE_LOGIN_PORT_TCP;
extern std::string IP_CHAT;
extern std::string CHAT_PORT;
extern std::string CHAT_PORT_TCP;
extern std::string GET_ACTIVITY;  ///< The path of the area's activity list.

/// An area's entries in the server list.
struct AreaAddresses {
    std::string_view hall;      ///< "host:port"
    std::string_view passport;  ///< "host:port"
    std::string_view battle;    ///< "host:http port:socket port"
    std::string_view chat;      ///< "host:http port:socket port"
};

/// Points the globals at an area's servers. A piece that an entry lacks leaves its global unchanged, and so does a
/// battle or chat entry that is left out.
void setAreaAddresses(const AreaAddresses& area);

/// Asks the battle server's HTTP side which battle server hosts a room.
inline constexpr char kRoomServerPath[] = "/battle/getRoomServer.do";
/// Takes the host "i" and socket port "p" of that reply's data; the HTTP port stays the area's.
void setRoomServer(const Json::Value& data);
