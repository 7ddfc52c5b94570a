/*
 * Pays out a gift pack for a typed code, once per player and code. The store's shared document
 * maps each redeemed code to the uids that took it; the handler reads it, checks it, grants the
 * pack and writes it back.
 */
#include "server/areas/Notices.h"

#include <algorithm>
#include <cctype>

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr std::size_t kLongestCode = 24;
constexpr const char* kRedeemed = "giftCodes";

struct GiftCode {
    const char* code;
    int pack;
};
/// The help pages tell players about the first one.
constexpr GiftCode kGiftCodes[] = {{"QUORVANT", 142}, {"FIRSTSHOT", 141}};

Reply redeemCode(World& world, Player& player, const Request& request) {
    std::string code = request.text("code", kLongestCode);
    // Case does not matter: "quorvant" becomes "QUORVANT" and finds pack 142. The unsigned char
    // parameter keeps toupper from getting a negative value.
    std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::toupper(letter); });
    const auto known = std::ranges::find_if(kGiftCodes, [&](const GiftCode& gift) { return code == gift.code; });
    require(known != std::end(kGiftCodes), status::kNoSuchGiftCode);

    Json::Value redeemed = world.store.shared(kRedeemed);
    // A code's first use creates a null value here, which the loop passes over and append turns
    // into an array.
    Json::Value& takers = redeemed[code];
    for (const Json::Value& uid : takers) require(uid.asInt() != player.uid, status::kGiftCodeOnlyOnce);
    grantPackContents(world, player, known->pack);
    takers.append(player.uid);
    // takers refers into a local copy, so the new uid lasts only through this write.
    world.store.setShared(kRedeemed, redeemed);
    return Record(world, player).property().items().news();
}

}  // namespace

void installNotices(World& world) {
    world.router.add(Role::kLobby, "/hall/getCodeGift.do", redeemCode);
}

}  // namespace server
