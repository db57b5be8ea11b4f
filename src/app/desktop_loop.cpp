/*
 * Drives the desktop game one turn at a time: wait for the frame's turn, pass the window's events
 * and state to the engine, run the frame, then settle the cursor. Waiting comes before polling, so
 * input that arrives during the sleep still reaches the same frame.
 */
#include "app/desktop_loop.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/window/window.h"

namespace cubeburst {

DesktopLoop::DesktopLoop(Window& window, Game& game, bool paced)
    : window(window), game(game), paced(paced) {}

bool DesktopLoop::RunFrame() {
    if (game.engine.IsQuitRequested()) return false;
    const double seconds = WaitForNextFrame();
    PassOnEvents();
    game.engine.RunFrame(seconds, !window.IsHidden());
    window.CaptureCursor(Input::IsCursorCaptured() && window.HasFocus());
    return !game.engine.IsQuitRequested();
}

double DesktopLoop::WaitForNextFrame() {
    const int rate = Time::TargetFrameRate();
    // A rate of zero or less means no limit, and must not reach the division.
    if (paced && rate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // Counting from the last deadline keeps the rate exact; a late frame is not made up for.
        deadline = std::max(deadline + period, Clock::now() - period);
        // After a long stall the deadline lies one period in the past, so this returns at once.
        std::this_thread::sleep_until(deadline);
    }
    const Clock::time_point now = Clock::now();
    // Both times are taken after the sleep, so the step includes the wait. The first one counts
    // from the loop's construction.
    return std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count();
}

void DesktopLoop::PassOnEvents() {
    const WindowEvents events = window.Poll();
    for (const DeviceEvent& event : events.input) Input::Push(event);
    if (events.closed) game.engine.RequestQuit();
    game.engine.SetScreenSize(window.Size());
    game.engine.SetFocus(window.HasFocus());
    game.engine.SetHidden(window.IsHidden());
}

} // namespace cubeburst
