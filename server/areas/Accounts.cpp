/*
 * Registers guests, logs players in and lets them bind an account name, password and email
 * address. A guest starts without a password hash; `nameAccount` sets the first one, and only then
 * can `logInWithPassword` and `changePassword` succeed. The three ways in, by registration, key or
 * password, all end in `welcome`. Functions added with `addOpen` receive just the request, while
 * those added with `add` are also given the player it belongs to.
 */
#include "server/areas/Accounts.h"

#include <algorithm>
#include <cctype>

#include "server/core/Secrets.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr std::string_view kGuestPrefix = "Guest";
constexpr int kLightestNickname = 3;
// Room for twelve ASCII characters or six others.
constexpr int kHeaviestNickname = 12;
constexpr std::size_t kShortestAccountName = 6;
constexpr std::size_t kLongestAccountName = 12;
// An MD5 digest has 16 bytes, written as two hexadecimal digits each.
constexpr std::size_t kPasswordDigestLength = 32;
constexpr std::size_t kLongestEmail = 120;

// A device keeps its logins by uid alone, so each server starts counting somewhere else.
constexpr int kLowestFirstUid = 1'000'000;
constexpr int kUidsPerStep = 100;
constexpr int kFirstUidSteps = 79'999;

constexpr int kStartingCoins = 500;
constexpr int kStartingDiamonds = 50;
constexpr int kBoy = 1;

bool isAscii(unsigned char byte) {
    return byte < 0x80;
}

bool isLetterOrDigit(unsigned char byte) {
    // `std::isalnum` depends on the locale, so bytes beyond ASCII are ruled out first.
    return isAscii(byte) && std::isalnum(byte);
}

/// As the client counts: 1 for an ASCII character, 2 for any other.
int weightOf(std::string_view text) {
    constexpr unsigned char kFirstLeadByte = 0xc0;
    int weight = 0;
    // In UTF-8 a lead byte stands for its whole character and continuation bytes, 0x80 to 0xbf,
    // add nothing. "aé" is the bytes 61 c3 a9 and weighs 1 + 2 + 0 = 3, just enough for a
    // nickname.
    for (const unsigned char byte : text) weight += isAscii(byte) ? 1 : byte >= kFirstLeadByte ? 2 : 0;
    return weight;
}

void checkNickname(std::string_view nickname) {
    const int weight = weightOf(nickname);
    require(weight >= kLightestNickname && weight <= kHeaviestNickname, status::kNeedThreeCharacters);
    // Bytes beyond ASCII pass, so other scripts are allowed, while ASCII blanks and punctuation
    // are refused.
    const auto allowed = [](unsigned char byte) { return !isAscii(byte) || isLetterOrDigit(byte); };
    require(std::ranges::all_of(nickname, allowed), status::kCheckNickname);
}

/// Names that look like a guest's are kept for guests.
void checkAccountName(std::string_view name) {
    const auto sameLetter = [](char left, char right) { return std::tolower(left) == std::tolower(right); };
    // The order of the tests matters: once `all_of` has passed, only ASCII reaches `std::tolower`,
    // which must not be given negative values. The prefix is compared without regard to case, so
    // "GUEST123" is refused as well.
    require(name.size() >= kShortestAccountName && name.size() <= kLongestAccountName &&
                std::ranges::all_of(name, isLetterOrDigit) &&
                !std::ranges::equal(name.substr(0, kGuestPrefix.size()), kGuestPrefix, sameLetter),
            status::kAccountNameNotAllowed);
}

/// Passwords travel as their MD5 digest.
const std::string& passwordDigest(const Request& request, std::string_view name) {
    const std::string& digest = request.text(name);
    require(digest.size() == kPasswordDigestLength, status::kMissingParameter);
    return digest;
}

void checkPassword(const Player& player, std::string_view digest) {
    // An empty hash marks a guest who has not bound an account; no password matches then, and the
    // comparison is not even tried.
    require(!player.passwordHash.empty() && secrets::matchesPassword(digest, player.passwordHash),
            status::kWrongPassword);
}

