#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>
#include <string_view>

/// Applies the table patches that update packs carry. A patch is an XML document whose root "sqlite" holds one element
/// per row: "name" picks a table, "key1" and "key2" the row to delete, and "value" the SQL to run afterwards.
class UpdateDB {
public:
    UpdateDB() = delete;

    /// Deletes the named row and runs `value`, both or neither; a failure is logged. An unknown name does nothing.
    static void upDate(const std::string& name, const std::string& key1, const std::string& key2,
                       const std::string& value);
    /// Applies the rows of a patch document in order: 0 without a text, else 1.
    static int initUpdateDBChar(const char* document);
    /// Applies the patch document in a resource file.
    static void initUpdateDBXml(const char* path);

    /// 1 with the document in `plain`, 0 when there are no bytes or they do not decipher under this path.
    static int initUpdateDBCharDecrypt(std::string_view pathPrefix, std::string_view bytes, std::string& plain);

    /// Derives key and IV from the passphrase and the 8-byte salt and sets both contexts up: 0, or -1 on failure.
    static int aes_init(const unsigned char* passphrase, int size, const unsigned char* salt, EVP_CIPHER_CTX* encipher,
                        EVP_CIPHER_CTX* decipher);
    /// The plain text, zero-terminated, with its length in `length`; null when the padding is wrong.
    static std::unique_ptr<unsigned char[]> aes_decrypt(EVP_CIPHER_CTX* context, const unsigned char* ciphertext,
                                                        int* length);
    /// The enciphered text, with its length in `length`; null on failure.
    static std::unique_ptr<unsigned char[]> aes_encrypt(EVP_CIPHER_CTX* context, const unsigned char* plaintext,
                                                        int* length);
};
