/*
 * Answers what a client asks before any player is involved: the server list with its addresses,
 * the prices and limits, and the update packs newer than its own version. The handlers are
 * registered with addOpen and get only the World and the request. Addresses combine the request's
 * host with the World's ports. packOfFile judges file names both for the list and for the
 * download, so the two agree on what a pack is called.
 */
#include "server/areas/Configuration.h"

#include <algorithm>
#include <cctype>

#include "protocol/Format.h"
#include "protocol/SwitchKeys.h"
#include "server/core/Switches.h"
#include "server/core/World.h"

namespace server {
namespace {

constexpr const char* kAreaName = "Quorvant";
constexpr const char* kAreaStatus = "Online";
constexpr const char* kAreaStatusColour = "140238098";
constexpr const char* kPackFolder = "packs";
// Serves as the route of the files and as the middle of each listed URL. Both slashes matter: the
// port stands right before it and the file name right after.
constexpr const char* kPackPath = "/packs/";
constexpr std::string_view kPackExtension = ".gz";
constexpr int kEveryChannel = -1;

/// An update pack, kept as the file "<name>-<code>.gz".
struct Pack {
    std::string name;
    int code;
};

// "base-ui-12.gz" gives the name "base-ui" and the code 12, since the last dash divides them.
// "12.gz" has no dash and "-12.gz" no name, so neither is a pack.
std::optional<Pack> packOfFile(std::string_view file) {
    // The list holds no slash, so an accepted name stays a single path component. The parameter is
    // unsigned because isalnum is undefined for negative char values.
    const auto plain = [](unsigned char byte) {
        return std::isalnum(byte) || byte == '.' || byte == '_' || byte == '-';
    };
    if (!file.ends_with(kPackExtension) || !std::ranges::all_of(file, plain)) return std::nullopt;
    file.remove_suffix(kPackExtension.size());
    const auto dash = file.rfind('-');
    if (dash == 0 || dash == std::string_view::npos) return std::nullopt;
    const std::optional<int> code = parseInt(file.substr(dash + 1));
    if (!code) return std::nullopt;
    return Pack{std::string(file.substr(0, dash)), *code};
}

Reply listAreas(World& world, const Request& request) {
    const auto address = [&](Role role) { return formatText("%s:%d", request.host(), world.ports.http(role)); };
    Json::Value areas;
    // "addP" and "addH" are host and port, while "addB" and "addC" add the socket's port behind
    // the HTTP one, as in "game:8003:9003" for ports 8003 and 9003.
    areas.append(json::object({{"serverId", world.areaId()},
                               {"serverName", kAreaName},
                               {"status", kAreaStatus},
                               {"color", kAreaStatusColour},
                               {"addP", address(Role::kAccount)},
                               {"addH", address(Role::kLobby)},
                               {"addB", formatText("%s:%d", address(Role::kBattle), world.ports.battleSocket)},
                               {"addC", formatText("%s:%d", address(Role::kChat), world.ports.chatSocket)}}));
    return json::object({{"v", areas}});
}

/// The contest season is the calendar month, such as "12.01-12.31".
std::string seasonText(const World& world) {
    const std::chrono::year_month_day today(gameDay(world.now()));
    const unsigned month(today.month());
    // Needs the year for February: "02.01-02.29" in 2024, but "02.01-02.28" in 2025.
    const unsigned lastDay((today.year() / today.month() / std::chrono::last).day());
    return formatText("%02d.01-%02d.%02d", month, month, lastDay);
}

Reply listSwitches(World& world, const Request&) {
    using namespace switches;
    using std::to_string;
    // These are the constants that the handlers charge by, such as kThirdSocketDiamonds in
    // openSocket, so the price shown and the price taken change together. The numbers travel as
    // text.
    return Reply::root(json::object({{SwitchKey::kWeeklyVipPrice, to_string(kWeeklyVipDiamonds)},
                                     {SwitchKey::kQuarterlyVipPrice, to_string(kQuarterlyVipDiamonds)},
                                     {SwitchKey::kThirdSocketPrice, to_string(kThirdSocketDiamonds)},
                                     {SwitchKey::kFreeDrawsPerDay, to_string(kFreeDrawsPerDay)},
                                     {SwitchKey::kDrawPriceDiamonds, to_string(kDrawDiamonds)},
                                     {SwitchKey::kDrawPriceCoins, to_string(kDrawCoins)},
                                     {SwitchKey::kVitalityRefillsPerDay, to_string(kVitalityRefillsPerDay)},
                                     {SwitchKey::kVitalityRefillPrice, to_string(kVitalityRefillCoins)},
                                     {SwitchKey::kSeasonPeriod, seasonText(world)},
                                     {SwitchKey::kBattleLoadSeconds, to_string(kBattleLoadingSeconds)}}));
}

Reply listPacks(World& world, const Request& request) {
    const int localVersion = request.integer("vv");
    // Made an array from the start, so that having no packs gives [] and not null.
    Json::Value packs(Json::arrayValue);
    std::error_code noFolder;
    // With the error code, a folder that cannot be opened yields an empty range instead of an
    // exception, and the client is told of no packs.
    for (const auto& entry : std::filesystem::directory_iterator(world.home / kPackFolder, noFolder)) {
        const std::string file = entry.path().filename();
        const std::optional<Pack> pack = packOfFile(file);
        // A client at version 12 is offered code 13 but not 12. The test for a pack must come
        // first, as the next one reads its code.
        if (!pack || pack->code <= localVersion || !entry.is_regular_file()) continue;
        const std::string url =
            formatText("http://%s:%d%s%s", request.host(), world.ports.http(Role::kConfiguration), kPackPath, file);
        packs.append(json::object(
            {{"cid", kEveryChannel}, {"code", pack->code}, {"isForce", 0}, {"name", pack->name}, {"path", url}}));
    }
    return json::object({{"v", packs}});
}

}  // namespace

void installConfiguration(World& world) {
    world.router.addOpen(Role::kConfiguration, "/server.json", listAreas);
    world.router.addOpen(Role::kConfiguration, "/parms.json", listSwitches);
    world.router.addOpen(Role::kConfiguration, "/version.json", listPacks);
    world.router.addFiles(Role::kConfiguration, kPackPath, [&world](const std::string& name) {
        // A name that packOfFile does not accept yields an empty path, never one built from the
        // request's text.
        return packOfFile(name) ? world.home / kPackFolder / name : std::filesystem::path();
    });
}

}  // namespace server
