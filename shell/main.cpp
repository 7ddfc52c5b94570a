/*
 * Constructs the game's delegate and hands it to the shared launcher.
 */
#include "AppDelegate.h"
#include "shell/Launch.h"

int main(int argc, char** argv) {
    AppDelegate game;
    return shell::launch(argc, argv, "quorvant", "Plays Quorvant", game);
}
