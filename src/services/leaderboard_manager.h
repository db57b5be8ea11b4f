#pragma once

#include "engine/prelude.h"
#include "platform/game_services.h"

namespace cubeburst {

class Text;

/// The result screen's leaderboard box.
class LeaderboardManager : public Component {
    DECLARE_COMPONENT(LeaderboardManager, Component);

public:
    /// The board that is shown and reported to.
    std::string leaderboardID;
    // The score that waits for a sign-in
    std::string m_leaderboard;
    int m_score = 0;
    std::vector<Ref<Text>> leaderboardRanks, leaderboardNames, leaderboardScores;

    /// Empty for a level that has no board.
    static std::string BoardOf(int level);

    /// Does nothing unless the player has agreed to the game services.
    void LogIn();
    /// Does nothing while signed out.
    void AddScore(int score, const std::string& board);
    void SaveScoreForLaterUse(int score, const std::string& board);
    void ClearLeaderboard();
    void LoadScores(TimeSpan span);
    void OnShowLeaderBoard();
};

} // namespace cubeburst
