#pragma once

#include <json/forwards.h>

#include <map>
#include <string>

#include "protocol/SwitchKeys.h"

/// The configuration server's switches by `SwitchKey`; those with a default hold it from start-up.
extern std::map<std::string, std::string> specialSetMap;

/// Replaces every switch by its value in the root of a "/parms.json" reply. Anything but an object changes nothing.
void saveSwitches(const Json::Value& root);

// An absent switch reads as the empty text and as 0.
std::string switchText(const std::string& key);
int switchValue(const std::string& key);
