/*
 * Plays numbered sound effects and background or battle music, choosing the files from tables. The
 * tables are filled once while the program's globals are set up and again by `initMusic`, which
 * also loads the two switches from the database. Starting an effect keeps its playback handle so
 * that `endMusic` can stop it later; music has no handle, and both functions that end it make the
 * same engine call. The switches are tested only when something starts, so clearing one does not
 * by itself stop what is playing.
 */
#include "common/GameMusic.h"

#include "common/UiConstants.h"
#include "data/Lookup.h"
#include "data/SQLite3DB.h"
#include "engine/Audio.h"

namespace {

constexpr int kNone = -1;
constexpr int kLastPresetEffect = 27;
constexpr int kLastNumberedMap = 11;
constexpr int kDefaultMap = 1;
constexpr float kEffectsVolume = 1.0f;
constexpr float kMusicVolume = 0.5f;

void fillTables() {
    MUSIC_STR = {{1, "select.mp3"},
                 {4, "forging.mp3"},
                 {5, "robot-move.mp3"},
                 {6, "tank-move.mp3"},
                 {7, "airship-move.mp3"},
                 {8, "animal-move.mp3"},
                 {9, "shoot.mp3"},
                 {10, "uniqueskill.mp3"},
                 {11, "dopeoff.mp3"},
                 {12, "blowup.mp3"},
                 {14, "readable.mp3"},
                 {15, "b_victory.mp3"},
                 {16, "b_defeat.mp3"},
                 {18, "flash.mp3"},
                 {19, "item.mp3"},
                 {20, "health.mp3"},
                 {21, "falling.mp3"},
                 {22, "invisible.mp3"},
                 {23, "frozon.mp3"},
                 {24, "frozondisappear.mp3"},
                 {25, "buy.mp3"},
                 {26, "upgrade.mp3"},
                 {27, "upgrade.mp3"},
                 {31, "clipout1.wav"},
                 {33, "ui_sd_music1_1.mp3"},
                 {34, "ui_sd_music1_2.mp3"},
                 {35, "ui_sd_music1_3.mp3"},
                 {38, "b_ready_go.mp3"},
                 {39, "storm.wav"}};
    // The other two tables are assigned whole; this one is filled key by key, so old entries have
    // to go first.
    BATTLE_MUSIC_STR.clear();
    for (const int map : {1, 2, 8, 11, Music::kTutorialMap}) BATTLE_MUSIC_STR[map] = "battle_universe_egypt.mp3";
    for (const int map : {3, 4, 6}) BATTLE_MUSIC_STR[map] = "battle_fist_ice.mp3";
    BATTLE_MUSIC_STR[5] = "battle_football.mp3";
    for (const int map : {7, 9, 10}) BATTLE_MUSIC_STR[map] = "battle_china.mp3";
    BATTLE_MUSIC_STR[Music::kResultScreen] = "game_over.mp3";
    BACK_MUSIC_STR = {{Music::kLogin, "login.mp3"}, {Music::kLobby, "hall.mp3"}, {Music::kRoom, "room.mp3"}};
}

}  // namespace

bool soundIsOpen = true;
bool musicIsOpen = true;
std::map<int, std::string> MUSIC_STR;
std::map<int, int> MUSIC_ID_MAP;
std::map<int, std::string> BATTLE_MUSIC_STR;
std::map<int, std::string> BACK_MUSIC_STR;

namespace {

/// The tables are there even before `initMusic` runs; defined after them, so that they exist by then.
const bool filled = (fillTables(), true);

}  // namespace

void initMusic() {
    SQLite3DB* const database = SQLite3DB::getSQLite3DB();
    musicIsOpen = database->getBackgroundMusic() != 0;
    soundIsOpen = database->getSound() != 0;
    // Effects above 27 get no preset entry; `endMusic` treats a number that was never played like
    // one marked -1.
    for (int number = 1; number <= kLastPresetEffect; ++number) MUSIC_ID_MAP[number] = kNone;
    fillTables();
}

void startMusic(int number, bool loop) {
    if (!soundIsOpen) return;
    const std::string* file = lookUp(MUSIC_STR, number);
    if (!file) return;
    // A second start of the same number overwrites the handle, so `endMusic` then reaches only the
    // newer playback.
    MUSIC_ID_MAP[number] = engine::audio::playEffect(*file, loop);
    engine::audio::setEffectsVolume(kEffectsVolume);
}

void endMusic(int number) {
    const auto handle = MUSIC_ID_MAP.find(number);
    if (handle != MUSIC_ID_MAP.end() && handle->second != kNone) engine::audio::stopEffect(handle->second);
}

void startBackGroudMusic(int number) {
    // Stopping comes before the switch is tested, so with music off, or for a number without a
    // track, the call leaves silence.
    endBackGroundMusic();
    if (!musicIsOpen) return;
    if (const std::string* track = lookUp(BACK_MUSIC_STR, number)) engine::audio::playMusic(*track, true);
    engine::audio::setMusicVolume(kMusicVolume);
}

void startBattleMusic(int mapId, bool loop) {
    if (!musicIsOpen) return;
    // Map 15, for example, gets the track of map 1, battle_universe_egypt.mp3, unless 15 is one of
    // the two special ids, which keep their own entries.
    if (mapId > kLastNumberedMap && mapId != Music::kResultScreen && mapId != Music::kTutorialMap) mapId = kDefaultMap;
    if (const std::string* track = lookUp(BATTLE_MUSIC_STR, mapId)) engine::audio::playMusic(*track, loop);
    engine::audio::setMusicVolume(kMusicVolume);
}

void endBattleMusic() {
    engine::audio::stopMusic();
}

void endBackGroundMusic() {
    engine::audio::stopMusic();
}
