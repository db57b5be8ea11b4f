#pragma once

#include <chrono>

#include "app/game.h"

namespace cubeburst {

class Window;

/// The desktop program's loop: one frame of the game for each turn, fed by the window's events,
/// and held to the target frame rate unless told otherwise.
class DesktopLoop {
public:
    /// Unpaced, it runs each frame as soon as the one before has been handed over, as the
    /// windowed bench measures it. The game itself is always paced.
    DesktopLoop(Window& window, Game& game, bool paced = true);

    /// Runs one frame. False once the game has been asked to quit.
    bool RunFrame();

private:
    using Clock = std::chrono::steady_clock;

    /// The seconds since the last call, having waited for the next frame's turn when paced.
    double WaitForNextFrame();
    void PassOnEvents();

    Window& window;
    Game& game;
    const bool paced;
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point deadline = lastFrame;
};

} // namespace cubeburst
