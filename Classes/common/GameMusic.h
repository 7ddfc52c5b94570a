#pragma once

#include <map>
#include <string>

/// Whether effects and music may start; loaded by `initMusic`, changed by the settings screen.
extern bool soundIsOpen;
extern bool musicIsOpen;
/// Effect number to file, and to the handle of its latest playback (-1 for none).
extern std::map<int, std::string> MUSIC_STR;
extern std::map<int, int> MUSIC_ID_MAP;
/// Battle map id to track, and background number to track.
extern std::map<int, std::string> BATTLE_MUSIC_STR;
extern std::map<int, std::string> BACK_MUSIC_STR;

/// Reads both switches from the database and fills the tables.
void initMusic();
/// Plays an effect by number when effects are on and the number has a file.
void startMusic(int number, bool loop = false);
void endMusic(int number);
void startBackGroudMusic(int number);
void startBattleMusic(int mapId, bool loop);
void endBattleMusic();
void endBackGroundMusic();
