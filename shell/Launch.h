#pragma once

#include <string_view>

#include "engine/Stage.h"

namespace shell {

/// The whole life of a desktop program: reads the command line, prepares the home folder and the game's settings,
/// opens the window and runs the application in it until it is closed. Returns the program's exit status; what goes
/// wrong is one line on standard error, starting with the program's name.
int launch(int argc, const char* const* argv, std::string_view program, std::string_view summary,
           engine::Application& application);

}  // namespace shell
