/*
 * Feeds XML patch documents to UpdateDB and checks which rows took effect by reading items and
 * shop offers back. The base fixture opens a database in a fresh home for each test, so a test may
 * delete rows without restoring them. One test takes a document through the patch cipher and back,
 * and the last works on the AES helpers alone.
 */
#include "data/UpdateDB.h"

#include <openssl/evp.h>

#include "protocol/Format.h"
#include "protocol/PatchCipher.h"
#include "tests/update/UpdateTest.h"

using testing::HasSubstr;

namespace update_test {
namespace {

constexpr int kMail = 12;
constexpr char kNewMail[] =
    "INSERT INTO item VALUES (12, 'Patched Mail', 2, 2, 0, 1, 10, 95, 160, 5, 'Reforged.', '0', 1)";

class Patches : public UpdateTest {
protected:
    // An unknown tid gives an empty name, which the tests take as the item being gone.
    static std::string itemName(int tid) {
        const auto items = database().selectItem();
        const auto item = items.find(tid);
        return item == items.end() ? "" : item->second.name;
    }
    static bool hasOffer(int tid, int type) {
        return std::ranges::any_of(database().getAllShopItem(),
                                   [&](const DBShopItem& offer) { return offer.tid == tid && offer.type_id == type; });
    }
    // Nothing is escaped, so a value must hold no double quote, ampersand or less-than sign.
    // kNewMail fits because its texts are in single quotes.
    static std::string row(std::string_view name, std::string_view key1, std::string_view key2,
                           std::string_view value) {
        return formatText(R"(<row name="%s" key1="%s" key2="%s" value="%s"/>)", name, key1, key2, value);
    }
};

TEST_F(Patches, RowsDeleteTheirKeyThenRunTheirSqlInDocumentOrder) {
    ASSERT_EQ(itemName(kMail), "女武神战甲");
    ASSERT_TRUE(hasOffer(3, 16) && hasOffer(3, 5));

    // The first row carries SQL and so replaces item 12; the second has an empty value and only
    // deletes an offer.
    const std::string document = "<sqlite>" + row("ITEMEN", "12", "", kNewMail) + row("SHOPITEM", "3", "16", "") +
                                 "<!-- a comment --><other name=\"ITEMEN\" key1=\"13\"/>" + "</sqlite>";
    EXPECT_EQ(UpdateDB::initUpdateDBChar(document.c_str()), 1);

    EXPECT_EQ(itemName(kMail), "Patched Mail");
    EXPECT_FALSE(hasOffer(3, 16));
    EXPECT_TRUE(hasOffer(3, 5)) << "only the offer with both keys goes";
    EXPECT_EQ(itemName(13), "") << "any element is a row";

    // A later delete row undoes an earlier insert for the same key.
    const std::string again =
        "<sqlite>" + row("ITEMEN", "12", "", kNewMail) + row("ITEMEN", "12abc", "", "") + "</sqlite>";
    // Item 12 is deleted and inserted again by the first row, then goes with the second, whose key
    // 12abc has to match 12 as well.
    UpdateDB::initUpdateDBChar(again.c_str());
    EXPECT_EQ(itemName(kMail), "");
}

TEST_F(Patches, UnknownNamesAndDocumentsWithoutRowsChangeNothing) {
    const std::string cases[] = {
        "<sqlite>" + row("itemen", "12", "", "") + row("", "12", "", "DELETE FROM item") + "</sqlite>",
        "<root>" + row("ITEMEN", "12", "", "") + "</root>",
        "not a document",
    };
    for (const std::string& document : cases) {
        // A result of 1 does not mean that a row was applied: even text that is no XML gives it.
        EXPECT_EQ(UpdateDB::initUpdateDBChar(document.c_str()), 1) << document;
        EXPECT_EQ(itemName(kMail), "女武神战甲") << document;
    }
    EXPECT_EQ(UpdateDB::initUpdateDBChar(nullptr), 0);
}

TEST_F(Patches, ADocumentThatEndsInsideACharacterIsReadNoFurtherThanItsEnd) {
    // The XML parser steps over a character's bytes at once, so a text that ends in a lead byte could be read on
    // past its end: here into a row that lies beyond the terminator.
    const std::string buffer = std::string("<sqlite><row name=\"FUBEN\" key1=\"1\xe1") + '\0' + "x\"/>" +
                               row("ITEMEN", "12", "", "") + "</sqlite>";
    // The byte e1 opens a three-byte UTF-8 character. A parser that skipped three bytes from it
    // would pass the terminator and the x, meet the quote that closes key1 and go on to delete
    // item 12.
    EXPECT_EQ(UpdateDB::initUpdateDBChar(buffer.c_str()), 1);
    EXPECT_EQ(itemName(kMail), "女武神战甲");
}

TEST_F(Patches, AFailingRowKeepsItsRowIsLoggedAndTheNextStillApplies) {
    const std::string document = "<sqlite>" + row("ITEMEN", "12", "", "INSERT INTO no_such_table VALUES (1)") +
                                 row("SHOPITEM", "3", "16", "") + "<row name=\"ITEMEN\" key1=\"13\"/></sqlite>";
    UpdateDB::initUpdateDBChar(document.c_str());

    EXPECT_EQ(itemName(kMail), "女武神战甲") << "the failed insert took its delete back";
    EXPECT_FALSE(hasOffer(3, 16));
    EXPECT_EQ(itemName(13), "") << "a missing value reads as empty";
    EXPECT_THAT(log, HasSubstr("no_such_table"));
    EXPECT_THAT(log, HasSubstr("ITEMEN 12"));
}

TEST_F(Patches, ThePackToolsCipherDeciphersOnlyUnderItsOwnEntryPath) {
    const std::string document = "<sqlite>" + row("ITEMEN", "12", "", kNewMail) + "</sqlite>";
    const std::string bytes = encipherPatch("data/2_items.sql", document).value();

    std::string plain;
    ASSERT_EQ(UpdateDB::initUpdateDBCharDecrypt("data/2_items.sql", bytes, plain), 1);
    EXPECT_EQ(plain, document);

    const struct {
        std::string_view path;
        std::string bytes;
    } failures[] = {
        {"data/3_items.sql", bytes},
        {"data/2_items.sql", bytes.substr(0, bytes.size() - 1)},
        {"data/2_items.sql", ""},
    };
    for (const auto& failure : failures) {
        // Set again for each case, so that a failed call which wrote to the output would show.
        plain = "untouched";
        EXPECT_EQ(UpdateDB::initUpdateDBCharDecrypt(failure.path, failure.bytes, plain), 0) << failure.path;
        EXPECT_EQ(plain, "untouched");
    }
}

TEST_F(Patches, ThePrimitivesRoundTripAndLeaveRoomForATerminator) {
    const unsigned char passphrase[] = "entry.sql-suffix";
    const unsigned char salt[] = "8 bytes!";
    using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
    const Context encipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const Context decipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The count of 16 leaves out the literal's terminator.
    ASSERT_EQ(UpdateDB::aes_init(passphrase, sizeof passphrase - 1, salt, encipher.get(), decipher.get()), 0);

    const std::string text(32, 'q');
    // Goes in as the input's size and comes back as the output's: 32 becomes 48, as 32 already
    // fills two 16-byte blocks, and then 32 again.
    int length = static_cast<int>(text.size());
    const auto ciphertext =
        UpdateDB::aes_encrypt(encipher.get(), reinterpret_cast<const unsigned char*>(text.data()), &length);
    ASSERT_TRUE(ciphertext);
    EXPECT_EQ(length, 48) << "a whole block of padding";
    const auto plain = UpdateDB::aes_decrypt(decipher.get(), ciphertext.get(), &length);
    ASSERT_TRUE(plain);
    // The string is built without a length, so it relies on a zero byte after the 32 deciphered
    // ones.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.get())), text);
    EXPECT_EQ(length, 32);
}

}  // namespace
}  // namespace update_test
