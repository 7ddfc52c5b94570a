#pragma once

#include <map>
#include <string>

/// One participant of a battle, human or computer, as the start message describes it.
struct BattleUserEntity {
    BattleUserEntity() = default;
    BattleUserEntity(int uid, int sex, int xp, int vitality, int dp, int hp, int cp, int ap, int hair, int face,
                     int coat, int shoe, int weapon, int o, int o2, int o3, int vip, int flag, std::string nickName,
                     int level, int host, int sk1, int sk2, int sk3);
    /// Looks only.
    BattleUserEntity(int uid, int sex, int hair, int face, int coat, int shoe, int weapon, int o, int vip);

    void initMusicId();
    void changeToTid() {}

    static std::map<int, int> getBossFileIdMap();
    static std::map<int, int> getSkillPidMap();
    static std::map<int, int> getSkillMaxNumMap();

    int ap = 0;
    int coat = 0;
    int cp = 0;
    int currentLife = 0;
    int dp = 0;
    int energy = 0;
    int sex = 0;
    int face = 0;
    int hair = 0;
    int lifeLimit = 0;
    int vitality = 0;
    int xp = 0;
    int uid = 0;
    int weapon = 0;
    int shoe = 0;
    int vip = 0;
    int level = 0;
    std::string nickName;
    int flag = 0;
    /// 1 for any human, the uid itself for a computer.
    int aid = 0;
    int host = 0;
    int musicId = 0;
    int mask = 0;
    int wing = 0;
    int pet = 0;
    int sk1 = 0;
    int sk2 = 0;
    int sk3 = 0;
};
