/*
 * Runs the game on commands from standard input, one per line, and writes one line of JSON for
 * each. The exit status is 0 after a clean run, 1 after faults or unsaved data, and 2 when an
 * exception ends the program.
 */
#include <iostream>

#include "driver/driver.h"
#include "engine/content/formats.h"
#include "engine/core/text.h"
#include "engine/scene/faults.h"

namespace cubeburst {
namespace {

int Drive(GameOptions options) {
    std::string unsaved;
    {
        // The inner block destroys the game before the faults are listed, so those raised while it
        // is torn down count too.
        Game game(std::move(options));
        game.Launch();
        Driver driver(game);
        for (std::string line; std::getline(std::cin, line);) {
            // A blank line gets no answer, so a caller must not wait for one.
            if (!Trim(line).empty())
                std::cout << ToJson(driver.Execute(line)) << '\n' << std::flush; // it is awaited
        }
        unsaved = game.Leave();
    }
    for (const std::string& fault : Faults::All()) std::cerr << "fault: " << fault << '\n';
    if (!unsaved.empty()) std::cerr << "cubeburst-drive: " << unsaved << '\n';
    return Faults::All().empty() && unsaved.empty() ? 0 : 1;
}

} // namespace
} // namespace cubeburst

int main(int argc, char** argv) {
    try {
        cubeburst::GameOptions options;
        // A status from the command line ends the program before any game is made.
        if (const auto status = cubeburst::ParseCommandLine(argc, argv, options)) return *status;
        return cubeburst::Drive(std::move(options));
    } catch (const std::exception& error) {
        std::cerr << "cubeburst-drive: " << error.what() << '\n';
        return 2;
    }
}
