#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The play-test bot.
class AIPlayer : public Component {
    DECLARE_COMPONENT(AIPlayer, Component);

public:
    /// The fourth number of an entry in `allPositions`.
    static constexpr float kEnemyKilled = 1;

    bool isActive = false;
    /// Where things happened, in order.
    std::vector<Vec4> allPositions;
};

} // namespace cubeburst
