#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The difficulty, which follows how well the player does.
class DynamicDifficultyManager : public Component {
    DECLARE_COMPONENT(DynamicDifficultyManager, Component);

public:
    inline static Ref<DynamicDifficultyManager> instance;

    void IncrementDeath() { ++deaths; }

private:
    int deaths = 0;
};

} // namespace cubeburst
