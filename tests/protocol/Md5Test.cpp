/*
 * Compares the digest class with known values and with OpenSSL, for text and for streams. Reading
 * a digest must not end the calculation, and a stream that cannot be read counts as empty input.
 */
#include "protocol/Md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <sstream>

TEST(Md5, GivesTheKnownDigestsAndGoesOnAfterOne) {
    TovMD5 md5("a");
    EXPECT_EQ(md5.toString(), "0cc175b9c0f1b6a831c399e269772661");
    // Continues after the digest of a was read, and the result must be that of abc.
    md5.update("bc");
    EXPECT_EQ(md5.toString(), "900150983cd24fb0d6963f7d28e17f72");

    std::ifstream unreadable("/no/such/file");
    EXPECT_EQ(TovMD5(unreadable).toString(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, AgreesWithOpenSslAtEveryPaddingAndChunkLength) {
    std::string text;
    // Lengths 0 to 1099 pass every position within a 64-byte block many times, including those
    // where the padding needs another block.
    for (int length = 0; length < 1100; ++length) {
        MD5_CTX::Digest expected{};
        ASSERT_TRUE(EVP_Digest(text.data(), text.size(), expected.data(), nullptr, EVP_md5(), nullptr));
        std::istringstream stream(text);
        ASSERT_EQ(TovMD5(stream).digest(), expected) << length;
        // Appending after the check keeps the text exactly as long as the counter says. The factor
        // is odd, so the bytes run through all 256 values: 7 * 37 = 259 is stored as 3.
        text += static_cast<char>(length * 37);
    }
}
