#pragma once

#include "engine/prelude.h"
#include "platform/game_services.h"

namespace cubeburst {

class Button;
class Image;
class Text;
struct LeaderBoardData;
struct LeaderboardRow;

/// The result screen's box: the best entries of the level's board, and the player's own in the last
/// row.
class LeaderboardManager : public Component {
    DECLARE_COMPONENT(LeaderboardManager, Component);

public:
    /// The board that is shown and reported to; level 1's until the result screen names its own.
    std::string leaderboardID;
    // The score that waits for a sign-in
    std::string m_leaderboard;
    int m_score = 0;

    /// Does nothing unless the player has agreed to the game services.
    void LogIn();
    void Logout();
    /// Does nothing while signed out.
    void AddScore(int score, const std::string& board);
    void SaveScoreForLaterUse(int score, const std::string& board);

    void ShowTodayResults() { ShowResults(TimeSpan::Daily); }
    void ShowWeekResults() { ShowResults(TimeSpan::Weekly); }
    void ShowAllTimeResults() { ShowResults(TimeSpan::AllTime); }
    void SelectButton(TimeSpan span);
    void LoadScores(TimeSpan span);
    void ClearLeaderboard();
    /// Opens the service's own screen.
    void OnShowLeaderBoard();
    /// Says in the log how many players a load named.
    void LoadUsers(const std::vector<std::string>& userIds);
    /// An entry is shown by its row, and needs nothing more.
    void PrintScore(const ScoreEntry& /*entry*/) {}

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    LeaderboardRow Row(int index) const;
    int OwnRow() const { return static_cast<int>(leaderboardNames.size()) - 1; }
    void ShowStatus(std::string status);
    void ShowResults(TimeSpan span);
    void PostPendingScore();
    void OnPosted(bool success);
    void UsersLoaded(const LeaderBoardData& data);
    void LocalUserRankMatch(const LeaderBoardData& data);

    std::vector<Ref<Text>> leaderboardRanks, leaderboardNames, leaderboardScores;
    std::array<Color, 2> buttonStatesColors; // the chosen span's, and the others'
    Ref<Image> allTimeButtonImage, weekButtonImage, todayButtonImage, buttonImageSelected;
    Ref<Button> m_questionMarkbutton; // shown to a player who has no rank
    Ref<Object> m_popUpZero;
    Ref<Object> GPSButton;
};

/// Opens the help page for a player who has no rank.
class PopUp0Position : public Component {
    DECLARE_COMPONENT(PopUp0Position, Component);

public:
    void ClickOpen();
};

} // namespace cubeburst
