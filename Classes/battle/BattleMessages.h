#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "protocol/Json.h"

/// Reading what the battle server sends, apart from what the scene then does with it.
namespace BattleMessages {

/// One damage row of message 2002.
struct HurtRow {
    int uid = 0;
    int hp = 0;
    /// Negative for healing.
    int hurt = 0;
    int cp = 0;
    int p = 0;
    int r = 0;
};

/// The shot of message 2012.
struct FireShot {
    int u = 0;
    int p = 0;
    float x = 0;
    float y = 0;
    int t = 0;
    int d = 0;
    float a = 0;
    float v = 0;
};

/// What "b" of message 2021 asks for.
struct SkillOrFace {
    enum class Kind { kSkill, kFace };
    Kind kind = Kind::kSkill;
    /// Skill 0 to 4, or emote 1 to 12.
    int id = 0;
};

/// The strongest shot anybody fires: players reach 30, computers 40.
inline constexpr float kHighestPower = 40;
inline constexpr int kFrozenPid = 997;
inline constexpr int kLastSkill = 4;
inline constexpr int kLastFace = 12;

/// A value as its JSON text read by atoi: 12.9 reads 12, a string reads 0.
int textInt(const Json::Value& value);
/// The same by strtod.
double textDouble(const Json::Value& value);

/// The rows to apply, in order: an element may be the row or a one-element list holding it; one that does not
/// parse, that has "p" 997, or that names nobody in the battle is left out.
std::vector<HurtRow> readHurtRows(const Json::Value& rows, const std::function<bool(int uid)>& isCombatant);

/// Nothing when a number is not finite; the power is kept within what a shot can have.
std::optional<FireShot> readFire(const Json::Value& data);

/// Only the skills and the twelve emotes; anything else names no picture and is ignored.
std::optional<SkillOrFace> readSkillOrFace(const std::string& b);

/// The sender's own client and, for computers, the host's already played the action.
bool isEcho(int uid, int ownUid, bool ownIsHost);

}  // namespace BattleMessages
