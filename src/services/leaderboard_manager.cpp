/*
 * Finds the board of a level in the settings, reports scores to it while the player is signed in,
 * and fills the text cells of the box. A score that cannot be sent yet is kept with its board in
 * m_score and m_leaderboard, one at a time, so a later one replaces it.
 */
#include "services/leaderboard_manager.h"

#include "engine/content/settings.h"
#include "engine/ui/text.h"
#include "frame/launch_controller.h"
#include "frame/preference_keys.h"
#include "platform/platform.h"

namespace cubeburst {
namespace {

constexpr int kLevelsWithBoards = 6;

} // namespace

COMPONENT(LeaderboardManager) {
    FIELDS(leaderboardID, m_leaderboard, m_score, leaderboardRanks, leaderboardNames,
           leaderboardScores);
}

std::string LeaderboardManager::BoardOf(int level) {
    // Level 3 reads the setting leaderboardLevel3, while 0 and 7 give an empty string without a
    // lookup.
    return level >= 1 && level <= kLevelsWithBoards
               ? Settings::Get(fmt::format("leaderboardLevel{}", level))
               : "";
}

void LeaderboardManager::LogIn() {
    // The key's presence is what counts. Agreeing stores 0, so a test of the value would read as a
    // refusal.
    if (Preferences::HasKey(Pref::kGameServicesConsent) && LaunchController::Instance)
        LaunchController::Instance->GooglePlayLogIn();
}

void LeaderboardManager::AddScore(int score, const std::string& board) {
    GameServices& services = *Platform::Current().gameServices;
    if (services.IsAuthenticated()) services.ReportScore(score, board, {});
}

void LeaderboardManager::SaveScoreForLaterUse(int score, const std::string& board) {
    m_score = score;
    m_leaderboard = board;
}

void LeaderboardManager::ClearLeaderboard() {
    for (const auto* column : {&leaderboardRanks, &leaderboardNames, &leaderboardScores}) {
        for (const Ref<Text>& cell : *column) SetText(cell, "");
    }
}

void LeaderboardManager::LoadScores(TimeSpan) {
    ClearLeaderboard();
    if (!leaderboardNames.empty()) SetText(leaderboardNames.front(), "No data ");
}

void LeaderboardManager::OnShowLeaderBoard() {
    Platform::Current().gameServices->ShowLeaderboardScreen(leaderboardID);
}

} // namespace cubeburst
