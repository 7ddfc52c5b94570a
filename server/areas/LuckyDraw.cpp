#include "server/areas/LuckyDraw.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "server/core/Switches.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

enum class DrawKind { kFree = 1, kCoins = 2, kDiamonds = 3 };

constexpr std::size_t kCardsDealt = 5;
constexpr int kRareCards = 2;
constexpr int kBothSexes = 2;

/// Ordinary prizes: timed equipment, outfits and a few gems and boxes.
constexpr auto kCommonPrizes = std::to_array(
    {2,   3,   4,   5,   6,   7,   8,   9,   10,  15,  16,  17,  18,  19,  20,  25,  26,  27,  28,  29,  30,  35,  36,
     37,  38,  39,  40,  45,  46,  47,  48,  49,  50,  95,  96,  100, 105, 110, 120, 137, 138, 139, 162, 163, 164, 165,
     166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186});
/// The prizes that the cards show off: money, potions, stones and small gems.
constexpr auto kRarePrizes = std::to_array({ItemId::kCoins,
                                            ItemId::kDiamonds,
                                            92,
                                            93,
                                            97,
                                            98,
                                            102,
                                            103,
                                            107,
                                            108,
                                            115,
                                            116,
                                            117,
                                            118,
                                            119,
                                            121,
                                            122,
                                            123,
                                            124,
                                            136,
                                            144});

constexpr auto kEquipmentDays = std::to_array({3, 7, 15});
constexpr auto kCoinAmounts = std::to_array({100, 200, 300, 500, 1000});
constexpr auto kDiamondAmounts = std::to_array({5, 10, 20});
constexpr int kMostUnits = 3;

/// The draw's own dice: with a fixed seed the n-th deal and pick of a server are always the same, whatever else
/// has rolled.
struct DrawDice {
    explicit DrawDice(World& world) : random(world.seed ^ 0x6c75636b79ULL) {}
    Random random;
};

Random& dice(World& world) {
    return world.state<DrawDice>().random;
}

int countFor(World& world, int tid) {
    if (tid == ItemId::kCoins) return dice(world).pick(kCoinAmounts);
    if (tid == ItemId::kDiamonds) return dice(world).pick(kDiamondAmounts);
    if (ItemType::isWorn(world.tables.item(tid).type)) return dice(world).pick(kEquipmentDays);
    return dice(world).between(1, kMostUnits);
}

/// `count` distinct prizes from a pool, of items that exist and suit the player.
void drawFrom(World& world, const Player& player, std::span<const int> pool, int count, std::vector<BagSlot>& into) {
    std::vector<int> open;
    for (const int tid : pool) {
        const Item* item = lookup(world.tables.items, tid);
        const bool suits = item && (item->sex == kBothSexes || item->sex == player.sex);
        if (suits && std::ranges::find(into, tid, &BagSlot::tid) == into.end()) open.push_back(tid);
    }
    for (int drawn = 0; drawn < count && !open.empty(); ++drawn) {
        const auto chosen = open.begin() + dice(world).between(0, static_cast<int>(open.size()) - 1);
        into.push_back({*chosen, countFor(world, *chosen)});
        open.erase(chosen);
    }
}

/// Charges the deal and keeps it until a card is picked; a new deal replaces one left unpicked. The client books
/// the price and the free draw itself, so the reply holds only the cards.
Reply deal(World& world, Player& player, const Request& request) {
    const auto kind = static_cast<DrawKind>(request.integer("luck", 1, 3));
    switch (kind) {
        case DrawKind::kFree:
            require(player.daily.freeDrawsUsed < switches::kFreeDrawsPerDay, status::kNoFreeDraw);
            ++player.daily.freeDrawsUsed;
            break;
        case DrawKind::kCoins: spendCoins(player, switches::kDrawCoins); break;
        case DrawKind::kDiamonds:
            require(player.diamonds >= switches::kDrawDiamonds, status::kTopUpNeeded);
            spendDiamonds(player, switches::kDrawDiamonds);
            break;
    }
    std::vector<BagSlot> cards;
    drawFrom(world, player, kRarePrizes, kRareCards, cards);
    drawFrom(world, player, kCommonPrizes, static_cast<int>(kCardsDealt - cards.size()), cards);
    for (std::size_t last = cards.size(); last > 1; --last) {
        std::swap(cards[last - 1], cards[dice(world).between(0, static_cast<int>(last) - 1)]);
    }
    player.dealt = cards;
    world.announce(player, {Event::Kind::kLuckyDraw});

    Json::Value data = json::object();
    for (std::size_t index = 0; index < cards.size(); ++index) {
        data["r" + std::to_string(index + 1)] = cards[index].tid;
        data["n" + std::to_string(index + 1)] = cards[index].num;
    }
    return data;
}

/// The card that the player touched holds one of the five, by the dice. Money goes to the purse, which the client
/// books itself; an item comes with its bag slot, or by mail when the bag is full.
Reply pick(World& world, Player& player, const Request&) {
    require(!player.dealt.empty(), status::kAlreadyDrawn);
    const BagSlot won = dice(world).pick(player.dealt);
    grantOrMail(world, player, won.tid, won.num);
    player.dealt.clear();
    return Record(world, player).items().news().set("r", won.tid).set("n", won.num);
}

}  // namespace

void installLuckyDraw(World& world) {
    world.router.add(Role::kLobby, "/hall/getFivePai.do", deal);
    world.router.add(Role::kLobby, "/hall/getLuckPai.do", pick);
}

}  // namespace server
