/*
 * Builds a pack's record by moving the texts in and copying the numbers, so callers hand over
 * texts they no longer need.
 */
#include "data/VersionInfoEntity.h"

#include <utility>

VersionInfoEntity::VersionInfoEntity(std::string name, std::string path, std::string local_path, int code, int isForce,
                                     std::uint64_t downloaded, std::uint64_t total)
    : name(std::move(name)),
      path(std::move(path)),
      local_path(std::move(local_path)),
      code(code),
      isForce(isForce),
      downloaded(downloaded),
      total(total) {}
