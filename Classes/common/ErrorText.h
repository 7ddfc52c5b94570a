#pragma once

#include <map>
#include <string>

#include "protocol/ErrorCodes.h"

/// What the player reads for each status code. Read it with `errorText`.
extern std::map<int, std::string> ERROR_MSG;

/// Fills `ERROR_MSG` from the loaded language.
void initError();
/// Empty for a code without a text.
std::string errorText(int code);
