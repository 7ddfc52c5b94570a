/*
 * Chains option reading, setup, window and application, with the stage declared after the setup so
 * that it is destroyed first, while the platform is still set.
 */
#include "shell/Launch.h"

#include <cstdlib>
#include <iostream>

#include "shell/GameSetup.h"

namespace shell {

int launch(int argc, const char* const* argv, std::string_view program, std::string_view summary,
           engine::Application& application) try {
    const auto options = readOptions(argc, argv, program, summary, std::cout);
    // Help was printed, which counts as success.
    if (!options) return EXIT_SUCCESS;
    const GameSetup setup(*options);
    engine::Stage stage(setup.stageOptions(false));
    return stage.run(application) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << '\n';
    return EXIT_FAILURE;
}

}  // namespace shell
