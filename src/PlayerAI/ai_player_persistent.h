#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// What the play-test bot has seen over all the levels of a run.
class AIPlayerPersistent : public Component {
    DECLARE_COMPONENT(AIPlayerPersistent, Component);

public:
    template <class T>
    using PerLevel = std::array<T, 6>;

    inline static Ref<AIPlayerPersistent> Instance;

    int enemieHits = 0;
    std::vector<Vec3> enemieDeathPos;
    /// Cleared when a result screen opens.
    bool doPlayerPositions = false;
    int level = 0;

    // Figures for a report; the game itself fills in none of them.
    PerLevel<int> dieCounter{}, ammoCounter{}, weaponsSwitched{}, score{};
    PerLevel<int> shotsFired{}, weaponsPicked{}, ammosPicked{}, healthsPicked{};
    PerLevel<float> timeToFinish{};
    std::vector<Vec3> playerPositions;

    /// Sets `level` from the active scene's name; 0 outside a level.
    void GetLevelNumber();

private:
    void OnCreate() override;
};

} // namespace cubeburst
