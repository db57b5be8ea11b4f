#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Moves the world back when the player is so far from the origin that floats grow coarse.
class WorldRecenter : public Component {
    DECLARE_COMPONENT(WorldRecenter, Component);

public:
    float threshold = 700; // metres
    /// The game time of the last shift.
    float worldRecenterTime = -kInfinity;
    /// Sets the player and its siblings free of their parent at the start.
    bool removePrefabRoot = true;

private:
    void OnStart() override;
    void OnAfterFrame() override;
};

} // namespace cubeburst
