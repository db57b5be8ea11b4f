#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// What the play-test bot has seen over all the levels of a run.
class AIPlayerPersistent : public Component {
    DECLARE_COMPONENT(AIPlayerPersistent, Component);

public:
    inline static Ref<AIPlayerPersistent> Instance;

    int enemieHits = 0;
    std::vector<Vec3> enemieDeathPos;

private:
    void OnCreate() override;
};

} // namespace cubeburst
