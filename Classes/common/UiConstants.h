#pragma once

/// Touch priorities of the modal layers. A lower number is asked first; the engine's menus sit at -128.
namespace TouchPriority {

inline constexpr int kDialog = -100129;
/// The quit question is drawn over every screen and its dialogs, so it is asked before them too: a dialog that comes
/// up under it later must not take the touches meant for its buttons.
inline constexpr int kQuitQuestion = kDialog - 1;
inline constexpr int kBusyOverlay = -100129;
inline constexpr int kBattleLoading = -1127;
inline constexpr int kGuideHint = -143;
inline constexpr int kChatLists = -141;
inline constexpr int kChatWindow = -140;
inline constexpr int kTextField = -130;
inline constexpr int kForm = -130;
inline constexpr int kWaitLayer = -130;
inline constexpr int kPlayerPanel = -130;
inline constexpr int kHelpPicture = -129;
inline constexpr int kMenu = -128;

}  // namespace TouchPriority

/// Tags that several screens look for.
namespace SharedTag {

/// The busy overlay of a screen's request.
inline constexpr int kBusyOverlay = 1000;
/// The first-play hint of a node; also its z-order.
inline constexpr int kGuideHint = 5008;
/// The guide's speech box on its character; also the z-order of the closing message.
inline constexpr int kGuideBox = 60081;
/// The head portrait on the player panel.
inline constexpr int kPanelHead = 10;
/// The vitality purchase question.
inline constexpr int kVitalityDialog = 28;

}  // namespace SharedTag

/// The numbers of `startMusic`.
namespace Sound {

inline constexpr int kClick = 1;
inline constexpr int kForging = 4;
inline constexpr int kRobotMove = 5;
inline constexpr int kTankMove = 6;
inline constexpr int kAirshipMove = 7;
inline constexpr int kAnimalMove = 8;
inline constexpr int kShoot = 9;
inline constexpr int kUniqueSkill = 10;
inline constexpr int kDopeOff = 11;
inline constexpr int kBlowUp = 12;
inline constexpr int kReadable = 14;
inline constexpr int kVictory = 15;
inline constexpr int kDefeat = 16;
inline constexpr int kFlash = 18;
inline constexpr int kItem = 19;
inline constexpr int kHealth = 20;
inline constexpr int kFalling = 21;
inline constexpr int kInvisible = 22;
inline constexpr int kFrozen = 23;
inline constexpr int kFrozenGone = 24;
inline constexpr int kBuy = 25;
inline constexpr int kUpgrade = 26;
inline constexpr int kUpgradeAgain = 27;
inline constexpr int kClipOut = 31;
inline constexpr int kDraw1 = 33;
inline constexpr int kDraw2 = 34;
inline constexpr int kDraw3 = 35;
inline constexpr int kReadyGo = 38;
inline constexpr int kStorm = 39;

}  // namespace Sound

/// The numbers of `startBackGroudMusic` and the special ids of `startBattleMusic`.
namespace Music {

inline constexpr int kLogin = 1;
inline constexpr int kLobby = 2;
inline constexpr int kRoom = 3;
inline constexpr int kTutorialMap = 99;
inline constexpr int kResultScreen = 50;

}  // namespace Music
