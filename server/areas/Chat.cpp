/*
 * Handles the chat channel's messages: lines to everyone, whispers, the loudspeaker, battle
 * invitations and the lists of players. installChat binds one handler to each message code, and a
 * handler answers under the code that came in. The handlers that carry text build it through
 * chatLine, which checks the words and the sender's pace before it adds the sender's name and VIP
 * level. That pace lives in ChatState, reached through the World, and a player's entry goes when
 * the connection closes.
 */
#include "server/areas/Chat.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/core/Request.h"
#include "server/core/Text.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"
#include "server/player/Statistics.h"

namespace server {
namespace {

// Counted in bytes by size(), so a text with multi-byte characters reaches it with fewer of them.
constexpr std::size_t kLongestLine = 400;
/// The game waits more than 5 s between lines by its own whole seconds; this leaves room for the way here.
constexpr std::chrono::milliseconds kShortestGap{4000};
/// Rows of the online list; the friends screen shows no more.
constexpr std::size_t kMostOnlinePlayers = 50;
constexpr char kWordFile[] = "sensitive_words.txt";

// The values of "t".
constexpr int kWorldLine = 0;
constexpr int kLobbyLine = 1;
// A client cannot ask for this type or the next through "t": sayToAll takes only 0 and 1, while
// whisper and useLoudspeaker set their own.
constexpr int kWhisperLine = 3;
constexpr int kLoudspeakerLine = 4;

/// The chat role's memory: when each player last spoke, and the words that no line may hold.
struct ChatState {
    explicit ChatState(World& world) {
        std::ifstream file(world.tables.resources / kWordFile);
        for (std::string word; std::getline(file, word);) {
            if (!word.empty() && word.back() == '\r') word.pop_back();
            // An empty word must stay out: find() locates it in every text, so each line would be
            // refused.
            if (!word.empty()) forbidden.push_back(word);
        }
    }

