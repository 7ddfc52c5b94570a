/*
 * Turns a `Player` into a JSON document and back, using one list of fields per record type for
 * both directions. `encode` and `decode` pick a branch at compile time by the kind of value and
 * call themselves for the elements of maps and lists and the members of records. For a record they
 * pass a callback to the matching `fields` overload, and the callback writes or reads one named
 * member. `encodePlayer` and `decodePlayer` add the step between JSON and text.
 */
#include "server/player/PlayerCodec.h"

#include <stdexcept>
#include <type_traits>

#include "protocol/Json.h"
#include "protocol/Numbers.h"
#include "server/player/Player.h"

namespace server {
namespace {

/// Matches `Record` with or without const, so that one list of fields serves both directions.
template <class Value, class Record>
concept Is = std::same_as<std::remove_const_t<Value>, Record>;

// The names below are in the stored documents: never change one.

void fields(Is<BagSlot> auto& slot, auto field) {
    // The callback gets the member by reference: `encode` reads it from a const record, `decode`
    // assigns to it.
    field("tid", slot.tid);
    field("num", slot.num);
}

void fields(Is<Upgrade> auto& upgrade, auto field) {
    field("level", upgrade.level);
    field("exp", upgrade.exp);
    // The sockets need a field each. As one field the array would match `List`, and `decode` could
    // not fill it, because `std::array` has no `insert`.
    field("socket1", upgrade.sockets[0]);
    field("socket2", upgrade.sockets[1]);
    field("socket3", upgrade.sockets[2]);
    field("timeLimit", upgrade.timeLimit);
}

void fields(Is<Mission> auto& mission, auto field) {
    // Enumerators are stored as their numbers, so these are as fixed as the names.
    field("state", mission.state);
    field("progress", mission.progress);
}

void fields(Is<Mail> auto& mail, auto field) {
    field("title", mail.title);
    field("content", mail.content);
    field("sentOn", mail.sentOn);
    field("tid", mail.tid);
    field("num", mail.num);
}

void fields(Is<Daily> auto& daily, auto field) {
    field("loginGiftTaken", daily.loginGiftTaken);
    field("rankGiftTaken", daily.rankGiftTaken);
    field("freeDrawsUsed", daily.freeDrawsUsed);
    field("vitalityRefills", daily.vitalityRefills);
}

void fields(Is<News> auto& news, auto field) {
    field("newMissions", news.newMissions);
    field("completedMissions", news.completedMissions);
    field("achievements", news.achievements);
    field("levelUp", news.levelUp);
}

// Reading goes by name, so the order here is free. A member without a line is not saved and comes
// back with its default.
void fields(Is<Player> auto& player, auto field) {
    field("uid", player.uid);
    field("nickname", player.nickname);
    field("accountName", player.accountName);
    field("passwordHash", player.passwordHash);
    field("email", player.email);
    field("sex", player.sex);
    field("channel", player.channel);
    field("tutorialDone", player.tutorialDone);
    field("guideDone", player.guideDone);

    field("level", player.level);
    field("exp", player.exp);
    field("coins", player.coins);
    field("diamonds", player.diamonds);
    field("vitality", player.vitality);
    field("vitalitySince", player.vitalitySince);

    field("vipLevel", player.vipLevel);
    field("vipExp", player.vipExp);
    field("vipUntil", player.vipUntil);
    field("vipGiftTaken", player.vipGiftTaken);
    field("firstGift", player.firstGift);

    field("worn", player.worn);
    field("bag", player.bag);
    field("upgrades", player.upgrades);
    field("buffs", player.buffs);

    field("dailyDay", player.dailyDay);
    field("lastVisitDay", player.lastVisitDay);
    field("consecutiveDays", player.consecutiveDays);
    field("daily", player.daily);

    field("militaryScore", player.militaryScore);
    field("badgeColour", player.badgeColour);
    field("seasonStreak", player.seasonStreak);
    field("bestStreak", player.bestStreak);
    field("winsInARow", player.winsInARow);
    field("lossesInARow", player.lossesInARow);
    field("streakPrizes", player.streakPrizes);
    field("lastStreakPrizeId", player.lastStreakPrizeId);
    field("places", player.places);
    // Stage 1 is open by default only when the document lacks this name. A stored map replaces the
    // default whole, even if it is empty.
    field("stars", player.stars);

    field("missions", player.missions);
    field("missionsClaimed", player.missionsClaimed);
    field("achievements", player.achievements);
    field("achievementPoints", player.achievementPoints);
    field("news", player.news);

    field("friends", player.friends);
    field("claimedActivities", player.claimedActivities);
    field("dealt", player.dealt);
    field("mail", player.mail);
    field("lastMailId", player.lastMailId);
}

// Strings belong here because they have a `value_type` too and would otherwise be taken for lists
// of characters.
template <class Value>
concept Scalar = std::is_arithmetic_v<Value> || std::same_as<Value, std::string>;
/// A map whose keys are numbers or enumerators.
template <class Value>
concept Map = requires {
    typename Value::mapped_type;
};
/// A vector or a set.
template <class Value>
concept List = requires {
    typename Value::value_type;
};

// The order of the branches matters: a map also matches `List`, so `Map` is tested before it.
// Whatever matches nothing is treated as a record and needs a `fields` overload.
template <class Value>
Json::Value encode(const Value& value) {
    if constexpr (Scalar<Value>) {
        return value;
    } else if constexpr (std::is_enum_v<Value>) {
        return static_cast<int>(value);
    } else if constexpr (Map<Value>) {
        Json::Value object = json::object();
        // JSON names are text, so the key 3 with the value 1200 becomes "3": 1200. `decode` turns
        // the names back into numbers, and the map sorts them again.
        for (const auto& [key, element] : value) object[std::to_string(static_cast<int>(key))] = encode(element);
        return object;
    } else if constexpr (List<Value>) {
        Json::Value array(Json::arrayValue);
        for (const auto& element : value) array.append(encode(element));
        return array;
    } else {
        Json::Value object = json::object();
        fields(value, [&](const char* name, const auto& member) { object[name] = encode(member); });
        return object;
    }
}

template <class Value>
Value decode(const Json::Value& stored) {
    Value value{};
    if constexpr (Scalar<Value>) {
        value = stored.as<Value>();
    } else if constexpr (std::is_enum_v<Value>) {
        value = static_cast<Value>(stored.asInt());
    } else if constexpr (Map<Value>) {
        for (const std::string& key : stored.getMemberNames()) {
            value[static_cast<typename Value::key_type>(leadingInt(key))] =
                decode<typename Value::mapped_type>(stored[key]);
        }
    } else if constexpr (List<Value>) {
        // Inserting at the end works for both kinds: it appends to a vector and is just a hint for
        // a set.
        for (const Json::Value& element : stored)
            value.insert(value.end(), decode<typename Value::value_type>(element));
    } else {
        // `Member` is deduced from the record, which tells `decode` the type to read. A name
        // absent from the document leaves the member's default in place; a name that no field asks
        // for is ignored, and the next `encodePlayer` does not write it.
        fields(value, [&]<class Member>(const char* name, Member& member) {
            if (stored.isMember(name)) member = decode<Member>(stored[name]);
        });
    }
    return value;
}

}  // namespace

std::string encodePlayer(const Player& player) {
    return json::write(encode(player));
}

// Text that is not JSON, or is JSON but no object, throws. An empty object passes and gives a
// player with all defaults.
Player decodePlayer(std::string_view document) {
    const std::optional<Json::Value> parsed = json::parse(document);
    if (!parsed || !parsed->isObject()) throw std::runtime_error("a stored player is damaged");
    return decode<Player>(*parsed);
}

}  // namespace server
