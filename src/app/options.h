#pragma once

#include <optional>
#include <string>

#include "engine/scene/engine.h"

namespace cubeburst {

class Window;

struct GameOptions {
    EngineOptions engine;
    /// The scene to open in place of the first one.
    std::string scene;
    bool fullScreen = false;
    bool touch = false;
    bool tester = false;
    /// True for the game itself. Tests and tools make no sound and open no links.
    bool onDesktop = false;
    /// Null for tests and tools, which draw off screen.
    Window* window = nullptr;
};

/// The content beside the running program, in a checkout or an installation.
std::filesystem::path FindContentFolder();

/// Reads the command line over the defaults in `options`. An answer is the status to exit with at
/// once: the help, the version or one line of complaint has been printed.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, GameOptions& options);

} // namespace cubeburst
