/*
 * Starts the desktop game and turns its end into an exit status: 0 when all went well, 1 when
 * progress could not be saved, 2 for an exception. The command line fills the options, and the
 * window completes them before the game takes them over.
 */
#include <random>
#include <utility>

#include <fmt/core.h>

#include "app/desktop_loop.h"
#include "app/game.h"
#include "engine/window/window.h"

namespace cubeburst {
namespace {

/// The status to exit with.
int Play(GameOptions options) {
    // Declared before the game, so it outlives the game, whose options point to it.
    Window window("Cubeburst", options.engine.screenSize,
                  options.fullScreen ? Window::Mode::FullScreen : Window::Mode::Windowed);
    options.window = &window;
    options.engine.screenSize = window.Size();
    options.touch |= window.IsTouchOnly();

    Game game(std::move(options));
    game.Launch();
    DesktopLoop loop(window, game);
    while (loop.RunFrame()) {
    }
    const std::string unsaved = game.Leave();
    if (unsaved.empty()) return 0;
    fmt::print(stderr, "cubeburst: {}\n", unsaved);
    return 1;
}

} // namespace
} // namespace cubeburst

int main(int argc, char** argv) {
    try {
        cubeburst::GameOptions options;
        options.onDesktop = true;
        // Set before parsing, so that --seed can replace it.
        options.engine.seed = std::random_device()();
        if (const auto status = cubeburst::ParseCommandLine(argc, argv, options)) return *status;
        return cubeburst::Play(std::move(options));
    } catch (const std::exception& error) {
        fmt::print(stderr, "cubeburst: {}\n", error.what());
        return 2; // as for a bad option, which is what most of these are
    }
}
