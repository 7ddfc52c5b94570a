#pragma once

#include <json/forwards.h>

#include "data/ClientRows.h"

// A block that a reply lacks leaves the record as it is; a key missing inside a block counts as 0 or empty.
// Nothing is ever removed from the record's maps. Engine thread only.

/// Fills a fresh `user` from the "data" of a login reply, whose lists use short keys.
void saveReduceUserInfo(const Json::Value& data);
/// Merges the "data" of any other reply into `user`.
void saveUserInfo(const Json::Value& data);
/// Stores a login as the most recent one of the chosen area and this channel.
void saveNewAccountInfo(DBUcc ucc);
