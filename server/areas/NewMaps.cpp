/*
 * Tells the host of a free room about maps that the game's table lacks and puts their update pack
 * where it can be downloaded. The state is filled from the description file and then shared by the
 * keep-alive handler, which publishes and sends, and by the map check that the rooms use.
 * Publishing is tried once in the life of that state, on the first keep-alive that qualifies.
 */
#include "server/areas/NewMaps.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "protocol/Language.h"
#include "protocol/Pack.h"
#include "server/areas/Battle.h"
#include "server/areas/RoomState.h"
#include "server/core/World.h"

namespace server {
namespace {

constexpr char kFolder[] = "mappack";
constexpr char kDescription[] = "maps.json";
constexpr char kPackFolder[] = "packs";

struct NewerMap {
    int id = 0;
    Json::Value names;
};

/// What "maps.json" describes, and whether its pack is out.
struct NewMaps {
    // Reads the description once. If the text does not parse, as with a missing file, maps stays
    // empty and keptAlive returns before it publishes or sends anything.
    explicit NewMaps(World& world) : folder(world.tables.resources / kFolder) {
        std::ifstream file(folder / kDescription);
        std::stringstream text;
        text << file.rdbuf();
        const std::optional<Json::Value> description = json::parse(text.str());
        if (!description) return;
        const Json::Value& pack = json::member(*description, "pack");
        packName = json::getString(pack, "name");
        packCode = json::getInt(pack, "code");
        for (const Json::Value& row : json::getArray(*description, "maps")) {
            maps.push_back({json::getInt(row, "m"), json::member(row, "n")});
        }
    }

    std::filesystem::path folder;
    std::string packName;
    int packCode = 0;
    std::vector<NewerMap> maps;
    bool published = false;
};

NewMaps& newMaps(World& world) {
    return world.state<NewMaps>();
}

/// Writes the pack into the configuration server's folder, unless it is there already.
void publish(World& world, NewMaps& state) {
    if (state.published) return;
    // Set before the checks, so that a bad name or code or an empty folder costs one look and not
    // one with every keep-alive.
    state.published = true;
    if (!pack::isValidName(state.packName) || state.packCode <= 0) return;
    const std::filesystem::path packs = world.home / kPackFolder;
    const std::filesystem::path target = packs / pack::fileName(state.packName, state.packCode);
    std::error_code error;
    // The file name is made from the pack's name and code alone. Changed pictures under the same
    // name and code therefore leave an existing pack as it is; a new code gives a new file.
    if (std::filesystem::exists(target, error)) return;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, error)) {
        const std::string name = entry.path().filename().string();
        // The description itself stays out of the pack, and so do subfolders, which are not
        // searched.
        if (name == kDescription || !entry.is_regular_file() || !pack::isValidEntryPath(name)) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        entries.emplace_back(name, bytes.str());
    }
    if (entries.empty()) return;
    std::filesystem::create_directories(packs, error);
    // By rename, so that no download sees half a pack.
    const std::filesystem::path partial = target.string() + ".part";
    {
        // The inner block closes the stream before the rename, so that its buffered bytes are in
        // the file by then. The writer takes the number of entries at the start, which is why all
        // contents were gathered first.
        std::ofstream out(partial, std::ios::binary);
        pack::Writer writer(out, entries.size());
        for (const auto& [name, content] : entries) writer.add(name, content);
        writer.finish();
    }
    std::filesystem::rename(partial, target, error);
}

/// Every map the rooms offer: the game counts the rows against the maps it has and adds those it lacks.
Json::Value mapRows(const World& world, const NewMaps& state, const Player& host) {
    const std::string language = Language::code(Language::ofChannel(host.channel));
    Json::Value rows(Json::arrayValue);
    for (const auto& [id, row] : world.tables.maps) rows.append(json::object({{"m", id}, {"n", row.map_name}}));
    for (const NewerMap& map : state.maps) {
        std::string name = json::getString(map.names, language);
        // A map without a name in the host's language goes by its English one.
        if (name.empty()) name = json::getString(map.names, "en");
        rows.append(json::object({{"m", map.id}, {"n", name}}));
    }
    return rows;
}

void keptAlive(World& world, const Message& message) {
    NewMaps& state = newMaps(world);
    if (state.maps.empty()) return;
    const GameRoom* const room = roomRegistry(world).roomOfPlayer(message.uid);
    if (!room || room->kind != BattleKind::kFreeRoom || room->host != message.uid) return;
    // Publishing comes before sending, so that the pack is in place when the host first hears of
    // its maps.
    publish(world, state);
    world.battle.send(message.uid, message::kNewMaps, Reply::rows(mapRows(world, state, world.player(message.uid))));
}

}  // namespace

void installNewMaps(World& world) {
    newMaps(world);
    world.battle.on(message::kKeepAlive, keptAlive);
}

bool isKnownMap(World& world, int mapId) {
    if (world.tables.maps.contains(mapId)) return true;
    return std::ranges::any_of(newMaps(world).maps, [mapId](const NewerMap& map) { return map.id == mapId; });
}

}  // namespace server
