#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Update packs: a gzip stream of "count|0|" and, for each entry, "path|size|" and its bytes.
/// Reading and writing throw a `std::exception` for anything that is not a whole, well-formed pack.
namespace pack {

enum class EntryKind { File, Patch, Application };

/// By the path's extension: ".sql" is an enciphered table patch, ".apk" an application package.
EntryKind kindOf(std::string_view entryPath);
/// Patches are applied in the order of the numbers that their file names start with.
int orderNumber(std::string_view entryPath);
/// Whether the path has an extension, fits the format and stays inside the folder that it is unpacked to.
bool isValidEntryPath(std::string_view entryPath);
/// Whether a pack's name can be part of a file name.
bool isValidName(std::string_view name);
/// The name of a pack's file, on the server and in the game's update folder.
std::string fileName(std::string_view name, int code);

class Reader {
public:
    explicit Reader(const std::filesystem::path& file);
    ~Reader();

    int entryCount() const { return entryCount_; }
    /// The next entry's path. Nothing after the last one, and only then is the stream's checksum known to be right.
    std::optional<std::string> nextEntry();
    /// Copies the current entry's content piece by piece. Content that nobody asks for is skipped.
    void copyContent(std::ostream& destination);

private:
    std::string readField();
    std::uint64_t readNumber();
    void consumeContent(std::ostream* destination);

    std::unique_ptr<std::istream> stream_;
    int entryCount_ = 0;
    int entriesRead_ = 0;
    std::uint64_t contentLeft_ = 0;
};

class Writer {
public:
    Writer(std::ostream& destination, std::size_t entryCount);
    ~Writer();

    void add(std::string_view entryPath, std::string_view content);
    /// Ends the gzip stream.
    void finish();

private:
    std::unique_ptr<std::ostream> stream_;
};

}  // namespace pack
