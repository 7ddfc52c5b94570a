#pragma once

#include <cstdint>

#include "server/player/Player.h"

namespace server {

class World;
struct Words;

void grantCoins(World& world, Player& player, std::int64_t amount);
void grantDiamonds(World& world, Player& player, std::int64_t amount);
// These refuse with -5001 and -5002 when the player has less.
void spendCoins(Player& player, std::int64_t amount);
void spendDiamonds(Player& player, std::int64_t amount);

/// The bag, 1 to 3, that keeps items of an `ItemType`.
int bagOfType(int itemType);
/// The bag id of the item's stack, 0 when it is not in the bag.
int findInBag(const Player& player, int tid);
/// Refuses with -3002 when the slot is empty.
BagSlot& bagSlot(Player& player, int bagId);
/// Whether the player owns this equipment and its time has run out.
bool isExpired(const World& world, const Player& player, int tid);

/// Gives any item and returns its bag id, or 0 when it takes no slot. Refuses with -3004 when its bag is full.
/// Coins (152) and diamonds (153) go to the purse. For equipment `num` counts days, or is `kPermanent`;
/// a piece that the player already owns lasts that much longer.
int grantItem(World& world, Player& player, int tid, int num);
/// Whether `grantItem` would find room.
bool hasRoomFor(const World& world, const Player& player, int tid);
/// For prizes, which nothing may refuse: what finds no room comes by mail.
void grantOrMail(World& world, Player& player, int tid, int num);
/// Gives what a gift pack holds for the player's sex. It does not touch the pack itself.
void grantPackContents(World& world, Player& player, int packTid);

/// Adds to the item's stack or starts one, and returns the bag id. Refuses with -3004 when the bag is full.
/// A slot emptied by this same request is never reused, because the client empties it only after reading the reply.
int putInBag(World& world, Player& player, int tid, int num);
/// Refuses with -3002 for an empty slot and -3005 for a count that it does not hold. Equipment is lost for good.
void takeFromSlot(Player& player, int bagId, int num);

/// The client lists mail at login only.
void sendMail(const World& world, Player& player, const Words& title, const Words& content, int tid = 0, int num = 0);

}  // namespace server
