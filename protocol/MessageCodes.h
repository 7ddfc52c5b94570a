#pragma once

#include <cstdint>

/// The codes of the messages on the battle and chat connections. A request and its answer share one code.
namespace message {

using Code = std::uint16_t;

// Both connections.
constexpr Code kLogin = 999;
constexpr Code kKeepAlive = 9999;

// Rooms, on the battle connection.
constexpr Code kCreateFreeRoom = 1001;
constexpr Code kJoinRoom = 1002;  // For a team room the answer is kJoinedTeamRoom.
constexpr Code kSeats = 1003;
constexpr Code kPlayerLeftRoom = 1004;
constexpr Code kStartFreeBattle = 1005;
constexpr Code kChangeSeat = 1006;
constexpr Code kCloseSeat = 1007;
constexpr Code kReady = 1008;
constexpr Code kOpenSeat = 1011;
constexpr Code kMatch = 1012;
constexpr Code kStopMatching = 1014;
constexpr Code kPlayerLooks = 1015;
constexpr Code kKickedOut = 1016;
constexpr Code kCreateTeamRoom = 1019;
constexpr Code kJoinedTeamRoom = 1020;
constexpr Code kMatchingState = 1021;
constexpr Code kChooseMap = 1022;
constexpr Code kChangeWeapon = 1023;
constexpr Code kNewMaps = 1024;
constexpr Code kRoomChat = 3002;

// Battles.
constexpr Code kStartGame = 2001;
constexpr Code kHit = 2002;  // The client reports where a shell ended; the server answers with the damage.
constexpr Code kMove = 2003;
constexpr Code kRoundOver = 2004;
constexpr Code kFlip = 2005;
constexpr Code kRoundStart = 2008;
constexpr Code kGameOver = 2009;
constexpr Code kRevivePosition = 2010;
constexpr Code kFire = 2012;
constexpr Code kWeather = 2013;
constexpr Code kRoleAi = 2014;
constexpr Code kFly = 2016;
constexpr Code kLeaveBattle = 2017;
constexpr Code kOutOfMap = 2018;
constexpr Code kReviveOffer = 2019;
constexpr Code kSkillOrFace = 2021;
constexpr Code kLoaded = 2022;
constexpr Code kHidden = 2024;
constexpr Code kBanner = 2025;
constexpr Code kSynchronizePosition = 2026;
constexpr Code kBattleChat = 3001;
constexpr Code kLevelUp = 3008;
constexpr Code kUserRecord = 3009;
constexpr Code kNewMission = 7006;
constexpr Code kMissionComplete = 7007;
constexpr Code kAchievementComplete = 7009;

// The chat connection.
constexpr Code kOnlineFriends = 4001;
constexpr Code kOnlinePlayers = 4002;
constexpr Code kBattleInvite = 4003;
constexpr Code kHallChat = 4004;
constexpr Code kWhisper = 4005;
constexpr Code kLoudspeaker = 4006;
constexpr Code kIsOnline = 4007;
constexpr Code kFans = 4008;
constexpr Code kAnnouncement = 4009;
constexpr Code kNewFan = 4011;

}  // namespace message
