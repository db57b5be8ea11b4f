#include <random>
#include <utility>

#include <fmt/core.h>

#include "app/desktop_loop.h"
#include "app/game.h"
#include "engine/window/window.h"

namespace cubeburst {
namespace {

void Play(GameOptions options) {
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
    game.engine.Quit();
}

} // namespace
} // namespace cubeburst

int main(int argc, char** argv) {
    try {
        cubeburst::GameOptions options;
        options.onDesktop = true;
        options.engine.seed = std::random_device()();
        if (const auto status = cubeburst::ParseCommandLine(argc, argv, options)) return *status;
        cubeburst::Play(std::move(options));
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "cubeburst: {}\n", error.what());
        return 1;
    }
}
