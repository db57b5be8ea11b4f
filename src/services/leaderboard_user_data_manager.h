#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The player's own rank and score on each level's board, for the level map.
class LeaderboardUserDataManager : public Component {
    DECLARE_COMPONENT(LeaderboardUserDataManager, Component);

public:
    std::vector<std::string> ranks, scores;
};

} // namespace cubeburst
