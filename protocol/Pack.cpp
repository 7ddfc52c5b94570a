/*
 * Reads and writes gzip packs as one forward-only stream. A reader takes the header while it is
 * constructed, then alternates between an entry's path and size and its content. `contentLeft_`
 * ties these steps together: whatever the caller left uncopied is consumed before the next path is
 * read. A writer puts out its header first, so the caller must add exactly as many entries as it
 * announced, because the reader stops by that count.
 */
#include "protocol/Pack.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include <boost/iostreams/device/file.hpp>
#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include "protocol/Numbers.h"

namespace io = boost::iostreams;

namespace pack {
namespace {

constexpr char kSeparator = '|';
constexpr std::size_t kMaxFieldSize = 4096;
constexpr int kWindowBits = 15;
constexpr std::size_t kBufferSize = 4096;

// The unsigned parameter matters: as signed chars, the bytes of non-ASCII UTF-8 text would be
// negative and count as control characters.
bool hasForbiddenCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == '\\'; });
}

}  // namespace

EntryKind kindOf(std::string_view entryPath) {
    if (entryPath.ends_with(".sql")) return EntryKind::Patch;
    return entryPath.ends_with(".apk") ? EntryKind::Application : EntryKind::File;
}

// Only the last path component counts: "sql/12_items.sql" gives 12, and a name without a leading
// number gives 0.
int orderNumber(std::string_view entryPath) {
    return leadingInt(std::filesystem::path(entryPath).filename().string());
}

bool isValidEntryPath(std::string_view entryPath) {
    const std::filesystem::path path(entryPath);
    // Components are compared whole, so "a..b.sql" passes while "../b.sql" does not.
    return entryPath.find('.') != std::string_view::npos && entryPath.find(kSeparator) == std::string_view::npos &&
           !hasForbiddenCharacter(entryPath) && path.is_relative() && path.has_filename() && path.filename() != "." &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

bool isValidName(std::string_view name) {
    return name.find('/') == std::string_view::npos && !hasForbiddenCharacter(name);
}

std::string fileName(std::string_view name, int code) {
    return std::string(name) + '-' + std::to_string(code) + ".gz";
}

Reader::Reader(const std::filesystem::path& file) {
    const io::file_source source(file.string(), std::ios::binary);
    if (!source.is_open()) throw std::runtime_error("cannot open " + file.string());
    stream_ = std::make_unique<io::filtering_istream>(io::gzip_decompressor(kWindowBits, kBufferSize) | source);
    // Decompression errors set badbit and now throw from any read. Plain end of input does not, so
    // the read loops check for that themselves.
    stream_->exceptions(std::ios::badbit);
    entryCount_ = static_cast<int>(std::min<std::uint64_t>(readNumber(), std::numeric_limits<int>::max()));
    // The second header field is dropped, but it has to be read to bring the stream to the first
    // path.
    readNumber();
}

Reader::~Reader() = default;

std::optional<std::string> Reader::nextEntry() {
    consumeContent(nullptr);
    if (entriesRead_ == entryCount_) {
        // Reading on to the end makes the decompressor reach the gzip trailer and compare its
        // checksum.
        stream_->ignore(std::numeric_limits<std::streamsize>::max());
        return std::nullopt;
    }
    std::string path = readField();
    if (!isValidEntryPath(path)) throw std::runtime_error("bad entry path " + path);
    contentLeft_ = readNumber();
    ++entriesRead_;
    return path;
}

void Reader::copyContent(std::ostream& destination) {
    consumeContent(&destination);
}

std::string Reader::readField() {
    std::string field;
    // The limit keeps a stream without separators from filling memory; the longest field accepted
    // has 4095 characters.
    for (char c = 0; field.size() < kMaxFieldSize && stream_->get(c); field += c) {
        if (c == kSeparator) return field;
    }
    throw std::runtime_error("the pack is cut short or malformed");
}

std::uint64_t Reader::readNumber() {
    const std::int64_t number = leadingInt64(readField());
    if (number < 0) throw std::runtime_error("the pack holds a negative number");
    return number;
}

void Reader::consumeContent(std::ostream* destination) {
    std::array<char, kBufferSize> buffer;
    while (contentLeft_ > 0) {
        // 10,000 bytes go through as 4096, 4096 and 1808.
        const auto size = static_cast<std::streamsize>(std::min<std::uint64_t>(contentLeft_, buffer.size()));
        if (!stream_->read(buffer.data(), size)) throw std::runtime_error("an entry is cut short");
        if (destination) destination->write(buffer.data(), size);
        contentLeft_ -= size;
    }
}

Writer::Writer(std::ostream& destination, std::size_t entryCount) {
    auto stream = std::make_unique<io::filtering_ostream>();
    stream->push(io::gzip_compressor());
    // The destination completes the chain, so it comes after the compressor. It is held by
    // reference and must outlive the writer.
    stream->push(destination);
    *stream << entryCount << kSeparator << 0 << kSeparator;
    stream_ = std::move(stream);
}

Writer::~Writer() = default;

void Writer::add(std::string_view entryPath, std::string_view content) {
    *stream_ << entryPath << kSeparator << content.size() << kSeparator << content;
}

void Writer::finish() {
    // A failed write leaves the stream's state set, so earlier failures in `add` are reported here
    // too.
    if (!stream_->flush()) throw std::runtime_error("cannot write the pack");
    // Destroying the chain closes the compressor, which writes the gzip trailer. No `add` may
    // follow, as the pointer is now null.
    stream_.reset();
}

}  // namespace pack
