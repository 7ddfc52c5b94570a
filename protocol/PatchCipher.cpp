/*
 * Enciphers and deciphers through one function, where only the flag handed to OpenSSL differs. Key
 * and IV are derived afresh from the entry path on each call, so both ends must pass exactly the
 * same path, and an enciphered entry cannot simply be renamed.
 */
#include "protocol/PatchCipher.h"

#include <openssl/evp.h>

#include <array>
#include <limits>
#include <memory>

#include "protocol/BuildSettings.h"

namespace {

constexpr int kKeyRounds = 5;
constexpr int kKeySize = 32;
constexpr int kBlockSize = 16;

// The values are those that `EVP_CipherInit_ex` expects for its direction argument.
enum class Operation { Decipher = 0, Encipher = 1 };
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

bool aes_init(EVP_CIPHER_CTX& context, std::string_view entryPath, Operation operation) {
    const std::string passphrase = std::string(entryPath).append(build_settings::kPatchSuffix);
    std::array<unsigned char, kKeySize> key{};
    std::array<unsigned char, kBlockSize> iv{};
    // Returns the key's length, or 0 on failure. Digest, rounds, salt and suffix all shape the
    // key, so changing one makes existing patches undecipherable. OpenSSL reads eight bytes of
    // salt, so it needs at least that many.
    const int keySize =
        EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), bytesOf(build_settings::kPatchSalt), bytesOf(passphrase),
                       static_cast<int>(passphrase.size()), kKeyRounds, key.data(), iv.data());
    return keySize == kKeySize &&
           EVP_CipherInit_ex(&context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), static_cast<int>(operation));
}

std::optional<std::string> transform(std::string_view entryPath, std::string_view input, Operation operation) {
    // OpenSSL counts in `int`; the margin of one block lets the output size fit as well.
    if (input.size() > std::numeric_limits<int>::max() - kBlockSize) return std::nullopt;
    const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || !aes_init(*context, entryPath, operation)) return std::nullopt;

    // Padding adds 1 to 16 bytes: 20 bytes encipher to 32, and 16 also to 32.
    std::string output(input.size() + kBlockSize, '\0');
    auto* const out = reinterpret_cast<unsigned char*>(output.data());
    int bodySize = 0;
    int endSize = 0;
    // When deciphering, the update holds back the last block until the final call has checked and
    // stripped its padding.
    if (!EVP_CipherUpdate(context.get(), out, &bodySize, bytesOf(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), out + bodySize, &endSize)) {
        return std::nullopt;
    }
    output.resize(bodySize + endSize);
    return output;
}

}  // namespace

std::optional<std::string> encipherPatch(std::string_view entryPath, std::string_view document) {
    return transform(entryPath, document, Operation::Encipher);
}

std::optional<std::string> decipherPatch(std::string_view entryPath, std::string_view bytes) {
    return transform(entryPath, bytes, Operation::Decipher);
}
