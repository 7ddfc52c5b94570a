/*
 * Finds resources by trying ordered folders, and replaces files whole through a temporary one. The
 * folder settings are shared state under one mutex, while disk access runs without it. Reading,
 * resolving and existence checks go through the same lookup, so they agree on which file a name
 * means.
 */
#include "engine/Files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

std::mutex mutex;
std::vector<std::string> searched;
std::string writable;

std::string asFolder(std::string path) {
    if (!path.ends_with('/')) path += '/';
    return path;
}

bool isFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<std::string> find(const std::string& name) {
    if (name.starts_with('/')) return isFile(name) ? std::optional(name) : std::nullopt;
    // Walks a copy of the list, so another thread may replace the paths meanwhile.
    for (const std::string& folder : searchPaths()) {
        if (isFile(folder + name)) return folder + name;
    }
    return std::nullopt;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than offered, so the loop drops what was taken and offers
        // the rest; an interrupted call is simply repeated.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::vector<std::string> searchPaths() {
    const std::lock_guard lock(mutex);
    return searched;
}

void setSearchPaths(std::vector<std::string> folders) {
    for (std::string& folder : folders) folder = asFolder(folder);
    const std::lock_guard lock(mutex);
    searched = std::move(folders);
}

std::string writablePath() {
    const std::lock_guard lock(mutex);
    return writable;
}

void setWritablePath(std::string folder) {
    const std::lock_guard lock(mutex);
    writable = asFolder(std::move(folder));
}

std::string programFolder() {
    std::error_code ignored;
    return asFolder(fs::read_symlink("/proc/self/exe", ignored).parent_path());
}

std::string packagedFolder() {
    // From "/opt/game/bin/" this gives "/opt/game/Resources/".
    return (fs::path(programFolder()) / "../Resources/").lexically_normal();
}

std::string resolve(const std::string& name) {
    return find(name).value_or(name);
}

bool exists(const std::string& name) {
    return find(name).has_value();
}

std::optional<std::string> read(const std::string& name) {
    const auto path = find(name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool write(const std::string& path, std::string_view bytes) {
    // The temporary file lies beside the target, because a rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const bool whole = writeAll(descriptor, bytes);
    // Closing comes first in the condition, so the descriptor is released even after a failed
    // write, and an error reported by close also keeps the old file in place.
    if (close(descriptor) == 0 && whole && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace engine::files
