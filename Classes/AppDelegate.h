#pragma once

#include "engine/Geometry.h"
#include "engine/Stage.h"

/// The design sizes, in points, that every layout is made for.
inline constexpr engine::Size kSmallDesign{960, 640};
inline constexpr engine::Size kWideDesign{1136, 640};

/// The small design for windows no wider than its own shape, the wide one for all others.
engine::Size designSizeFor(engine::Size frame);

/// The game, as the engine sees it: starts it and follows it into the background and back.
class AppDelegate : public engine::Application {
public:
    bool onLaunched() override;
    /// Stops drawing and timers, and the music and effects with them.
    void onBackground() override;
    void onForeground() override;
    /// Ends the network threads while the engine still exists.
    void onQuit() override;
};

/// Answers the back and menu keys for the whole life of the game.
class MyKeypadDelegate {
public:
    /// Asks whether to quit, once: while a two-button dialog shows, the press does nothing.
    void keyBackClicked();
    void keyMenuClicked() {}
    static void quitGame();

private:
    /// Whether a two-button dialog is showing, so that no second one opens.
    static bool isDialogShowing();
    /// Puts the quit question over the running scene, with `quitGame` as its confirmation. The two-button dialog
    /// belongs to the interface kit; until the kit provides it, nothing is shown.
    static void showQuitDialog();
};
