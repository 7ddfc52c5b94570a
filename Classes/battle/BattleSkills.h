#pragma once

#include <map>
#include <optional>
#include <string>

#include "battle/rules/StatusRules.h"
#include "battle/rules/Trajectory.h"
#include "engine/Node.h"

class BattleDisplay;
class BattleUserSprite;

/// The statuses and skills of one combatant: the timed statuses that shells, blasts and skills put on it, their
/// animations and icons, stealth, the position and life swaps, the blink and the skill bubble. It rides on the
/// combatant as a child, made on first use.
class BattleSkills : public engine::Node {
public:
    static BattleSkills& of(BattleUserSprite& combatant);
    explicit BattleSkills(BattleUserSprite& owner) : owner_(owner) {}

    void addNirvanaEffect(int id, int sourceUid);
    /// Stealth from a skill (-1), the only special effect.
    void addSpecialEffect(int id);
    void removeNirvanaEffect(int id);
    void removeAllNirvanaEffect();
    /// At the start of this combatant's own turn.
    void checkEffectBeforeRound();
    /// At every round start, before the new actor is named.
    void checkEffectAfterRound();
    /// What a hurt row does to the statuses: it thaws, spends a shield and one charge of brittleness. A freeze's own
    /// row, and a boss's miss on a combatant without a shield, change nothing; the server counts alike.
    void afterHurtRow(int hurt, int pid);

    bool isEffectExsit(int id) const { return effects_.contains(id); }
    bool isUserSilence() const { return isEffectExsit(Status::kSilence); }
    bool isUserTwine() const { return isEffectExsit(Status::kTwine); }
    bool isUserGiddy() const { return isEffectExsit(Status::kGiddy); }
    bool isUserStealth() const { return isEffectExsit(Status::kStealth); }
    /// At death: the bounty's coins.
    void checkUserIsExtraCash();
    const std::map<int, NirvanaEffect>& effects() const { return effects_; }

    void setUserHidden(bool markHidden);
    void setUserVisible();
    void setUserStealth();
    void setUserUnstealth();

    void saveSpaceTransfer(MapPoint point, float rotation);
    void startSpaceTransfer();
    void removeSpaceTransfer();
    bool isSpaceTransferPending() const { return swapTo_.has_value(); }
    void startLifeTransfer(float ratio);
    void stopLifeTransfer();

    void setUserBlink();
    bool getIsUseBlink() const { return blink_.has_value(); }
    /// Back to the saved point after the shot; false when none is saved.
    bool useBlink();

    /// A skill used by its owner: the bubble, unless an enemy in stealth used it; stealth and blink start.
    void useSkill(int skill);
    void showUseSkill(int skill);
    void removeUseSkill();

private:
    struct Place {
        MapPoint point;
        float rotation = 0;
    };

    BattleDisplay* display() const;
    bool isOwn() const;
    bool seenAsAlly() const;
    void addAnimation(int id, engine::Vec2 at);
    void removeAnimation(int id);
    /// Whatever ends a status: its animation, its icon and its entry.
    void endEffect(int id);
    void showIconAndTip(int id);
    void freeze();
    void thaw();
    void endStealth();
    /// A swap's flash on the terrain, which shows while the combatant itself is hidden.
    void flashOnTerrain(int id, MapPoint at);
    /// Smoke where it slips into stealth or out of it.
    void puffOnTerrain() const;

    BattleUserSprite& owner_;
    std::map<int, NirvanaEffect> effects_;
    std::map<int, engine::Node*> animations_;
    std::optional<Place> swapTo_;
    std::optional<Place> blink_;
    engine::Node* skillBubble_ = nullptr;
};
