#include <cstdlib>
#include <iostream>

#include "AppDelegate.h"
#include "shell/GameSetup.h"
#include "shell/LeakCheck.h"

int main(int argc, char** argv) try {
    const auto options = shell::readOptions(argc, argv, "quorvant", "Plays Quorvant", std::cout);
    if (!options) return EXIT_SUCCESS;
    const shell::GameSetup setup(*options);
    engine::Stage stage(setup.stageOptions(false));
    AppDelegate game;
    const bool launched = stage.run(game);
    shell::keepLibrariesLoaded();
    return launched ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "quorvant: " << error.what() << '\n';
    return EXIT_FAILURE;
}
