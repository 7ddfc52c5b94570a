#pragma once

#include <vector>

#include "battle/rules/Trajectory.h"
#include "engine/Sprite.h"

class DestroyMap;

/// Where a shell's path ends in a blast: particles, the crater in the live terrain, the hurt or pushed combatants,
/// the shell's status effect and the blast sound. Removes itself after 2 s.
class Explosion : public engine::Sprite {
public:
    static Explosion* create() { return engine::make<Explosion>(); }

    /// Adds itself to the terrain layer. The damage is the server's: it comes back as message 2002.
    void initExplosion(DestroyMap& map, int kind, int x, int y, int uid, int pid,
                       const std::vector<CombatantState>& combatants, int round, bool dig);
    void romoveExplosion();

private:
    int uid_ = 0;
    int round_ = 0;
};
