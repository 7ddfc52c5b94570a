// The table patch applier: the enciphered bytes of a pack entry, and the XML rows that delete and run SQL on the game's
// database. Patches come from the game's own servers under their key, so their SQL runs as it stands; what is
// fuzzed is that no document or cipher text, however broken, crashes the game or is read past its end.

#include <cstdlib>

#include "data/SQLite3DB.h"
#include "data/UpdateDB.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/PatchCipher.h"

namespace {

namespace fs = std::filesystem;

/// A patch may drop whole tables: the database starts again from the packaged one now and then.
constexpr int kInputsPerDatabase = 200;

std::vector<std::string> seeds() {
    const std::string row =
        R"x(<sqlite><row name="ITEMEN" key1="12" key2="" value="INSERT INTO item VALUES (12, 'Mail', 2, 2, 0, 1, 10, 95, 160, 5, 'New.', '0', 1)"/>)x"
        R"(<row name="SHOPITEM" key1="3" key2="16" value=""/></sqlite>)";
    return {
        std::string(1, '\0') + row,
        std::string(1, '\0') + R"(<sqlite><row name="FUBEN" key1="1" value="UPDATE fuben SET name = 'x'"/></sqlite>)",
        std::string(1, '\0') + R"(<sqlite><row name="ITEMGIFT" key1="5" key2="x" value="not sql"/></sqlite>)",
        std::string(1, '\1') + encipherPatch("update/104-item.sql", row).value_or(""),
        std::string(1, '\1') + std::string(31, 'z'),
    };
}

void freshDatabase() {
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    database.closeDB();
    std::error_code ignored;
    fs::remove(fs::path(engine::files::writablePath()) / "Resources/vrel.db", ignored);
    database.openDB();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    fuzz::useGameFiles();
    // Whatever a fuzzed statement might write beside the database lands in the temporary home.
    fs::current_path(fuzz::home());
    freshDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int inputs = 0;
    if (++inputs % kInputsPerDatabase == 0) freshDatabase();
    fuzz::Input input(data, size);
    const bool enciphered = input.byte() & 1;
    const std::string bytes(input.rest());
    if (!enciphered) {
        if (UpdateDB::initUpdateDBChar(bytes.c_str()) != 1) std::abort();
        return 0;
    }
    std::string plain;
    if (UpdateDB::initUpdateDBCharDecrypt("update/104-item.sql", bytes, plain)) {
        // What deciphers under the key was enciphered under it.
        if (encipherPatch("update/104-item.sql", plain) != bytes) std::abort();
        UpdateDB::initUpdateDBChar(plain.c_str());
    }
    return 0;
}
