#pragma once

/// Whether this device's player has been through the tutorial; read from the settings store at start.
extern bool notFreshPlayer;

/// The way from the login screens into the game.
class LoginJumpDirector {
public:
    LoginJumpDirector() = delete;

    /// Reads "notFreshPlayer" from the settings store.
    static void initUserFresh();
    /// Fades into the lobby, or for a new player into the tutorial.
    static void jumpScene();
    /// Saves the player who has just logged in as the most recent login of the chosen area and channel.
    static void rememberLogin();
    /// Lets the lower floors reach the login scene and show a request's waiting and failures. Once, at start.
    static void installScreens();
    /// Lets the rooms below show the lobby, its ranking table and its friend picker.
    static void installRoomExits();
};