/// The guide's pack holds the rest: a weapon, a coat, gems and a lucky stone.
void grantStartingKit(World& world, Player& player) {
    player.coins = kStartingCoins;
    player.diamonds = kStartingDiamonds;
    player.vitality = vitalityLimit(world, player);
    player.worn[ItemType::kWeapon] = ItemId::kDefaultWeapon;
    player.upgrades[ItemId::kDefaultWeapon] = {};
    // The pack depends on `player.sex`, which must therefore be set before this function is
    // called.
    grantItem(world, player, player.sex == kBoy ? ItemId::kGuidePacks.front() : ItemId::kGuidePacks.back(), 1);
}

// The reply is built last, from the player as the visit count and the announcement leave it.
Reply welcome(World& world, Player& player, std::string_view sessionKey) {
    countVisit(world, player);
    world.announce(player, {Event::Kind::kLoggedIn});
    return Record::login(world, player, sessionKey);
}

Reply registerGuest(World& world, const Request& request) {
    const std::string& nickname = request.text("nickName");
    checkNickname(nickname);
    // A uid of 0 means that nobody has the name.
    require(world.store.uidOfNickname(nickname) == 0, status::kNicknameTaken);

    // Evaluated from left to right: area 5 starts at 1,000,000 + 5 * 100 = 1,000,500. The
    // remainder is at most 79,998, so the highest start is 8,999,800 and still has seven digits.
    Player& player = world.store.add(kLowestFirstUid + world.areaId() % kFirstUidSteps * kUidsPerStep);
    player.nickname = nickname;
    // Unique because the uid is, and `checkAccountName` keeps bound accounts from taking a name of
    // this form.
    player.accountName = std::string(kGuestPrefix) + std::to_string(player.uid);
    player.sex = request.integer("sex", 0, kBoy);
    player.channel = request.integer("cid");
    grantStartingKit(world, player);
    catchUp(world, player);
    world.announce(player, {Event::Kind::kRegistered});
    return welcome(world, player, world.store.issueKey(player.uid));
}

/// "regin" comes in three forms or not at all; with one area there is nothing to choose.
Reply logInWithKey(World& world, Player& player, const Request& request) {
    // The key that came with the request is handed back; no new one is issued.
    return welcome(world, player, request.raw("sk"));
}

Reply logInWithPassword(World& world, const Request& request) {
    const int uid = world.store.uidOfAccountName(request.text("uName"));
    // An unknown account name gets the same status as a wrong password, so the answer does not
    // tell which of them was at fault.
    Player& player = required(world.findPlayer(uid), status::kWrongPassword);
    checkPassword(player, passwordDigest(request, "pWord"));
    return welcome(world, player, world.store.issueKey(uid));
}

Reply nameAccount(World& world, Player& player, const Request& request) {
    const std::string& name = request.text("uName");
    // The password hash doubles as the sign of a bound account, so binding works once; later
    // changes of password go through `changePassword`.
    require(player.passwordHash.empty(), status::kAccountAlreadyBound);
    checkAccountName(name);
    require(world.store.uidOfAccountName(name) == 0, status::kAccountNameTaken);
    player.accountName = name;
    player.passwordHash = secrets::hashPassword(passwordDigest(request, "pWord"));
    return Record(world, player).account();
}

Reply changePassword(World&, Player& player, const Request& request) {
    // A guest without a password is turned away here too, with the status for a wrong one.
    checkPassword(player, passwordDigest(request, "oldPwd"));
    player.passwordHash = secrets::hashPassword(passwordDigest(request, "pwd"));
    return {};
}

Reply changeEmail(World&, Player& player, const Request& request) {
    player.email = request.text("email", kLongestEmail);
    require(player.email.find('@') != std::string::npos, status::kEnterAddress);
    return {};
}

}  // namespace

void installAccounts(World& world) {
    Router& router = world.router;
    // Reads nothing from the request and answers with an empty reply.
    router.addOpen(Role::kAccount, "/passport/getBeforeLoginDevice.do", [](World&, const Request&) { return Reply(); });
    router.addOpen(Role::kAccount, "/passport/reg.do", registerGuest);
    router.addOpen(Role::kAccount, "/passport/login.do", logInWithPassword);
    router.add(Role::kAccount, "/passport/logink.do", logInWithKey);
    router.add(Role::kLobby, "/hall/updateAccount.do", nameAccount);
    router.add(Role::kLobby, "/hall/updatePwd.do", changePassword);
    router.add(Role::kLobby, "/hall/updateEmail.do", changeEmail);
}

}  // namespace server
