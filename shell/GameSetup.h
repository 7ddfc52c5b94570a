#pragma once

#include "engine/Stage.h"
#include "shell/DesktopPlatform.h"
#include "shell/Options.h"

namespace shell {

/// Makes the command line the game's: its home folder, resources, server, channel and platform calls. The platform
/// goes again with it.
class GameSetup {
public:
    /// Throws `UsageError` when the home folder cannot be used or there are no resources.
    explicit GameSetup(const Options& options);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    /// The window that the options ask for.
    engine::Stage::Options stageOptions(bool headless) const;

private:
    Options options_;
    DesktopPlatform platform_;
};

}  // namespace shell
