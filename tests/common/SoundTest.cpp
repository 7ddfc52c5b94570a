/*
 * Checks the tables that number the sound files, the handles kept for effects and the choice of a
 * music track for a map. The fixture calls initMusic and turns effects and music on before each
 * test, as the tests themselves turn them off. What is playing is read back from the audio engine
 * by file name, and the destructor stops the music so that no track runs on into the next test.
 */
#include <set>

#include "common/GameMusic.h"
#include "common/UiConstants.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "tests/common/KitTest.h"

namespace {

class Sounds : public KitTest {
protected:
    Sounds() {
        initMusic();
        soundIsOpen = true;
        musicIsOpen = true;
    }
    ~Sounds() override { engine::audio::stopMusic(); }
};

TEST_F(Sounds, EveryNumberedFileIsThere) {
    std::set<std::string> files;
    for (const auto* table : {&MUSIC_STR, &BATTLE_MUSIC_STR, &BACK_MUSIC_STR}) {
        for (const auto& [number, file] : *table) files.insert(file);
    }
    // 28 effect files (two numbers share one), 3 background and 5 battle tracks.
    EXPECT_EQ(MUSIC_STR.size(), 29u);
    // The tables hold 29 + 3 + 5 = 37 numbers, but the set keeps the shared file once, which
    // leaves 36.
    EXPECT_EQ(files.size(), 36u);
    for (const std::string& file : files) EXPECT_TRUE(engine::files::exists(file)) << file;
}

TEST_F(Sounds, EffectsKeepTheHandleOfTheirLatestPlayback) {
    startMusic(Sound::kClick);
    const int first = MUSIC_ID_MAP[Sound::kClick];
    startMusic(Sound::kClick);
    // A second start replaces the stored handle, so the handle of the earlier playback can no
    // longer be had from the map.
    EXPECT_NE(MUSIC_ID_MAP[Sound::kClick], first);
    EXPECT_GT(MUSIC_ID_MAP[Sound::kClick], 0);

    // No file for 2; nothing while effects are off.
    startMusic(2);
    EXPECT_EQ(MUSIC_ID_MAP[2], -1);
    soundIsOpen = false;
    startMusic(Sound::kBuy);
    EXPECT_EQ(MUSIC_ID_MAP[Sound::kBuy], -1);
}

TEST_F(Sounds, BattleTracksFollowTheMap) {
    const std::pair<int, const char*> cases[] = {{1, "battle_universe_egypt.mp3"},  {12, "battle_universe_egypt.mp3"},
                                                 {99, "battle_universe_egypt.mp3"}, {5, "battle_football.mp3"},
                                                 {9, "battle_china.mp3"},           {50, "game_over.mp3"}};
    // Maps 12 and 99 get the same track as map 1.
    for (const auto& [map, track] : cases) {
        startBattleMusic(map, true);
        EXPECT_EQ(engine::audio::currentMusic(), track) << map;
    }
    startBackGroudMusic(Music::kLobby);
    EXPECT_EQ(engine::audio::currentMusic(), "hall.mp3");
    // Turning music off silences the next start.
    musicIsOpen = false;
    startBackGroudMusic(Music::kRoom);
    // The hall track was current until this start, so the empty name shows that it was ended too.
    EXPECT_EQ(engine::audio::currentMusic(), "");
    startBattleMusic(3, true);
    EXPECT_EQ(engine::audio::currentMusic(), "");
}

}  // namespace
