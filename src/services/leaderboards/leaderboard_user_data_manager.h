#pragma once

#include "engine/prelude.h"
#include "platform/game_services.h"

namespace cubeburst {

/// The player's own all-time rank and score on each level's board, for the level map.
class LeaderboardUserDataManager : public Component {
    DECLARE_COMPONENT(LeaderboardUserDataManager, Component);

public:
    /// From level 1 on. Empty until the board has answered; rank "0" is none.
    std::vector<std::string> ranks, scores;

    /// Does nothing unless the player has agreed to the game services.
    void LogIn();
    void Logout();

private:
    void OnCreate() override;
    void getData();
    void LoadScores(const std::string& board, int index, TimeSpan span);
    Routine GetLbData();

    std::vector<std::string> leaderboardIds;
    float timeToRefresh = 1; // seconds between the map's looks at the answers
};

} // namespace cubeburst