    std::vector<std::string> forbidden;
    // Keyed by uid and measured in uptime, not by the calendar. Only accepted lines are entered.
    std::map<int, std::chrono::milliseconds> lastLine;
};

// A plain search by bytes: case counts, and a word also matches inside a longer one, so "cat"
// would refuse "concatenate".
bool holdsForbiddenWord(const ChatState& state, std::string_view text) {
    return std::ranges::any_of(state.forbidden,
                               [&](const std::string& word) { return text.find(word) != std::string_view::npos; });
}

// Naming oneself is refused with the same status as naming someone offline. The friends list is
// not consulted.
int onlineAddressee(const World& world, const Message& message) {
    const int fid = json::getInt(message.body, "fid");
    require(fid != message.uid && world.chat.isOnline(fid), status::kFriendOffline);
    return fid;
}

Json::Value playerRow(const World& world, const Player& player, bool withName) {
    Json::Value row = json::object({{"fid", player.uid},
                                    {"l", player.level},
                                    {"w", shownItem(world, player, ItemType::kWeapon)},
                                    {"xp", statisticsOf(world, player).power()}});
    if (withName) row["n"] = player.nickname;
    return row;
}

void sayToAll(World& world, const Message& message) {
    const int type = json::getInt(message.body, "t");
    // Checked before chatLine, so a wrong type does not start the sender's waiting time.
    require(type == kWorldLine || type == kLobbyLine, status::kMissingParameter);
    world.chat.sendToAll(message.code, chatLine(world, message, type));
}

void whisper(World& world, const Message& message) {
    // Comes first, so a whisper to someone offline is refused before chatLine notes the time, and
    // the sender may speak again at once.
    const int fid = onlineAddressee(world, message);
    Json::Value line = chatLine(world, message, kWhisperLine);
    line["fid"] = fid;
    world.chat.send(fid, message.code, line);
}

void useLoudspeaker(World& world, const Message& message) {
    Player& player = world.player(message.uid);
    const int bagId = json::getInt(message.body, "bagId");
    require(bagSlot(player, bagId).tid == ItemId::kLoudspeaker, status::kNoSuchItem);
    // Built before the item is taken: a text that chatLine refuses, or one sent too soon, leaves
    // the loudspeaker in the bag.
    Json::Value line = chatLine(world, message, kLoudspeakerLine);
    takeFromSlot(player, bagId, 1);
    world.chat.sendToAll(message.code, line);
}

/// The sender gets no acknowledgement: under this code it would pop up as an invitation.
void invite(World& world, const Message& message) {
    world.chat.send(onlineAddressee(world, message), message.code,
                    json::object({{"roomId", json::getInt(message.body, "roomId")},
                                  {"roomType", json::getInt(message.body, "roomType")},
                                  {"nickName", world.player(message.uid).nickname}}));
}

void listOnlineFriends(World& world, const Message& message) {
    Json::Value rows(Json::arrayValue);
    // A copy, so the loop holds no reference into the player while findPlayer looks up others.
    const std::set<int> friends = world.player(message.uid).friends;
    for (const int fid : friends) {
        if (!world.chat.isOnline(fid)) continue;
        if (const Player* other = world.findPlayer(fid)) rows.append(playerRow(world, *other, false));
    }
    world.chat.send(message.uid, message.code, Reply::rows(rows));
}

void listOnlinePlayers(World& world, const Message& message) {
    Json::Value rows(Json::arrayValue);
    for (const int uid : world.chat.online()) {
        // Counts the rows written, not the uids seen, so neither the asker nor a player who is not
        // found uses up one of the 50 places.
        if (uid == message.uid || rows.size() >= kMostOnlinePlayers) continue;
        if (const Player* other = world.findPlayer(uid)) rows.append(playerRow(world, *other, true));
    }
    world.chat.send(message.uid, message.code, Reply::rows(rows));
}

/// The players who have this one among their friends.
void listFans(World& world, const Message& message) {
    Json::Value rows(Json::arrayValue);
    // A friendship is stored only with the player who added it, so finding fans means going
    // through every stored uid, online or not. The cost grows with the number of players.
    for (const int uid : world.store.uids()) {
        if (uid == message.uid) continue;
        const Player* other = world.findPlayer(uid);
        if (other && other->friends.contains(message.uid)) rows.append(playerRow(world, *other, true));
    }
    world.chat.send(message.uid, message.code, Reply::rows(rows));
}

void tellIfOnline(World& world, const Message& message) {
    const int fid = json::getInt(message.body, "fid");
    // Being offline is an answer here, not a refusal as in onlineAddressee. "uid" carries the
    // player asked about, not the sender.
    world.chat.send(message.uid, message.code, json::object({{"uid", fid}, {"q", world.chat.isOnline(fid) ? 1 : 0}}));
}

}  // namespace

// Success also starts the sender's waiting time, so a handler calls this once per message, after
// its own checks.
Json::Value chatLine(World& world, const Message& message, int type) {
    const std::string text = json::getString(message.body, "s");
    require(!text.empty() && text.size() <= kLongestLine && isPrintable(text), status::kMissingParameter);
    ChatState& state = world.state<ChatState>();
    require(!holdsForbiddenWord(state, text), status::kBadParameter6);
    const std::chrono::milliseconds now = world.clock.uptime();
    const auto last = state.lastLine.find(message.uid);
    // With a last line at 10000 ms, one at 13999 is refused and one at 14000 passes. A player
    // without an entry passes at once. The gap is shared by all line types, since the key is the
    // uid alone.
    require(last == state.lastLine.end() || now - last->second >= kShortestGap, status::kOther);

    const Player& sender = world.player(message.uid);
    Json::Value line = json::object(
        {{"uid", sender.uid}, {"n", sender.nickname}, {"s", text}, {"t", type}, {"v", activeVipLevel(world, sender)}});
    // Last, since a refusal above leaves the clock alone.
    state.lastLine[message.uid] = now;
    return line;
}

void installChat(World& world) {
    world.chat.on(message::kOnlineFriends, listOnlineFriends);
    world.chat.on(message::kOnlinePlayers, listOnlinePlayers);
    world.chat.on(message::kHallChat, sayToAll);
    world.chat.on(message::kWhisper, whisper);
    world.chat.on(message::kLoudspeaker, useLoudspeaker);
    world.chat.on(message::kBattleInvite, invite);
    world.chat.on(message::kIsOnline, tellIfOnline);
    world.chat.on(message::kFans, listFans);
    // Without this the map would keep an entry for each player who ever spoke and left.
    world.chat.onClose([](World& closing, int uid) { closing.state<ChatState>().lastLine.erase(uid); });
}

}  // namespace server
