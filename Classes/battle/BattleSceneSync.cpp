// The position synchronisation before a round, and the handlers of statuses told at once and of a participant put
// out of the battle. The battle server asks for none of them, so nothing calls them; they stay ready should it do so.

#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "common/GameMusic.h"
#include "data/User.h"
#include "protocol/Json.h"

namespace {

constexpr float kSyncSeconds = 0.1F;
constexpr float kSyncPollSeconds = 0.1F;
constexpr float kMostSyncWait = 30;
constexpr int kThawSound = 24;

}  // namespace

void BattleScene::getSynchronizedInfo(const Json::Value& data) {
    const int uid = json::getInt(data, "uid");
    // A uid without a combatant has no place to go.
    if (!battleUserMap.contains(uid)) return;
    positions_[json::getInt(data, "r")].emplace_back(
        uid, MapPoint{json::getFloat(data, "x"), json::getFloat(data, "y")}, json::getInt(data, "a"));
}

void BattleScene::checkRoleIsDroping() {
    for (const auto& [uid, sprite] : battleUserMap) {
        if (sprite->isFalling()) return;
    }
    unschedule(&BattleScene::checkRoleIsDroping);
    const int round = currentRound_ + 1;
    BattleUserSprite* const me = own();
    const auto report = [round](const BattleUserSprite& who) {
        BattleSocket::sendRoleSynchronizedPostion(round, who.getAid(), who.position(), who.rotation());
    };
    if (me) report(*me);
    if (me && me->isHost()) {
        for (const auto& [uid, sprite] : battleUserMap) {
            if (uid < 0) report(*sprite);
        }
    }
    schedule(&BattleScene::synchronizedRolePostion, kSyncSeconds);
}

void BattleScene::synchronizedRolePostion() {
    positionWait_ += kSyncSeconds;
    const auto found = positions_.find(currentRound_ + 1);
    const int records = found == positions_.end() ? 0 : static_cast<int>(found->second.size());
    // After a host change the computers' positions come from nobody.
    const bool complete = (hostChanged_ && records >= participants_ - computers_) || records >= participants_;
    if (!complete && positionWait_ <= kMostSyncWait) return;
    unschedule(&BattleScene::synchronizedRolePostion);
    hostChanged_ = false;
    positionWait_ = 0;
    if (found != positions_.end()) {
        for (const SynchronizedRoleInfo& record : found->second) {
            if (record.getRoleUid() == (user ? user->uid : 0)) continue;
            if (BattleUserSprite* who = combatant(record.getRoleUid())) {
                who->setPosition({record.getPosition().x, record.getPosition().y});
                who->setRotation(static_cast<float>(record.getRotation()));
            }
        }
    }
    schedule(&BattleScene::checkHasNextRound, kSyncPollSeconds);
}

void BattleScene::getUserStatus(const Json::Value& rows) {
    for (const Json::Value& row : rows) {
        BattleUserSprite* const who = combatant(json::getInt(row, "u"));
        if (!who) continue;
        if (json::getInt(row, "b") > 0) {
            who->setFrozen(true);
        } else {
            who->setFrozen(false);
            startMusic(kThawSound, false);
            who->getStandbyRole();
        }
        // Hidden, an ally shows in its stealth look and an enemy not at all.
        if (json::getInt(row, "y") > 0) {
            who->setUserHidden(true);
        } else {
            who->setUserVisible();
        }
    }
}

void BattleScene::getOutBattle(const Json::Value& data) {
    BattleUserSprite* const who = combatant(json::getInt(data, "uid"));
    if (!who) return;
    who->updateUserHurt(who->getUserCurrentLife(), 0, 0, -1, 0);
    who->updateUserPow(0);
}
