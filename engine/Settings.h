#pragma once

#include <string>

/// A few flags and numbers kept in the writable folder. Every change is stored at once. Engine thread only.
namespace engine::settings {

int getInt(const std::string& key, int absent = 0);
bool getBool(const std::string& key, bool absent = false);
void setInt(const std::string& key, int value);
void setBool(const std::string& key, bool value);

}  // namespace engine::settings
