#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one diagnostic line. Any thread.
void log(std::string_view line);
/// Sends the lines to `sink`, one at a time; an empty sink restores standard error.
void setLogSink(std::function<void(std::string_view)> sink);

/// Notes a picture, animation, sound or text key that was asked for and not found, and logs it once. Any thread.
void reportMissing(std::string_view name);
std::vector<std::string> missingResources();
void forgetMissingResources();

}  // namespace engine
