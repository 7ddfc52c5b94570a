/*
 * Records finished tasks and reached achievements in the player's data, and drives the banner that
 * announces an achievement. Recording and showing are separate: completeAchievement draws nothing,
 * and initTipsValue changes no player data, so a caller that wants both calls both. The banner's
 * removal is booked as soon as it is filled in; a touch can only bring that moment forward, using
 * the time that tick has summed.
 */
#include "common/Achievements.h"

#include "common/GameMusic.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "protocol/Json.h"

namespace {

constexpr int kToastPriority = -227;
constexpr int kCountIndex = 19;
constexpr int kPointsIndex = 20;
constexpr int kHpStep = 5;
constexpr int kAchievementSound = Sound::kUpgradeAgain;
constexpr float kSlideSeconds = 0.5f;
constexpr float kRestSeconds = 2;
// Must exceed the full slide, 0.5 + 2 + 0.5 = 3 s, or the banner would vanish while still moving.
constexpr float kLifeSeconds = 3.3f;
// Longer than the 0.5 s slide, so an early exit also finishes its movement before removal.
constexpr float kEarlyRemoval = 0.8f;
constexpr float kStartBelowTop = 50;
constexpr engine::Color kNameColour{74, 31, 4};

}  // namespace

void Missions::completeMission(const Json::Value& message) {
    // Uses find rather than the index operator, which would insert an entry for a task the player
    // does not hold.
    const auto held = user->missionMap.find(json::getInt(message, "missionId"));
    if (held != user->missionMap.end()) held->second.state = UserMission::kComplete;
}

void Achievements::completeAchievement(int achieveId) {
    // A held achievement counts once: its points feed the hit points.
    if (user->achievementMap.contains(achieveId)) return;
    // Stored before the table lookup: an id without a row is still held afterwards, but brings no
    // points, experience or hit points.
    user->achievementMap[achieveId] = UserAchievement{achieveId};
    const DBAchievement* row = WorldData::getWorld_achievement(achieveId);
    if (!row) return;
    // The count and the points are each kept twice, in these indexed values and in userProperty,
    // so a change to one must be made to the other.
    user->setV(kCountIndex, user->getV(kCountIndex) + 1);
    user->setV(kPointsIndex, user->getV(kPointsIndex) + row->achieve_point);
    user->userProperty.achievePoint += row->achieve_point;
    user->userProperty.achieveNum += 1;
    user->setExp(user->getExp() + row->achieve_exp);
    // A flat 5 per achievement, whatever its achieve_point.
    user->setHp(user->getHp() + kHpStep);
}

// An id without a row still gives a banner, with empty texts and no badge.
void AchieFinishTips::initTipsValue(int achieveId) {
    const DBAchievement* row = WorldData::getWorld_achievement(achieveId);
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("achieFinish.png")))
        back->setPosition(centre - engine::Vec2{0, 120});
    engine::Label* const name = addChild(engine::Label::create(row ? row->achieve_name : std::string(), 30), 1);
    name->setColor(kNameColour);
    name->setPosition(centre - engine::Vec2{0, 107});
    engine::Label* const text =
        addChild(engine::Label::create(row ? row->achieve_complete : std::string(), 22, {402, 68},
                                       engine::HAlign::Center, engine::VAlign::Center),
                 1);
    text->setColor(engine::kBlack);
    text->setPosition(centre - engine::Vec2{10, 156});
    if (row) {
        if (engine::Sprite* const badge =
                addChild(engine::Sprite::create(formatText("av%d.png", row->achieve_type)), 1))
            badge->setPosition(centre - engine::Vec2{258, 138});
    }
    startMusic(kAchievementSound);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    start_ = {visible.x, visible.y + visible.height - kStartBelowTop};
    setPosition(start_);
    runAction(engine::act::sequence(engine::act::moveTo(kSlideSeconds, {visible.x, visible.y}),
                                    engine::act::delay(kRestSeconds), engine::act::moveTo(kSlideSeconds, start_)));
    scheduleOnce("AchieFinishTips::remove", kLifeSeconds, [this] { removeFromParent(); });
    schedule(&AchieFinishTips::tick, 0);
}

// Sums the time shown, which leave needs to work out how much of the 3.3 s remains.
void AchieFinishTips::tick(float seconds) {
    shownFor_ += seconds;
}

void AchieFinishTips::onEnter() {
    engine::Layer::onEnter();
    claimTouches(kToastPriority, false);
}

bool AchieFinishTips::onTouchBegan(const engine::Touch&) {
    leave();
    return false;
}

// Runs once: further touches must not restart the slide or push the removal back. Touched after 1
// s, 2.3 s remain, more than 0.8, so the banner goes at 1.8 s. Touched after 2.8 s, only 0.5 s
// remain and the removal already booked stands.
void AchieFinishTips::leave() {
    if (leaving_) return;
    leaving_ = true;
    stopAllActions();
    runAction(engine::act::moveTo(kSlideSeconds, start_));
    // The earlier of the two removals holds: the banner never outlives its 3.3 s.
    if (kLifeSeconds - shownFor_ > kEarlyRemoval)
        scheduleOnce("AchieFinishTips::remove", kEarlyRemoval, [this] { removeFromParent(); });
}
