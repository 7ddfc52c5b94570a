#pragma once

#include <cstdint>
#include <string>

/// One update pack of a run: what the server announced, or what the pack list file kept from an earlier run.
struct VersionInfoEntity {
    VersionInfoEntity() = default;
    VersionInfoEntity(std::string name, std::string path, std::string local_path, int code, int isForce,
                      std::uint64_t downloaded, std::uint64_t total);

    /// Also the pack's file name and, after "v", the data version's name.
    std::string name;
    /// The download URL.
    std::string path;
    /// The file that holds the downloaded bytes; empty until one was made.
    std::string local_path;
    int code = 0;
    int isForce = 0;
    std::uint64_t downloaded = 0;
    std::uint64_t total = 0;
};
