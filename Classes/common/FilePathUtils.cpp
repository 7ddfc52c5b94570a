/*
 * Reads resources as text, widens the engine's search paths by a folder tree, and stores texts
 * under the writable path.
 */
#include "common/FilePathUtils.h"

#include <algorithm>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "protocol/Format.h"

namespace {

constexpr char kMailFolder[] = "hall_new/email/";

std::string withSlash(const std::filesystem::path& folder) {
    // Appending an empty component ends the path in one separator: both `a/b` and `a/b/` give
    // `a/b/`.
    return folder / "";
}

}  // namespace

std::string FilePathUtils::getFileByName(const std::string& name) {
    std::string content = engine::files::read(name).value_or("");
    engine::log(formatText("file = %s", content));
    return content;
}

void FilePathUtils::addSearchPath(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::string> paths;
    addUserDefaultPathToSearchPath(folder, paths);
    paths.push_back(withSlash(folder));
    for (const std::string& earlier : engine::files::searchPaths()) {
        // Paths already collected are skipped, so a folder added a second time moves to the front
        // instead of appearing twice.
        if (std::ranges::find(paths, earlier) == paths.end()) paths.push_back(earlier);
    }
    engine::files::setSearchPaths(paths);
}

void FilePathUtils::addUserDefaultPathToSearchPath(const std::string& folder, std::vector<std::string>& paths) {
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing; the walk then ends early.
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error)) paths.push_back(withSlash(entry->path()));
    }
}

bool FilePathUtils::saveFile(const std::string& text, const std::string& name) {
    const std::filesystem::path folder = engine::files::writablePath() + kMailFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // `filename()` drops leading folders, so `x/y.txt` is written as `y.txt` directly in the mail
    // folder.
    return engine::files::write(folder / std::filesystem::path(name).filename(), text);
}
