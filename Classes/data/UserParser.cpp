/*
 * Copies the JSON of a server reply into the shared player record `user`, and keeps the stored
 * list of logins in order. Both kinds of reply pass through `readRecord`, each with its own table
 * of list keys, and then have their "am" block of news applied. That order matters: the lists must
 * be in the record before the news is compared with them, and a level-up comes last because it
 * overwrites the experience that achievements have just added. A login reply also brings stages,
 * friends, activities and mail. Rows go into maps, so a repeated key replaces the earlier row.
 */
#include "data/UserParser.h"

#include <algorithm>

#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "protocol/Calendar.h"
#include "protocol/Json.h"
#include "protocol/Numbers.h"
#include "socket/Channel.h"

namespace {

constexpr int kExtraValueCount = 20;
constexpr int kFirstStage = 1;
constexpr int kHpNotedPerAchievement = 5;

/// The keys of the two lists that a login reply abbreviates.
struct ListKeys {
    const char *tid, *level, *exp, *solt1, *solt2, *solt3, *timeLimit, *bagId, *num, *typeId;
};
// The values must stand in the order of the fields of `ListKeys`: all are plain texts, so a
// swapped pair would still compile and fill the wrong field.
constexpr ListKeys kLongKeys{"tid", "level", "exp", "solt1", "solt2", "solt3", "timeLimit", "bagId", "num", "typeId"};
// "b" serves twice without a clash: it means `solt2` in a "userUpgrade" row and `bagId` in a
// "userBag" row, and each list is read with its own fields.
constexpr ListKeys kShortKeys{"t", "l", "e", "a", "b", "c", "d", "b", "n", "p"};

/// Stores the numbers of a block, when the reply has it.
void readNumbers(const Json::Value& block, std::initializer_list<std::pair<const char*, int&>> fields) {
    // This return is what keeps an absent block from wiping its fields. A block that is present
    // sets them all: a "userDaily" with nothing but "vim" 3 stores 3 there and 0 in the ten other
    // fields.
    if (block.isNull()) return;
    for (const auto& [key, field] : fields) field = json::getInt(block, key);
}

// These keys lie at the top level of the reply, not in a block, so each read passes the present
// value as its fallback and a missing key changes nothing.
void readAccount(const Json::Value& data) {
    user->sk = json::getString(data, "sk", user->sk);
    // The day moves on only when the stamp can be parsed; otherwise the record keeps the day it
    // had.
    if (const std::string today = json::getString(data, "today"); calendar::fromStamp(today)) user->today = today;
    UserAccount& account = user->userAccount;
    account.uName = json::getString(data, "uName", account.uName);
    account.email = json::getString(data, "email", account.email);
    account.loginDay = json::getInt(data, "loginDay", account.loginDay);
    account.area = areaRegin;
}

void readEquipment(const Json::Value& block) {
    readNumbers(block, {{"eHair", user->hair},
                        {"eWeapon", user->weapon},
                        {"eCoat", user->coat},
                        {"eFace", user->face},
                        {"eShoe", user->shoe},
                        {"eOther1", user->other1},
                        {"eOther2", user->other2},
                        {"eOther3", user->other3}});
}

// The pairs of buff and key come from `kBuffs`, so a buff added there is read here too. Times
// arrive as text and are parsed to 64 bits, as they may exceed an int.
void readBuffs(const Json::Value& block) {
    if (block.isNull()) return;
    for (const auto& [tid, key] : UserBuffUtils::kBuffs)
        user->setBuffTime(tid, leadingInt64(json::getString(block, key)));
}

void readProperty(const Json::Value& block) {
    if (block.isNull()) return;
    UserProperty& property = user->userProperty;
    // Read without a fallback, unlike `uName` in `readAccount`: a block that lacks the name clears
    // it.
    property.nickName = json::getString(block, "nickName");
    readNumbers(block, {{"sex", property.sex},
                        {"level", property.level},
                        {"exp", property.exp},
                        {"money1", property.money1},
                        {"money2", property.money2},
                        {"groupId", property.groupId},
                        {"ticket", property.ticket},
                        {"groupGood", property.groupGood},
                        {"achievePoint", property.achievePoint},
                        {"achieveNum", property.achieveNum},
                        {"vLevel", property.vLevel},
                        {"vExp", property.vExp},
                        {"vDate", property.vDate},
                        {"missionNum", property.missionNum}});
}

void readExtraValues(const Json::Value& block) {
    if (block.isNull()) return;
    for (int index = 1; index <= kExtraValueCount; ++index) {
        user->setV(index, json::getInt(block, "v" + std::to_string(index)));
    }
}

void readDaily(const Json::Value& block) {
    readNumbers(block, {{"vim", user->vim},
                        {"scores", user->scores},
                        {"loginGift", user->loginGift},
                        {"vipGift", user->vipGift},
                        {"firstGift", user->firstGift},
                        {"lianshengWinSeason", user->lianshengWinSeason},
                        {"lianshengHigh", user->lianshengHigh},
                        {"v4", user->v4},
                        {"jifenGift", user->jifenGift},
                        {"junLevel", user->junLevel},
                        {"vimBuy", user->vimBuy}});
}

/// The elements of a list that are objects.
std::vector<std::reference_wrapper<const Json::Value>> objectsOf(const Json::Value& owner, std::string_view key) {
    // The result refers into the reply instead of copying rows, so the reply must outlive it.
    // Elements of another type are skipped, which lets the callers read keys without checking each
    // row.
    std::vector<std::reference_wrapper<const Json::Value>> objects;
    for (const Json::Value& element : json::getArray(owner, key)) {
        if (element.isObject()) objects.emplace_back(element);
    }
    return objects;
}

/// The elements of a list that are whole numbers.
std::vector<int> idsOf(const Json::Value& owner, std::string_view key) {
    std::vector<int> ids;
    for (const Json::Value& element : json::getArray(owner, key)) {
        // Of the list ["12", 12, 3.5] only the 12 in the middle is kept.
        if (element.isInt()) ids.push_back(element.asInt());
    }
    return ids;
}

void readItems(const Json::Value& data, const ListKeys& keys) {
    for (const Json::Value& row : objectsOf(data, "userUpgrade")) {
        UserUpgrade item;
        readNumbers(row, {{keys.tid, item.tid},
                          {keys.level, item.level},
                          {keys.exp, item.exp},
                          {keys.solt1, item.solt1},
                          {keys.solt2, item.solt2},
                          {keys.solt3, item.solt3},
                          {keys.timeLimit, item.timeLimit}});
        // The whole entry is replaced, not merged: a row with just a tid and a level sets the
        // experience, the sockets and the time limit back to 0.
        user->upgradeMap[item.tid] = item;
    }
    for (const Json::Value& row : objectsOf(data, "userBag")) {
        UserBag slot;
        readNumbers(row,
                    {{keys.typeId, slot.typeId}, {keys.bagId, slot.bagId}, {keys.tid, slot.tid}, {keys.num, slot.num}});
        // Keyed by slot, so a row with `num` 0 stays in the map as an entry.
        user->bagMap[slot.bagId] = slot;
    }
}

// Replaces whatever state the task had. A task that the world data does not know is kept as well,
// but counts as not daily.
void storeMission(int id, int state) {
    const DBMission* mission = WorldData::getWorld_mission(id);
    user->missionMap[id] = {id, state, mission && mission->type == kDailyMissionType};
}

/// Everything that both kinds of reply carry, the news aside.
void readRecord(const Json::Value& data, const ListKeys& keys) {
    readAccount(data);
    readEquipment(json::getObject(data, "userEquipment"));
    readBuffs(json::getObject(data, "userBuff"));
    readProperty(json::getObject(data, "userProperty"));
    readExtraValues(json::getObject(data, "userPropertyEx"));
    readDaily(json::getObject(data, "userDaily"));
    readItems(data, keys);
    for (const Json::Value& row : objectsOf(data, "userRank")) {
        user->rankMap[json::getInt(row, "r")] = json::getInt(row, "o");
    }
    for (const Json::Value& row : objectsOf(data, "userMission")) {
        const int state = json::getInt(row, "s");
        // A rewarded row is passed over, not erased: an entry already held under that id keeps its
        // old state.
        if (state != UserMission::kRewarded) storeMission(json::getInt(row, "m"), state);
    }
    // Achievements listed here were reached earlier and bring no reward. They must be entered
    // before `reachAchievements` runs, or one that the news names too would be rewarded again.
    for (const int id : idsOf(data, "userAchievement")) user->achievementMap[id] = {id};
}

void addNewMissions(const Json::Value& news) {
    for (const int id : idsOf(news, "nm")) storeMission(id, UserMission::kNew);
}

void completeMissions(const Json::Value& news) {
    for (const int id : idsOf(news, "m")) {
        // Marks tasks that the record already holds; an id it lacks is dropped.
        if (UserMission* mission = lookUp(user->missionMap, id)) mission->state = UserMission::kComplete;
    }
}

void reachAchievements(const Json::Value& news) {
    for (const int id : idsOf(news, "a")) {
        // The insertion doubles as the test: it fails for an achievement already held, so each one
        // is rewarded once even if the news repeats it.
        if (!user->achievementMap.try_emplace(id, UserAchievement{id}).second) continue;
        const DBAchievement* achievement = WorldData::getWorld_achievement(id);
        // Without world data the achievement stays in the map but brings no points and is not
        // announced.
        if (!achievement) continue;
        user->setExp(user->getExp() + achievement->achieve_exp);
        user->userProperty.achievePoint += achievement->achieve_point;
        ++user->userProperty.achieveNum;
        user->setHp(user->getHp() + kHpNotedPerAchievement);
        user->newAchievementList.push_back(id);
    }
}

void readLevelUp(const Json::Value& news) {
    if (news.isNull()) return;
    // Stored even when it is 0, which clears the level noted from an earlier reply; news without
    // any block leaves that note alone.
    user->amLevel = json::getInt(news, "l");
    if (user->amLevel <= 0) return;
    user->setLevel(user->amLevel);
    // Sets the experience instead of adding to it: with 100 held, 50 from an achievement and an
    // "e" of 20, the record ends at 20.
    user->setExp(json::getInt(news, "e"));
}

void readStages(const Json::Value& data) {
    for (const Json::Value& row : objectsOf(data, "userFuben")) {
        const UserFuBen stage{json::getInt(row, "f"), json::getInt(row, "s")};
        user->fubenMap[stage.f] = stage;
    }
    // Looks at the map, not at the reply, so that the record has at least the first stage, with no
    // stars.
    if (user->fubenMap.empty()) user->fubenMap[kFirstStage] = {kFirstStage, 0};
}

void readFriends(const Json::Value& data) {
    for (const Json::Value& row : objectsOf(data, "userFriend")) {
        const int fid = json::getInt(row, "fid");
        // The row replaces the entry, so the fields not given here, such as `online` and `l`, fall
        // back to their defaults.
        user->friendMap[fid] = {.fid = fid, .name = json::getString(row, "n")};
    }
}

// The owner is taken from the record, so `user->uid` must be set before mail is read. The state is
// new whatever the row says.
UserEmail readMail(const Json::Value& row) {
    UserEmail mail{.id = json::getInt(row, "id"),
                   .owner = user->uid,
                   .title = StringUtils::underscoresToBlanks(json::getString(row, "title")),
                   .content = StringUtils::underscoresToBlanks(json::getString(row, "content")),
                   .date = json::getString(row, "d"),
                   .state = UserEmail::kNew};
    for (std::size_t index = 0; index < mail.attachments.size(); ++index) {
        // Keys count from 1 while the array counts from 0: index 0 reads "tid1" and "num1", index
        // 3 reads "tid4" and "num4".
        const std::string number = std::to_string(index + 1);
        mail.attachments[index] = {json::getInt(row, "tid" + number), json::getInt(row, "num" + number)};
    }
    return mail;
}

}  // namespace

