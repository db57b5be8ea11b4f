#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Hands the player's progress to the companion app.
class TransitionSaveSystem : public Component {
    DECLARE_COMPONENT(TransitionSaveSystem, Component);

public:
    inline static Ref<TransitionSaveSystem> instance;

    /// Reports that the game's last level is cleared.
    void Level6Finished();

private:
    void OnCreate() override;
};

} // namespace cubeburst
