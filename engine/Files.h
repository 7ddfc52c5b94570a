#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Resource lookup through ordered search paths. Any thread.
namespace engine::files {

/// Each ends in "/"; the first that holds a name wins.
std::vector<std::string> searchPaths();
void setSearchPaths(std::vector<std::string> folders);

/// The game's own folder. It ends in "/" and is not searched.
std::string writablePath();
void setWritablePath(std::string folder);

/// The folder of the running program, ending in "/".
std::string programFolder();
/// The baked resources that ship beside the programs, ending in "/".
std::string packagedFolder();

/// The full path of a resource. An absolute path or a missing name comes back as it is.
std::string resolve(const std::string& name);
/// Asks without counting a miss in the record of missing resources.
bool exists(const std::string& name);
/// The bytes of a resource, or of the file at an absolute path.
std::optional<std::string> read(const std::string& name);
/// Writes a file that only the user can read, through a rename, so that it is never seen half written.
bool write(const std::string& path, std::string_view bytes);

}  // namespace engine::files
