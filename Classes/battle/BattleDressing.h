#pragma once

#include <string>
#include <vector>

#include "battle/BattleUserEntity.h"

/// One picture copied into the writable folder under the name the character animations load.
struct DressingCopy {
    std::string source;
    std::string target;
    bool dropCached = true;
};

/// The copies that dress a combatant, both sides. A worn item copies its own part; an empty slot copies the sex's
/// default, or the packaged blank of that name. Every copy drops the cached texture, blank wings too, so that a
/// combatant without wings never wears the last one's.
std::vector<DressingCopy> dressingCopies(const BattleUserEntity& record);
