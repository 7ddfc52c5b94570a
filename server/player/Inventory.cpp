/*
 * Puts money, items and letters into a player's record and takes money and items out, refusing
 * through `require` when a rule is broken. `grantItem` sorts by kind: money goes to the purse,
 * worn types to `grantEquipment`, the rest to `putInBag`, which also makes the slot for a new
 * piece of equipment. `player.bag` holds stacks by bag id and `player.upgrades` holds equipment by
 * tid; a worn piece is in the second only, so owning something and having it in the bag are
 * different questions.
 */
#include "server/player/Inventory.h"

#include <algorithm>

#include "server/core/World.h"
#include "server/player/Words.h"

namespace server {
namespace {

constexpr std::int64_t kMostMoney = 999'999'999;
constexpr std::int64_t kLargestStack = 999'999;
/// Keeps every time limit within the client's 32 bits.
constexpr calendar::Time kLatestTimeLimit = std::chrono::local_days(std::chrono::year(2100) / 1 / 1);

constexpr Words kOverflowTitle{"Your bag was full", "背包已满", "Túi đã đầy"};
constexpr Words kOverflowContent{"We have kept this prize for you. Make some room, then collect it.",
                                 "这份奖励已为你保管，请整理背包后领取。",
                                 "Phần thưởng đã được giữ lại. Hãy dọn túi rồi nhận nhé."};

// The sum is made in 64 bits and cut to `most` before it is narrowed. What exceeds the limit is
// lost: 999,999,900 coins and 500 more give 999,999,999.
void addUpTo(int& total, std::int64_t amount, std::int64_t most) {
    require(amount >= 0, status::kMissingParameter);
    total = static_cast<int>(std::min(total + amount, most));
}

// A negative amount is refused, since it would add money. Spending exactly the total is allowed
// and leaves 0.
void subtract(int& total, std::int64_t amount, int refusalCode) {
    require(amount >= 0, status::kMissingParameter);
    require(amount <= total, refusalCode);
    total -= static_cast<int>(amount);
}

bool isFull(const Player& player, int bag) {
    const auto inBag = [bag](const auto& entry) { return entry.first / Bag::kIdsPerBag == bag; };
    return std::ranges::count_if(player.bag, inBag) >= Bag::kCapacity;
}

// Takes the lowest free id in the bag's range. With n ids per bag, bag 2 starts at 2n + 1, and
// `isFull` finds the bag again by dividing by n.
int freeBagId(const World& world, const Player& player, int bag) {
    require(!isFull(player, bag), status::kBagFull);
    const auto& before = world.store.original(player.uid).bag;
    int bagId = bag * Bag::kIdsPerBag + 1;
    while (player.bag.contains(bagId) || before.contains(bagId)) ++bagId;
    return bagId;
}

/// `days` more, counted from now if the time has run out.
int extendedLimit(const World& world, int timeLimit, int days) {
    if (timeLimit == kPermanent || days <= 0) return kPermanent;
    // Counts from the later of now and the present end. Seven days added to a piece with ten left
    // make seventeen; added to one that ran out, they make seven from now.
    const calendar::Time from = std::max(world.now(), calendar::fromStamp(timeLimit).value_or(world.now()));
    return calendar::hourStamp(std::min(from + std::chrono::days(days), kLatestTimeLimit));
}

int grantEquipment(World& world, Player& player, int tid, int days) {
    if (!player.upgrades.contains(tid)) {
        putInBag(world, player, tid, 1);
        // A new `Upgrade` starts as permanent, and `extendedLimit` would leave it so. With 0 the
        // days count from now. `putInBag` comes first so that a full bag refuses before any
        // upgrade exists.
        player.upgrades[tid].timeLimit = 0;
    }
    int& timeLimit = player.upgrades[tid].timeLimit;
    timeLimit = extendedLimit(world, timeLimit, days);
    return findInBag(player, tid);
}

}  // namespace

void grantCoins(World& world, Player& player, std::int64_t amount) {
    addUpTo(player.coins, amount, kMostMoney);
    world.announce(player, {Event::Kind::kMoneyGained});
}

void grantDiamonds(World& world, Player& player, std::int64_t amount) {
    addUpTo(player.diamonds, amount, kMostMoney);
    world.announce(player, {Event::Kind::kMoneyGained});
}

void spendCoins(Player& player, std::int64_t amount) {
    subtract(player.coins, amount, status::kNotEnoughGold);
}

void spendDiamonds(Player& player, std::int64_t amount) {
    subtract(player.diamonds, amount, status::kNotEnoughDiamonds);
}

// Forgeable is tested first, so a type that is both forgeable and worn goes to the equipment bag.
int bagOfType(int itemType) {
    if (ItemType::isForgeable(itemType)) return Bag::kEquipment;
    return ItemType::isWorn(itemType) ? Bag::kOrnaments : Bag::kProps;
}

int findInBag(const Player& player, int tid) {
    const auto found = std::ranges::find(player.bag, tid, [](const auto& entry) { return entry.second.tid; });
    return found == player.bag.end() ? 0 : found->first;
}

BagSlot& bagSlot(Player& player, int bagId) {
    return required(lookup(player.bag, bagId), status::kNoSuchItem);
}

bool isExpired(const World& world, const Player& player, int tid) {
    const Upgrade* upgrade = lookup(player.upgrades, tid);
    // Stamps compare in time order, and the limit's own hour no longer counts: a limit at hour 15
    // has run out from 15:00.
    return upgrade && upgrade->timeLimit != kPermanent && upgrade->timeLimit <= calendar::hourStamp(world.now());
}

int grantItem(World& world, Player& player, int tid, int num) {
    if (tid == ItemId::kCoins) {
        grantCoins(world, player, num);
        return 0;
    }
    if (tid == ItemId::kDiamonds) {
        grantDiamonds(world, player, num);
        return 0;
    }
    if (ItemType::isWorn(world.tables.item(tid).type)) return grantEquipment(world, player, tid, num);
    return putInBag(world, player, tid, num);
}

// Must follow the same paths as `grantItem`. An owned piece needs no slot even when it is worn,
// and an existing stack takes more even in a full bag.
bool hasRoomFor(const World& world, const Player& player, int tid) {
    return tid == ItemId::kCoins || tid == ItemId::kDiamonds || player.upgrades.contains(tid) ||
           findInBag(player, tid) != 0 || !isFull(player, bagOfType(world.tables.item(tid).type));
}

void grantOrMail(World& world, Player& player, int tid, int num) {
    if (hasRoomFor(world, player, tid)) {
        grantItem(world, player, tid, num);
    } else {
        sendMail(world, player, kOverflowTitle, kOverflowContent, tid, num);
    }
}

void grantPackContents(World& world, Player& player, int packTid) {
    for (const DBItemGift& gift : world.tables.packContents) {
        if (gift.tid != packTid) continue;
        const int sex = world.tables.item(gift.gift_id).sex;
        if (sex == kBothSexes || sex == player.sex) grantItem(world, player, gift.gift_id, gift.num);
    }
}

int putInBag(World& world, Player& player, int tid, int num) {
    require(num > 0, status::kMissingParameter);
    int bagId = findInBag(player, tid);
    if (bagId == 0) bagId = freeBagId(world, player, bagOfType(world.tables.item(tid).type));
    // This creates the slot when the id is new. The count was checked above, so no slot is left
    // with nothing in it.
    BagSlot& slot = player.bag[bagId];
    slot.tid = tid;
    addUpTo(slot.num, num, kLargestStack);
    return bagId;
}

void takeFromSlot(Player& player, int bagId, int num) {
    BagSlot& slot = bagSlot(player, bagId);
    require(num > 0 && num <= slot.num, status::kTooFewItems);
    slot.num -= num;
    if (slot.num > 0) return;
    // `slot` refers into the bag, so its tid must be used before the slot is erased. For items
    // without an upgrade this line does nothing.
    player.upgrades.erase(slot.tid);
    player.bag.erase(bagId);
}

void sendMail(const World& world, Player& player, const Words& title, const Words& content, int tid, int num) {
    // The counter goes up first, so ids start at 1 and are not used twice. The text is fixed now,
    // in the language of the player's channel.
    player.mail[++player.lastMailId] = {.title = title.inChannel(player.channel),
                                        .content = content.inChannel(player.channel),
                                        .sentOn = calendar::dayStamp(world.now()),
                                        .tid = tid,
                                        .num = num};
}

}  // namespace server
