#pragma once

namespace cubeburst {

/// Registers a function that runs whenever an engine starts or stops, so that static game state
/// never leaks from one test into the next. Static `Ref`s need none: their targets die with the
/// engine.
///
///     static const ResetWithEngine reset([] { PowerUp::armor = false; });
struct ResetWithEngine {
    explicit ResetWithEngine(void (*reset)());

    static void RunAll();
};

} // namespace cubeburst
