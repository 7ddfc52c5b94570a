#pragma once

namespace shell {

/// Keeps every library loaded now from being unloaded at exit, in builds with the leak checker. The graphics driver
/// is unloaded when the window closes, and the checker, no longer seeing the driver's globals, would report all that
/// they still point to as leaks of the game's.
void keepLibrariesLoaded();

}  // namespace shell
