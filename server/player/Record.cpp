/*
 * Turns a player into the JSON that the client reads, one block per method, each returning the
 * record so that calls chain. Replies during play use long keys and send only the bag slots and
 * upgrades that differ from the store's original, while login sends them whole in short keys. The
 * blocks share the player's news: property and lists leave out achievements that are still waiting
 * there, and news hands them over and empties it. Those two must therefore run before news.
 */
#include "server/player/Record.h"

#include <algorithm>

#include "protocol/Format.h"
#include "server/core/Text.h"
#include "server/core/World.h"

namespace server {
namespace {

Json::Value arrayOf(const std::vector<int>& numbers) {
    // Starting from an array value makes an empty list go out as [] and not as null.
    Json::Value array(Json::arrayValue);
    for (const int number : numbers) array.append(number);
    return array;
}

/// Whether the entry under `key` is new or differs.
template <class Map>
bool hasChanged(const Map& before, int key, const typename Map::mapped_type& value) {
    // The callers walk the player's present entries, so one that was erased during the transaction
    // is not reported.
    const auto* old = lookup(before, key);
    return !old || *old != value;
}

// The date is packed in decimal digits: 20240307 splits into 2024, 3 and 7 and is sent as
// "2024-03-07".
Json::Value mailEntry(int id, const Mail& mail) {
    return json::object(
        {{"id", id},
         {"title", withUnderscores(mail.title)},
         {"content", withUnderscores(mail.content)},
         {"d", formatText("%d-%02d-%02d", mail.sentOn / 10000, mail.sentOn / 100 % 100, mail.sentOn % 100)},
         {"tid1", mail.tid},
         {"num1", mail.num}});
}

}  // namespace

// Takes the undelivered achievements back out of the totals. With 12 achievements worth 80 points,
// one of them worth 10 and still in the news, it writes 11 and 70. Called after news, it would
// write 12 and 80, and the client would add the same achievement again.
Record& Record::property() {
    int exp = player_.exp;
    int points = player_.achievementPoints;
    int count = static_cast<int>(player_.achievements.size());
    for (const int id : player_.news.achievements) {
        // The count drops even for an achievement without a table row; only its points and
        // experience are then unknown and stay in.
        --count;
        const DBAchievement* row = lookup(world_.tables.achievements, id);
        if (!row) continue;
        points -= row->achieve_point;
        // With a level-up the news sets the experience outright.
        if (!player_.news.levelUp) exp -= row->achieve_exp;
    }
    set("userPropertyEx", json::object({{"v19", count}, {"v20", points}}));
    // The VIP level goes out as stored, together with its end, even when that time has passed;
    // activeVipLevel is not applied here.
    return set("userProperty", json::object({{"nickName", player_.nickname},
                                             {"sex", player_.sex},
                                             {"level", player_.level},
                                             {"exp", exp},
                                             {"money1", player_.coins},
                                             {"money2", player_.diamonds},
                                             {"achievePoint", points},
                                             {"achieveNum", count},
                                             {"vLevel", player_.vipLevel},
                                             {"vExp", player_.vipExp},
                                             {"vDate", player_.vipUntil},
                                             {"missionNum", player_.missionsClaimed}}));
}

// Unlike shownItem, this makes no check for expiry, so a piece that has run out is still listed as
// worn.
Record& Record::equipment() {
    return set("userEquipment", json::object({{"uid", player_.uid},
                                              {"eHair", player_.wearing(ItemType::kHair)},
                                              {"eWeapon", player_.wearing(ItemType::kWeapon)},
                                              {"eCoat", player_.wearing(ItemType::kCoat)},
                                              {"eFace", player_.wearing(ItemType::kFace)},
                                              {"eShoe", player_.wearing(ItemType::kShoe)},
                                              {"eOther1", player_.wearing(ItemType::kOther1)},
                                              {"eOther2", player_.wearing(ItemType::kOther2)},
                                              {"eOther3", player_.wearing(ItemType::kOther3)}}));
}

Record& Record::buffs() {
    for (const UserBuffUtils::Buff& buff : UserBuffUtils::kBuffs) {
        const std::int64_t* end = lookup(player_.buffs, buff.tid);
        // Every known buff gets a member, with "0" for one the player has not started. An end that
        // has passed is sent unchanged, and the numbers travel as strings.
        data_["userBuff"][buff.key] = std::to_string(end ? *end : 0);
    }
    return *this;
}

// These values live for different spans: turnDay clears those under player_.daily with each new
// day, the VIP gift with a new week and the season streak with a new month. Flags are sent as 0 or
// 1.
Record& Record::daily() {
    return set("userDaily", json::object({{"vim", player_.vitality},
                                          {"scores", player_.militaryScore},
                                          {"loginGift", int{player_.daily.loginGiftTaken}},
                                          {"vipGift", int{player_.vipGiftTaken}},
                                          {"firstGift", static_cast<int>(player_.firstGift)},
                                          {"lianshengWinSeason", player_.seasonStreak},
                                          {"lianshengHigh", player_.bestStreak},
                                          {"v4", player_.daily.freeDrawsUsed},
                                          {"jifenGift", int{player_.daily.rankGiftTaken}},
                                          {"junLevel", player_.badgeColour},
                                          {"vimBuy", player_.daily.vitalityRefills}}));
}

Record& Record::missions() {
    for (const auto& [id, mission] : player_.missions) {
        // The client forgets a claimed task, unless it returns tomorrow.
        const DBMission* row = lookup(world_.tables.missions, id);
        if (!row || (mission.state == Mission::State::kClaimed && row->type != kDailyMissionType)) continue;
        // The array comes into being with its first entry, so a player without anything to list
        // gets no "userMission" member at all. The other appended lists behave the same way.
        data_["userMission"].append(json::object({{"m", id}, {"s", static_cast<int>(mission.state)}}));
    }
    return *this;
}

Record& Record::places() {
    for (const auto& [list, place] : player_.places)
        data_["userRank"].append(json::object({{"r", list}, {"o", place}}));
    return *this;
}

Record& Record::account() {
    return set("uName", player_.accountName).set("email", player_.email).set("loginDay", player_.consecutiveDays);
}

// Compares with the state at the start of the transaction, so the player must have been loaded or
// added in it; original throws otherwise. For a newly added player everything counts as new.
Record& Record::items(int exceptBagId) {
    const Player& before = world_.store.original(player_.uid);
    for (const auto& [bagId, stack] : player_.bag) {
        // Pass exceptBagId for a slot that is written separately or that the client books itself.
        // Appending does not look for duplicates, so a slot written twice would appear twice.
        if (bagId != exceptBagId && hasChanged(before.bag, bagId, stack)) slot(bagId);
    }
    for (const auto& [tid, state] : player_.upgrades) {
        if (hasChanged(before.upgrades, tid, state)) upgrade(tid);
    }
    return *this;
}

// The slot must exist, as at throws for an unknown id. The bag's type is not stored with the stack
// but derived from the id, since each bag owns a block of kIdsPerBag consecutive ids.
Record& Record::slot(int bagId) {
    const BagSlot& stack = player_.bag.at(bagId);
    const bool brief = keys_ == Keys::kShort;
    data_["userBag"].append(json::object({{brief ? "b" : "bagId", bagId},
                                          {brief ? "n" : "num", stack.num},
                                          {brief ? "t" : "tid", stack.tid},
                                          {brief ? "p" : "typeId", bagId / Bag::kIdsPerBag}}));
    return *this;
}

Record& Record::upgrade(int tid) {
    const Upgrade& state = player_.upgrades.at(tid);
    // The key mode changes just the member names, not the values or their order. It has to be set
    // before the first entry is appended.
    const bool brief = keys_ == Keys::kShort;
    data_["userUpgrade"].append(json::object({{brief ? "t" : "tid", tid},
                                              {brief ? "l" : "level", state.level},
                                              {brief ? "e" : "exp", state.exp},
                                              {brief ? "a" : "solt1", state.sockets[0]},
                                              {brief ? "b" : "solt2", state.sockets[1]},
                                              {brief ? "c" : "solt3", state.sockets[2]},
                                              {brief ? "d" : "timeLimit", state.timeLimit}}));
    return *this;
}

Record& Record::news(bool always) {
    // Moves the news out of the player and leaves an empty one behind, so a second call in the
    // same reply finds nothing to deliver.
    const News news = std::exchange(player_.news, {});
    const bool any =
        news.levelUp || !news.newMissions.empty() || !news.completedMissions.empty() || !news.achievements.empty();
    if (!any && !always) return *this;
    // A level of 0 tells that no level was gained, while the experience is the present total in
    // either case.
    return set("am", json::object({{"nm", arrayOf(news.newMissions)},
                                   {"m", arrayOf(news.completedMissions)},
                                   {"a", arrayOf(news.achievements)},
                                   {"l", news.levelUp ? player_.level : 0},
                                   {"e", player_.exp}}));
}

Record& Record::set(std::string_view key, Json::Value value) {
    // Replaces a member that is already there, unlike the list blocks, which append.
    data_[std::string(key)] = std::move(value);
    return *this;
}

/// The lists that only a login carries whole.
Record& Record::lists() {
    for (const auto& [bagId, stack] : player_.bag) slot(bagId);
    for (const auto& [tid, state] : player_.upgrades) upgrade(tid);
    for (const int id : player_.achievements) {
        // Achievements in the news are held back here because the news block that follows in login
        // brings them.
        if (std::ranges::count(player_.news.achievements, id) == 0) data_["userAchievement"].append(id);
    }
    for (const auto& [stage, stars] : player_.stars)
        data_["userFuben"].append(json::object({{"f", stage}, {"s", stars}}));
    for (const int id : player_.claimedActivities) data_["userActivity"].append(id);
    for (const auto& [id, mail] : player_.mail) data_["userEmail"].append(mailEntry(id, mail));
    return *this;
}

Json::Value Record::login(World& world, Player& player, std::string_view sessionKey) {
    // "userMission" tells all, and the login parser would reopen a task that is both new and complete.
    player.news.newMissions.clear();
    // Achievements and a level-up are left in place, to be delivered by the news call at the end.
    player.news.completedMissions.clear();

    Record record(world, player);
    record.keys_ = Keys::kShort;
    for (const int uid : player.friends) {
        // A friend whose uid is no longer found is skipped. The others are read straight from the
        // store, without bringing them up to date, and as they are not changed here this adds
        // nothing to write on commit.
        if (const Player* other = world.store.find(uid)) {
            record.data_["userFriend"].append(json::object({{"fid", uid}, {"n", other->nickname}}));
        }
    }
    record.set("uid", player.uid).set("sk", std::string(sessionKey));
    record.set("today", std::to_string(calendar::secondStamp(world.now())));
    return record.account().property().equipment().buffs().daily().missions().places().lists().news().data();
}

}  // namespace server
