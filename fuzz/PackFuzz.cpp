// The update pack reader: the gzip stream, its fields and its entry paths. Inputs that are not gzip are packed first,
// so that most of the run is spent behind the decompressor.

#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <cstdlib>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "protocol/Pack.h"

namespace {

namespace fs = std::filesystem;

/// Counts what it is given and keeps none of it: an entry may be large.
class Discard : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int overflow(int c) override { return c; }
};

std::string gzipped(std::string_view plain) {
    std::ostringstream packed;
    {
        boost::iostreams::filtering_ostream stream;
        stream.push(boost::iostreams::gzip_compressor());
        stream.push(packed);
        stream.write(plain.data(), static_cast<std::streamsize>(plain.size()));
    }
    return packed.str();
}

std::vector<std::string> seeds() {
    return {
        "3|0|Resources/a.png|3|abcmaps/1.map|0|104-item.sql|5|12345",
        "1|0|quorvant.apk|4|PK..",
        "2|0|../x.png|1|a",
        "1|0|a.png|99999999999|x",
        "0|0|",
        gzipped("1|0|b.ogg|2|zz"),
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = fuzz::home() / "pack.gz";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << (bytes.starts_with("\x1f\x8b") ? bytes : gzipped(bytes));

    Discard discard;
    std::ostream nowhere(&discard);
    try {
        pack::Reader reader(file);
        while (const std::optional<std::string> entry = reader.nextEntry()) {
            // Whatever the reader lets through stays inside the folder that it is unpacked to.
            const fs::path path = fs::path(*entry).lexically_normal();
            if (path.is_absolute() || path.empty() || *path.begin() == "..") std::abort();
            (void)pack::kindOf(*entry);
            (void)pack::orderNumber(*entry);
            // Some entries are copied and the others skipped, so that both ways past an entry are taken.
            if (!entry->empty() && entry->back() % 2) reader.copyContent(nowhere);
        }
    } catch (const std::exception&) {
        // A damaged pack is refused: that is the reader's whole answer to it.
    }
    return 0;
}
