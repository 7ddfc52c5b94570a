/*
 * Deciphers patch documents and turns their rows into deletes and SQL on the SQLite database.
 * initUpdateDBCharDecrypt derives a key from a path prefix and yields the plain text;
 * initUpdateDBChar, called directly or through initUpdateDBXml, parses such a text and hands each
 * row to upDate. Deciphering does not apply anything by itself, so the caller has to join the two
 * steps. Rows succeed or fail one by one: a failing row is logged and the later ones still run.
 */
#include "data/UpdateDB.h"

#include <openssl/evp.h>
#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "data/SQLite3DB.h"
#include "data/XmlText.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "protocol/BuildSettings.h"
#include "protocol/Format.h"
#include "protocol/Numbers.h"

namespace {

constexpr int kKeyRounds = 5;
constexpr int kKeyBytes = 32;
constexpr int kBlockBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// A patch row's name, and the delete that it asks for.
struct RowKind {
    std::string_view name;
    // Returns whether the delete succeeded. Kinds with a single key ignore `key2`.
    bool (*remove)(SQLite3DB&, int key1, int key2);
};

// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// The keys change meaning with the kind: SHOPITEM has the tid first, ITEMREWARD has it second.
constexpr std::array kRowKinds = {
    RowKind{"ITEMEN", [](SQLite3DB& db, int key, int) { return db.delItem_en(key); }},
    RowKind{"ITEMZH", [](SQLite3DB& db, int key, int) { return db.delItem_zh(key); }},
    RowKind{"UPGRADEUSER", [](SQLite3DB& db, int key, int) { return db.delUpgradeUser(key); }},
    RowKind{"UPGRADEITEM", [](SQLite3DB& db, int key, int) { return db.delUpgradeItem(key); }},
    RowKind{"UPGRADDIAMOD", [](SQLite3DB& db, int key, int) { return db.delUpgradeDiamond(key); }},
    RowKind{"SHOPZH", [](SQLite3DB& db, int key, int) { return db.delShop_zh(key); }},
    RowKind{"SHOPEN", [](SQLite3DB& db, int key, int) { return db.delShop_en(key); }},
    RowKind{"SHOPITEM", [](SQLite3DB& db, int tid, int type) { return db.delShopItem(tid, type); }},
    RowKind{"ACHIEVEMENTEN", [](SQLite3DB& db, int key, int) { return db.delAchievement_en(key); }},
    RowKind{"ACHIEVEMENTZH", [](SQLite3DB& db, int key, int) { return db.delAchievement_zh(key); }},
    RowKind{"MISSIONEN", [](SQLite3DB& db, int key, int) { return db.delMission_en(key); }},
    RowKind{"MISSIONZH", [](SQLite3DB& db, int key, int) { return db.delMission_zh(key); }},
    RowKind{"ACHIEVETYPEEN", [](SQLite3DB& db, int key, int) { return db.delAchieveType_en(key); }},
    RowKind{"ACHIEVETYPEZH", [](SQLite3DB& db, int key, int) { return db.delAchieveType_zh(key); }},
    RowKind{"ITEMGIFT", [](SQLite3DB& db, int tid, int gift) { return db.delItemGift(tid, gift); }},
    RowKind{"ITEMPAO", [](SQLite3DB& db, int key, int) { return db.delItemPao(key); }},
    RowKind{"ITEMREWARD", [](SQLite3DB& db, int reward, int tid) { return db.delItemReward(reward, tid); }},
    RowKind{"ACTIVITY", [](SQLite3DB& db, int key, int) { return db.delActivity(key); }},
    RowKind{"ITEMMAP", [](SQLite3DB& db, int key, int) { return db.delItemMap(key); }},
    RowKind{"FUBEN", [](SQLite3DB& db, int key, int) { return db.delFuBen(key); }},
};

std::string attributeOf(const TiXmlElement& row, const char* name) {
    // TinyXML returns null for an absent attribute, and a std::string must not be built from null.
    const char* const value = row.Attribute(name);
    return value ? value : "";
}

/// Runs one update and one final step; null when either fails.
std::unique_ptr<unsigned char[]> transform(EVP_CIPHER_CTX* context, const unsigned char* input, int* length) {
    // The upper limit keeps the buffer size and the sum of the two output lengths within an int.
    if (!context || !input || !length || *length < 0 || *length > std::numeric_limits<int>::max() - 2 * kBlockBytes) {
        return nullptr;
    }
    // One spare block for the padding and a terminator, so that a document can be read in place.
    auto output = std::make_unique<unsigned char[]>(*length + kBlockBytes + 1);
    int bodyLength = 0;
    int endLength = 0;
    // When deciphering, the update holds back the last block until the final step has checked its
    // padding, so the final step writes behind the bytes already put out. Afterwards the context
    // is spent and must be initialised again before another text.
    if (!EVP_CipherUpdate(context, output.get(), &bodyLength, input, *length) ||
        !EVP_CipherFinal_ex(context, output.get() + bodyLength, &endLength)) {
        return nullptr;
    }
    *length = bodyLength + endLength;
    // The terminator is not counted in `*length`. Enciphering 16 bytes gives 32, as a full block
    // of padding is added, and the terminator then takes index 32, the last of the 33 bytes
    // allocated.
    output[*length] = 0;
    return output;
}

}  // namespace

