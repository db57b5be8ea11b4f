#include <chrono>
#include <random>
#include <thread>
#include <utility>

#include <fmt/core.h>

#include "app/game.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/window/window.h"

namespace cubeburst {
namespace {

/// Holds the loop to the target frame rate, and measures each frame.
class FramePacer {
public:
    /// The seconds since the last call.
    double WaitForNextFrame() {
        const int rate = Time::TargetFrameRate();
        if (rate > 0) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / rate));
            // Counting from the last deadline keeps the rate exact; a late frame is not made up
            // for.
            deadline = std::max(deadline + period, Clock::now() - period);
            std::this_thread::sleep_until(deadline);
        }
        const Clock::time_point now = Clock::now();
        return std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point lastFrame = Clock::now();
    Clock::time_point deadline = lastFrame;
};

void PassOnEvents(Window& window, Engine& engine) {
    const WindowEvents events = window.Poll();
    for (const DeviceEvent& event : events.input) Input::Push(event);
    if (events.closed) engine.RequestQuit();
    engine.SetScreenSize(window.Size());
    engine.SetFocus(window.HasFocus());
    engine.SetHidden(window.IsHidden());
}

void Play(GameOptions options) {
    Window window("Cubeburst", options.engine.screenSize,
                  options.fullScreen ? Window::Mode::FullScreen : Window::Mode::Windowed);
    options.window = &window;
    options.engine.screenSize = window.Size();
    options.touch |= window.IsTouchOnly();

    Game game(std::move(options));
    game.Launch();
    for (FramePacer pacer; !game.engine.IsQuitRequested();) {
        const double seconds = pacer.WaitForNextFrame();
        PassOnEvents(window, game.engine);
        const bool visible = !window.IsHidden();
        game.engine.RunFrame(seconds, visible);
        window.CaptureCursor(Input::IsCursorCaptured() && window.HasFocus());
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
