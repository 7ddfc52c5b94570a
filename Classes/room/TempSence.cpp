/*
 * Bridges the change between room, battle and lobby with a loading picture. Room::WHERE has to be
 * set before the scene is made: init picks the picture from it, and onEntryFinished picks the
 * jump, which follows 0.2 s later and replaces this scene. installExits gives the battle code its
 * ways back to this scene and the lobby.
 */
#include "room/TempSence.h"

#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "battle/LoadingBattleLayer.h"
#include "common/FreshHelp.h"
#include "data/Room.h"
#include "engine/Stage.h"
#include "pve/PveGameOverLayer.h"
#include "room/RoomExits.h"
#include "room/RoomSence.h"
#include "room/RoomTools.h"

namespace {

constexpr float kJumpDelay = 0.2f;
constexpr int kNoMap = -1;
constexpr float kFirstProgress = 0.5f;

}  // namespace

engine::Scene* TempSence::scene() {
    TempSence* const layer = create();
    return layer ? engine::Scene::create(layer) : nullptr;
}

bool TempSence::init() {
    // Going into battle shows its map with a bar; the way back a random picture.
    const bool intoBattle = Room::WHERE == Room::kIntoBattle || Room::WHERE == Room::kMapLoading;
    addChild(LoadingBattleLayer::create(intoBattle ? Room::MAP_ID : kNoMap, kFirstProgress, false));
    return true;
}

// Values without a case, kMapLoading among them, schedule no jump, so the scene stays until other
// code replaces it.
void TempSence::onEntryFinished() {
    switch (Room::WHERE) {
        case Room::kIntoBattle: scheduleOnce(&TempSence::jumpToBattle, kJumpDelay); break;
        case Room::kBattleFinished:
            scheduleOnce(isFreshOver ? &TempSence::jumpToRoom : &TempSence::jumpToHall, kJumpDelay);
            break;
        case Room::kBattleLeft:
            // Only kinds up to kContest go back to a room, and only with isFreshOver set; after a
            // finished battle the kind doesn't matter.
            if (Room::BATTLE_TYPE > Room::kContest || !isFreshOver) {
                scheduleOnce(&TempSence::jumpToHall, kJumpDelay);
            } else {
                scheduleOnce(&TempSence::jumpToRoom, kJumpDelay);
            }
            break;
        case Room::kCampaignResultClosed: scheduleOnce(&TempSence::jumpToHall, kJumpDelay); break;
        default: break;
    }
}

void TempSence::jumpToBattle() {
    unschedule(&TempSence::jumpToBattle);
    engine::stage().replaceScene(BattleScene::scene());
}

void TempSence::jumpToRoom() {
    unschedule(&TempSence::jumpToRoom);
    engine::stage().replaceScene(RoomSence::scene());
}

void TempSence::jumpToHall() {
    unschedule(&TempSence::jumpToHall);
    // Without the hook the hand-over scene stays.
    if (RoomExits::lobbyScene) engine::stage().replaceScene(RoomExits::lobbyScene());
}

void TempSence::installExits() {
    // WHERE must be set before this runs, since the new scene's init reads it.
    BattleExits::toHandOver = [] { engine::stage().replaceScene(TempSence::scene(), RoomTools::kSceneFade); };
    BattleExits::toLobby = [] { RoomTools::replaceByLobby(); };
    BattleExits::campaignResult = [](double durationMs) { return PveGameOverLayer::create(durationMs); };
}
