/*
 * Puts letters with attachments into a player's mailbox and lets the player claim or delete them.
 * The registration event sends the welcome letter; after that, the lobby handlers find letters in
 * player.mail by the request's "id". Claiming pays the attachment out and removes the letter,
 * while the two deletions remove letters without paying anything.
 */
#include "server/areas/Mail.h"

#include "protocol/ItemIds.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"
#include "server/player/Words.h"

namespace server {
namespace {

constexpr int kWelcomeCoins = 1000;
constexpr Words kWelcomeTitle{"Welcome to Quorvant!", "欢迎来到Quorvant！", "Chào mừng đến Quorvant!"};
constexpr Words kWelcomeContent{
    "Commander, the artillery field awaits you. Aim with care, mind the wind, and take this purse of gold to fit "
    "out your machine. See you in battle!",
    "指挥官，炮火战场正等着你。瞄准要细心，留意风向。这袋金币送给你装备战车，战场上见！",
    "Chỉ huy ơi, chiến trường pháo binh đang chờ bạn. Hãy ngắm thật kỹ, để ý hướng gió, và nhận túi vàng này để "
    "trang bị cỗ máy của mình. Hẹn gặp trên chiến trường!"};

// The reference points into player.mail, so it is good only until that letter is erased. An
// unknown id ends in kNoSuchMail before the dereference.
Mail& letter(Player& player, const Request& request) {
    const auto found = player.mail.find(request.integer("id"));
    require(found != player.mail.end(), status::kNoSuchMail);
    return found->second;
}

/// The game shows every letter of the login reply as new, so a claimed one is gone for good.
Reply claimAttachment(World& world, Player& player, const Request& request) {
    const int id = request.integer("id");
    const Mail& mail = letter(player, request);
    require(mail.tid > 0 && mail.num > 0, status::kMailStatus2);
    require(hasRoomFor(world, player, mail.tid), status::kBagFull);
    grantItem(world, player, mail.tid, mail.num);
    // The erase comes last, since mail refers to this very entry and is read up to the grant. A
    // full bag is refused earlier, so the letter stays for a later try.
    player.mail.erase(id);
    return Record(world, player).property().items().news();
}

Reply deleteMail(World&, Player& player, const Request& request) {
    // Called only for its check, so that an unknown id is refused.
    letter(player, request);
    player.mail.erase(request.integer("id"));
    return {};
}

Reply deleteAllMail(World&, Player& player, const Request&) {
    player.mail.clear();
    return {};
}

}  // namespace

void installMail(World& world) {
    world.subscribe([](World& world, Player& player, const Event& event) {
        if (event.kind == Event::Kind::kRegistered)
            sendMail(world, player, kWelcomeTitle, kWelcomeContent, ItemId::kCoins, kWelcomeCoins);
    });
    world.router.add(Role::kLobby, "/hall/getEamil.do", claimAttachment);
    world.router.add(Role::kLobby, "/hall/delEamilById.do", deleteMail);
    world.router.add(Role::kLobby, "/hall/delAllEamil.do", deleteAllMail);
}

}  // namespace server
