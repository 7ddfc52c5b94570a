/*
 * Turns the battle server's JSON into plain structs and leaves out what the battle cannot use,
 * without touching any battle state. Hurt rows and shot numbers are read through their JSON text,
 * so odd types become numbers instead of errors. The scene calls these readers, and the echo test,
 * before it changes a combatant.
 */
#include "battle/BattleMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace BattleMessages {

int textInt(const Json::Value& value) {
    return std::atoi(json::write(value).c_str());
}

double textDouble(const Json::Value& value) {
    return std::strtod(json::write(value).c_str(), nullptr);
}

std::vector<HurtRow> readHurtRows(const Json::Value& rows, const std::function<bool(int uid)>& isCombatant) {
    std::vector<HurtRow> read;
    if (!rows.isArray()) return read;
    for (const Json::Value& element : rows) {
        std::string text = json::write(element);
        // A row wrapped in a list is cut down to what lies between the first pair of brackets. A
        // bracket that does not close leaves an empty text, which yields no object and is skipped.
        if (const std::size_t open = text.find('['); open != std::string::npos) {
            const std::size_t close = text.find(']');
            text =
                close == std::string::npos || close <= open ? std::string() : text.substr(open + 1, close - open - 1);
        }
        const std::optional<Json::Value> row = json::parse(text);
        if (!row || !row->isObject()) continue;
        const HurtRow hurt{textInt((*row)["uid"]), textInt((*row)["hp"]), textInt((*row)["hurt"]),
                           textInt((*row)["cp"]),  textInt((*row)["p"]),  textInt((*row)["r"])};
        if (hurt.p == kFrozenPid || !isCombatant(hurt.uid)) continue;
        read.push_back(hurt);
    }
    return read;
}

std::optional<FireShot> readFire(const Json::Value& data) {
    const double x = textDouble(json::member(data, "x"));
    const double y = textDouble(json::member(data, "y"));
    const double a = textDouble(json::member(data, "a"));
    const double v = textDouble(json::member(data, "v"));
    for (const double number : {x, y, a, v}) {
        // Tested while still a double, since converting a value outside the range of float is
        // undefined.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    }
    // Only the power is limited: 55 becomes 40 and -3 becomes 0.
    return FireShot{json::getInt(data, "u"), json::getInt(data, "p"),
                    static_cast<float>(x),   static_cast<float>(y),
                    json::getInt(data, "t"), json::getInt(data, "d"),
                    static_cast<float>(a),   std::clamp(static_cast<float>(v), 0.0F, kHighestPower)};
}

std::optional<SkillOrFace> readSkillOrFace(const std::string& b) {
    const auto number = [](std::string_view digits) -> std::optional<int> {
        // One or two digits without a leading zero: 7 and 12 pass, 07 and 123 do not.
        if (digits.empty() || digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
        if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
        return std::atoi(std::string(digits).c_str());
    };
    if (b.starts_with('f')) {
        // `f12` is emote 12, while `f0` and `f13` give nothing; a bare `4` is a skill and `5` is
        // nothing.
        const std::optional<int> face = number(std::string_view(b).substr(1));
        if (face && *face >= 1 && *face <= kLastFace) return SkillOrFace{SkillOrFace::Kind::kFace, *face};
        return std::nullopt;
    }
    const std::optional<int> skill = number(b);
    if (skill && *skill <= kLastSkill) return SkillOrFace{SkillOrFace::Kind::kSkill, *skill};
    return std::nullopt;
}

// For a player with uid 7: 7 is an echo and 9 is not. Computer -3 is an echo only on the host,
// where it was played; on other clients the action still has to be shown.
bool isEcho(int uid, int ownUid, bool ownIsHost) {
    return (uid < 1 || uid == ownUid) && (ownIsHost || uid >= 0);
}

}  // namespace BattleMessages
