#pragma once

#include "app/options.h"
#include "engine/scene/engine.h"

namespace cubeburst {

/// The engine with all of the game's systems. The desktop program, the driver and the tests share
/// it.
class Game {
public:
    /// Starts with no objects at all.
    explicit Game(GameOptions options);

    /// Makes the persistent objects and loads the first scene, or the one that the options name.
    /// Throws when there is no such scene.
    void Launch();
    /// The first half of Launch.
    void CreatePersistentObjects();
    /// Quits and waits for the saves to be written, but not for one that hangs. The answer is a
    /// line for the player when the progress could not be, or empty.
    std::string Leave();

    const GameOptions options;
    Engine engine;
};

} // namespace cubeburst