// A row replaces a record by deleting it and then running its SQL, which is skipped when the
// delete reports failure. With an empty `value` the row only deletes.
void UpdateDB::upDate(const std::string& name, const std::string& key1, const std::string& key2,
                      const std::string& value) {
    const auto kind = std::ranges::find(kRowKinds, name, &RowKind::name);
    if (kind == kRowKinds.end()) return;
    const int first = leadingInt(key1);
    const int second = leadingInt(key2);
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // Without the savepoint a failing INSERT would leave its row deleted.
    const bool applied = database.atomically(
        [&] { return kind->remove(database, first, second) && (value.empty() || database.updateDB(value)); });
    if (!applied) engine::log(formatText("[UpdateDB::upDate]补丁行未应用: %s %d %d", name, first, second));
}

int UpdateDB::initUpdateDBChar(const char* document) {
    if (!document) return 0;
    TiXmlDocument patch;
    parseXmlText(patch, document);
    const TiXmlElement* const rows = patch.FirstChildElement("sqlite");
    // The result 1 tells only that there was a text: it is also returned without a "sqlite" root,
    // and whether or not the rows could be applied.
    if (!rows) return 1;
    // The tag of a row element is not looked at; its "name" attribute alone picks the table.
    for (const TiXmlElement* row = rows->FirstChildElement(); row; row = row->NextSiblingElement()) {
        upDate(attributeOf(*row, "name"), attributeOf(*row, "key1"), attributeOf(*row, "key2"),
               attributeOf(*row, "value"));
    }
    return 1;
}

void UpdateDB::initUpdateDBXml(const char* path) {
    if (const auto document = engine::files::read(path)) initUpdateDBChar(document->c_str());
}

int UpdateDB::initUpdateDBCharDecrypt(std::string_view pathPrefix, std::string_view bytes, std::string& plain) {
    // Checked before the size is cast to int below. An empty view that does have a pointer gets
    // through here and fails later, because the final step finds no block to take padding from.
    if (bytes.data() == nullptr || bytes.size() > std::numeric_limits<int>::max() - 2 * kBlockBytes) return 0;
    // The prefix is part of the passphrase, so a document enciphered for one prefix does not
    // decipher under another.
    const std::string passphrase = std::string(pathPrefix).append(build_settings::kPatchSuffix);
    // aes_init sets up a pair, so both contexts are created although only `decipher` is used here.
    // A failed allocation leaves a null pointer, which aes_init refuses.
    const CipherContext encipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const CipherContext decipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (aes_init(reinterpret_cast<const unsigned char*>(passphrase.data()), static_cast<int>(passphrase.size()),
                 reinterpret_cast<const unsigned char*>(build_settings::kPatchSalt.data()), encipher.get(),
                 decipher.get()) != 0) {
        return 0;
    }
    int length = static_cast<int>(bytes.size());
    const auto output = aes_decrypt(decipher.get(), reinterpret_cast<const unsigned char*>(bytes.data()), &length);
    // A failed last step means a wrong key or a damaged end: none of it may be applied.
    if (!output) return 0;
    // The explicit length keeps zero bytes inside the text. On each failing path above, `plain`
    // stays as the caller passed it.
    plain.assign(reinterpret_cast<const char*>(output.get()), length);
    return 1;
}

int UpdateDB::aes_init(const unsigned char* passphrase, int size, const unsigned char* salt, EVP_CIPHER_CTX* encipher,
                       EVP_CIPHER_CTX* decipher) {
    if (!passphrase || !salt || !encipher || !decipher) return -1;
    std::array<unsigned char, kKeyBytes> key{};
    std::array<unsigned char, kBlockBytes> iv{};
    // SHA-1 digests of 20 bytes are chained until key and IV are filled: 32 + 16 = 48 bytes take
    // three of them. Whoever enciphers the patches must use the same digest, rounds and salt, or
    // the key differs.
    const int keyBytes =
        EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), salt, passphrase, size, kKeyRounds, key.data(), iv.data());
    if (keyBytes != kKeyBytes) {
        std::printf("Key size is %d bits - should be 256 bits\n", keyBytes);
        return -1;
    }
    const bool ready = EVP_EncryptInit_ex(encipher, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) &&
                       EVP_DecryptInit_ex(decipher, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    // The contexts hold their own copy of the key by now. A plain memset could be optimised away
    // here, since the array is not read again.
    OPENSSL_cleanse(key.data(), key.size());
    return ready ? 0 : -1;
}

std::unique_ptr<unsigned char[]> UpdateDB::aes_decrypt(EVP_CIPHER_CTX* context, const unsigned char* ciphertext,
                                                       int* length) {
    // The direction lies in the context and not in this call: a context set up for enciphering
    // would encipher here too.
    return transform(context, ciphertext, length);
}

std::unique_ptr<unsigned char[]> UpdateDB::aes_encrypt(EVP_CIPHER_CTX* context, const unsigned char* plaintext,
                                                       int* length) {
    return transform(context, plaintext, length);
}
