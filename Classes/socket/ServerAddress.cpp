/*
 * Holds the servers' addresses in global strings and cuts the colon-separated entries of an area
 * into them. A room reply later replaces only the battle host and its socket port.
 */
#include "socket/ServerAddress.h"

#include <algorithm>
#include <initializer_list>

#include "protocol/BuildSettings.h"
#include "protocol/Json.h"

std::string SERVER_IP(build_settings::kConfigurationServer);
std::string SERVER_POTR = "29002";
std::string IP_PASSPORT = "0";
std::string PASSPORT_PORT = "80";
std::string IP_HALL = "0";
std::string HALL_PORT = "0";
std::string IP_BATTLE_LOGIN = "0";
std::string BATTLE_LOGIN_PORT = "0";
std::string BATTLE_LOGIN_PORT_TCP = "0";
std::string IP_CHAT = "0";
std::string CHAT_PORT = "0";
std::string CHAT_PORT_TCP = "0";
std::string GET_ACTIVITY = "a1001.json";

namespace {

void assignHostAndPort(std::string_view entry, std::string& host, std::string& port) {
    // Without a colon, find gives npos: the whole entry becomes the host and the port keeps its
    // value.
    const std::size_t colon = entry.find(':');
    host = entry.substr(0, colon);
    if (colon != std::string_view::npos) port = entry.substr(colon + 1);
}

/// A run of colons counts as one. An empty entry has no pieces.
void assignPieces(std::string_view entry, std::initializer_list<std::string*> globals) {
    if (entry.empty()) return;
    // For "h::81" the first global gets "h", the two colons are skipped, and the second gets "81".
    // That is all that is left, so the function returns and a third global stays as it was.
    for (std::string* global : globals) {
        *global = entry.substr(0, entry.find(':'));
        if (global->size() == entry.size()) return;
        // find_first_not_of gives npos when only colons follow; min brings that down to the
        // length, beyond which remove_prefix is undefined.
        entry.remove_prefix(std::min(entry.find_first_not_of(':', global->size()), entry.size()));
    }
}

}  // namespace

void setAreaAddresses(const AreaAddresses& area) {
    assignHostAndPort(area.hall, IP_HALL, HALL_PORT);
    assignHostAndPort(area.passport, IP_PASSPORT, PASSPORT_PORT);
    assignPieces(area.battle, {&IP_BATTLE_LOGIN, &BATTLE_LOGIN_PORT, &BATTLE_LOGIN_PORT_TCP});
    assignPieces(area.chat, {&IP_CHAT, &CHAT_PORT, &CHAT_PORT_TCP});
}

void setRoomServer(const Json::Value& data) {
    // The current value is passed as the fallback for a reply that lacks the member.
    IP_BATTLE_LOGIN = json::getString(data, "i", IP_BATTLE_LOGIN);
    BATTLE_LOGIN_PORT_TCP = json::getString(data, "p", BATTLE_LOGIN_PORT_TCP);
}
