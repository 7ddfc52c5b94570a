#pragma once

/// What a combatant asks of the display over its battle: the online battle's controls and panels, or the
/// tutorial's. The combatants reach it as the scene's child with tag 101 and never know which one it is.
class BattleDisplay {
public:
    virtual ~BattleDisplay() = default;

    virtual void updateVitBar(int vitality) = 0;
    virtual void updatePow(int energy) = 0;
    /// The combatant's panel bar shows life of limit.
    virtual void updateBloodBar(int uid, int life, int limit) = 0;
    /// A combatant of that side died: one of its hearts goes.
    virtual void updateLifeBar(bool /*ally*/) {}
    virtual void addNirvanaEffect(int /*id*/, int /*uid*/) {}
    virtual void removeNirvanaEffect(int /*id*/, int /*uid*/) {}
    virtual void removeAllNirvanaEffect(int /*uid*/) {}
    virtual void showNirvanaEffectTips(int /*id*/, int /*uid*/) {}
};