void saveReduceUserInfo(const Json::Value& data) {
    readStages(data);
    readFriends(data);
    readRecord(data, kShortKeys);

    // At login a task named in both lists ends as new; in every other reply it ends as complete.
    const Json::Value& news = json::getObject(data, "am");
    completeMissions(news);
    addNewMissions(news);
    reachAchievements(news);
    readLevelUp(news);

    for (const int id : idsOf(data, "userActivity")) user->activityMap[id] = 1;
    int position = 0;
    // Mail is keyed by its place in the reply, not by its id: mails 50 and 48 land at 0 and 1.
    for (const Json::Value& row : objectsOf(data, "userEmail")) user->emailMap[position++] = readMail(row);
}

void saveUserInfo(const Json::Value& data) {
    readRecord(data, kLongKeys);

    const Json::Value& news = json::getObject(data, "am");
    // New tasks go in first so that `completeMissions` can find a task that this same reply
    // introduces.
    addNewMissions(news);
    completeMissions(news);
    reachAchievements(news);
    readLevelUp(news);
}

void saveNewAccountInfo(DBUcc ucc) {
    SQLite3DB* database = SQLite3DB::getSQLite3DB();
    std::vector<DBUcc> logins = database->getUccList(currentServerId(), channel_id);
    const auto earlier = std::ranges::find(logins, ucc.uid, &DBUcc::uid);
    // Only the logins ahead of the earlier entry move back by one, since its removal closes the
    // gap. With A, B, C, D and a new login of C, A and B move, D keeps its rank and C goes to the
    // front. A first login finds no earlier entry, so the whole list moves.
    std::for_each(logins.begin(), earlier, [](DBUcc& login) { ++login.sort; });
    if (earlier != logins.end()) logins.erase(earlier);
    ucc.sort = DBUcc::kMostRecent;
    logins.insert(logins.begin(), std::move(ucc));
    database->saveUcc(logins, currentServerId(), channel_id);
}
