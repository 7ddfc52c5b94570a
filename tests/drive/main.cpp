/*
 * Runs the game without a display as a command loop: each line of standard input that is not blank
 * goes to the driver, and its JSON answer goes to standard output. The loop ends with the input,
 * with the first answer whose "ok" is false or when the game quits. Of these only the failed
 * answer gives a failing status, as does an exception.
 */
#include <cstdlib>
#include <iostream>
#include <string>

#include "AppDelegate.h"
#include "Drive.h"
#include "protocol/Json.h"
#include "shell/GameSetup.h"

namespace {

constexpr const char* kSummary =
    "Runs the game without a display and plays it by the commands on standard input, one a line:\n"
    "  wait SECONDS | until scene CLASS | until picture FILE | until text TEXT\n"
    "  tap X Y | tap picture FILE | tap text TEXT | drag X1 Y1 X2 Y2 | type TEXT (\\n is Enter) | back\n"
    "  tree | state | shot FILE\n"
    "Each is answered by one line of JSON holding \"ok\"; the first that fails ends the run with status 1.\n"
    "Options";

}  // namespace

// The try spans the whole function, so errors in the options, the setup and the start are reported
// like those of the loop. The locals are already destroyed when the handler runs.
int main(int argc, char** argv) try {
    const auto options = shell::readOptions(argc, argv, "quorvant-drive", kSummary, std::cout);
    if (!options) return EXIT_SUCCESS;
    const shell::GameSetup setup(*options);
    engine::Stage stage(setup.stageOptions(true));
    AppDelegate game;
    if (!game.onLaunched()) throw std::runtime_error("the game did not start");

    drive::Drive drive(stage);
    bool failed = false;
    // A game that quits, as by its quit question, ends the run well.
    for (std::string line; !failed && !stage.isQuitting() && std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The blank check above has passed, so the line is not empty and back() is defined.
        if (line.back() == '\r') line.pop_back();
        const Json::Value answer = drive.run(line);
        // endl flushes, so a program on the other end of a pipe gets this answer before it has to
        // send its next command.
        std::cout << json::write(answer) << std::endl;
        failed = !answer["ok"].asBool();
    }
    stage.clear();
    game.onQuit();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "quorvant-drive: " << error.what() << '\n';
    return EXIT_FAILURE;
}
