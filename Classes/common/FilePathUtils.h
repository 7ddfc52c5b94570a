#pragma once

#include <string>
#include <vector>

/// Resource files as text, and downloaded folders as resources.
class FilePathUtils {
public:
    FilePathUtils() = delete;

    /// Empty when the file cannot be read.
    static std::string getFileByName(const std::string& name);
    /// Puts every folder below `folder`, and then `folder` itself, ahead of the other search paths.
    static void addSearchPath(const std::string& folder);
    /// Appends every folder below `folder`, each before its own children.
    static void addUserDefaultPathToSearchPath(const std::string& folder, std::vector<std::string>& paths);
    /// Writes a text into the mail folder of the writable path.
    static bool saveFile(const std::string& text, const std::string& name);
};
