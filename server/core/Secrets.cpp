/*
 * Makes session keys and passwords' hashes. A session key is random hex under plain SHA-256, so
 * the same key gives the same hash each time. A password goes through scrypt with a fresh salt,
 * which is kept in front of the digest for matchesPassword to read back.
 */
#include "server/core/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

#include "protocol/Md5.h"

namespace server::secrets {
namespace {

constexpr std::size_t kRandomBytes = 16;
constexpr char kSaltEnd = '$';
// The costs of scrypt for an interactive login: 16 MB and some 50 ms.
constexpr std::uint64_t kScryptCost = 1 << 14;
// scrypt needs 128 * cost * block size bytes: 128 * 16384 * 8 is 16 MiB. The costs are not stored
// with a hash, so changing one makes existing passwords fail to match.
constexpr std::uint64_t kScryptBlockSize = 8;
constexpr std::uint64_t kScryptLanes = 1;

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

template <std::size_t Size>
std::string hex(const std::array<unsigned char, Size>& bytes) {
    return TovMD5::bytesToHexString(bytes.data(), bytes.size());
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string randomText() {
    std::array<unsigned char, kRandomBytes> bytes;
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random bytes are available");
    return hex(bytes);
}

std::string hashWithSalt(std::string_view password, std::string_view salt) {
    Digest digest;
    // The 0 leaves OpenSSL's default memory limit in force; costs that need more make the call
    // fail.
    if (EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), kScryptCost, kScryptBlockSize,
                       kScryptLanes, 0, digest.data(), digest.size()) != 1) {
        throw std::runtime_error("cannot hash a password");
    }
    // The salt is hex text and so never contains the separator.
    return std::string(salt) + kSaltEnd + hex(digest);
}

}  // namespace

std::string newSessionKey() {
    return randomText();
}

std::string hashSessionKey(std::string_view key) {
    Digest digest;
    SHA256(bytesOf(key), key.size(), digest.data());
    return hex(digest);
}

std::string hashPassword(std::string_view password) {
    return hashWithSalt(password, randomText());
}

bool matchesPassword(std::string_view password, std::string_view hash) {
    const std::string candidate = hashWithSalt(password, hash.substr(0, hash.find(kSaltEnd)));
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both. Its time
    // does not depend on where they differ.
    return candidate.size() == hash.size() && CRYPTO_memcmp(candidate.data(), hash.data(), hash.size()) == 0;
}

}  // namespace server::secrets
