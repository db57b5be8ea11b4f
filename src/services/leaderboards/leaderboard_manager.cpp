/*
 * Fills a box of leaderboard rows for a chosen time span and reports scores. A span button leads
 * through ShowResults to LoadScores, which asks LeaderboardHandler for the board, and the answer
 * comes back to UsersLoaded. That fills the upper rows and leaves the last one to
 * LocalUserRankMatch. A score kept by SaveScoreForLaterUse is posted when LaunchController raises
 * its action, and a successful post reloads the all-time list.
 */
#include "services/leaderboards/leaderboard_manager.h"

#include "engine/content/settings.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/utility/index_utility.h"
#include "levels/results/point_system_manager.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/leaderboards/consent.h"
#include "services/leaderboards/leaderboard_handler.h"

namespace cubeburst {
namespace {

constexpr auto kEmptyBoard = "No data ";

} // namespace

COMPONENT(LeaderboardManager) {
    FIELDS(leaderboardID, m_leaderboard, m_score, leaderboardRanks, leaderboardNames,
           leaderboardScores);
    FIELDS(buttonStatesColors, allTimeButtonImage, weekButtonImage, todayButtonImage,
           m_questionMarkbutton, m_popUpZero, GPSButton);
    OPERATIONS(LogIn, Logout, ShowTodayResults, ShowWeekResults, ShowAllTimeResults,
               ClearLeaderboard, OnShowLeaderBoard, LoadUsers);
}

void LeaderboardManager::OnCreate() {
    // Only fills a gap: a board that has already been set is kept.
    if (leaderboardID.empty()) leaderboardID = LeaderboardHandler::BoardOf(1);
}

void LeaderboardManager::OnEnable() {
    // Colours the button only. The scores are not requested until one of the Show methods or
    // LoadScores runs.
    if (LeaderboardHandler::HasConsent()) SelectButton(TimeSpan::AllTime);
}

void LeaderboardManager::OnStart() {
    Log::Debug("GPS Granted: {0}", LeaderboardHandler::HasConsent());
    // The action and the question mark are hooked up before the consent check, so both are in
    // place for a player who has not agreed yet.
    LaunchController::m_action.Add(*this, &LeaderboardManager::PostPendingScore);
    if (m_questionMarkbutton)
        m_questionMarkbutton->onClick.Add(*this, [this] { Switch(m_popUpZero, true); });
    if (!LeaderboardHandler::HasConsent()) return;
    if (GPSChecker::instance) GPSChecker::instance->HideSignInOffer(GPSButton);
    LogIn();
}

void LeaderboardManager::LogIn() {
    if (!LeaderboardHandler::HasConsent()) return;
    Log::Debug("GPS Init from leaderboard manager --------------------------------------------");
    // False signs in without loading a board, so the rows stay as they are.
    LeaderboardHandler::Init(false);
}

void LeaderboardManager::LoadUsers(const std::vector<std::string>& userIds) {
    Log::Debug("There was {} user ids", userIds.size());
}

void LeaderboardManager::Logout() {
    Platform::Current().gameServices->SignOut();
}

void LeaderboardManager::AddScore(int score, const std::string& board) {
    GameServices& services = *Platform::Current().gameServices;
    // A score given while signed out is dropped, not queued; SaveScoreForLaterUse is the way to
    // keep one. The empty completion means that nobody hears how the report went.
    if (services.IsAuthenticated()) services.ReportScore(score, board, {});
}

// There is a single slot, so a second call replaces the score and board of the first.
void LeaderboardManager::SaveScoreForLaterUse(int score, const std::string& board) {
    m_score = score;
    m_leaderboard = board;
}

void LeaderboardManager::PostPendingScore() {
    // The board name marks whether a score waits. The score itself cannot, since 0 may be a real
    // result.
    if (m_leaderboard.empty()) return;
    Log::Debug("posting {0} tox LB {1}", m_score, m_leaderboard);
    Platform::Current().gameServices->ReportScore(m_score, m_leaderboard,
                                                  [box = Ref(this)](bool success) {
                                                      // The answer can arrive after the box is gone, so
                                                      // the reference is tested before use.
                                                      if (box) box->OnPosted(success);
                                                  });
}

void LeaderboardManager::OnPosted(bool success) {
    if (success) {
        Log::Debug("Refreshign LB");
        ShowAllTimeResults();
    } else {
        Log::Debug("ERROR LB");
        ShowStatus("ERRORS ERRORS");
    }
}

void LeaderboardManager::ShowResults(TimeSpan span) {
    SelectButton(span);
    LoadScores(span);
}

void LeaderboardManager::SelectButton(TimeSpan span) {
    // The old button is reset before the new one is coloured. In the reverse order, choosing the
    // same span twice would leave its button in the unselected colour.
    if (buttonImageSelected) buttonImageSelected->color = buttonStatesColors[1];
    switch (span) {
    case TimeSpan::Daily: buttonImageSelected = todayButtonImage; break;
    case TimeSpan::Weekly: buttonImageSelected = weekButtonImage; break;
    case TimeSpan::AllTime: buttonImageSelected = allTimeButtonImage; break;
    }
    if (buttonImageSelected) buttonImageSelected->color = buttonStatesColors[0];
}

LeaderboardRow LeaderboardManager::Row(int index) const {
    return {IndexUtility::At(leaderboardRanks, index), IndexUtility::At(leaderboardNames, index),
            IndexUtility::At(leaderboardScores, index)};
}

void LeaderboardManager::ClearLeaderboard() {
    // Runs up to and including the player's own row. With 11 name texts OwnRow is 10 and rows 0 to
    // 10 are cleared; with none it is -1 and the loop does not run.
    for (int row = 0; row <= OwnRow(); ++row) Row(row).Clear();
}

void LeaderboardManager::ShowStatus(std::string status) {
    ClearLeaderboard();
    // The first row's name cell doubles as the status line, so the rows are cleared first to keep
    // old entries from standing beside it.
    SetText(Row(0).name, std::move(status));
}

void LeaderboardManager::LoadScores(TimeSpan span) {
    // Comes before the request, which writes its progress into the same cell. If the handler turns
    // the request down, this text simply stays.
    ShowStatus(kEmptyBoard);
    LeaderboardHandler::CallRefresh(
        leaderboardID, span, LeaderboardHandler::Receiver(*this, &LeaderboardManager::UsersLoaded),
        Row(0).name);
}

void LeaderboardManager::UsersLoaded(const LeaderBoardData& data) {
    ShowStatus(kEmptyBoard);
    // Stops before the player's own row. With 11 rows and 25 entries the first 10 are shown; with
    // 4 entries rows 4 to 9 stay blank. An empty board keeps the status text in row 0.
    for (int row = 0; row < OwnRow() && row < std::ssize(data.UserNames); ++row)
        Row(row).Show(data, row);
    LocalUserRankMatch(data);
}

void LeaderboardManager::LocalUserRankMatch(const LeaderBoardData& data) {
    const std::string player = Platform::Current().gameServices->LocalUser().userName;
    // Searches all loaded entries, not just the visible ones, so a player in 15th place is found
    // even when ten rows are shown. The comparison is by user name, and the first match wins.
    if (const auto own = std::ranges::find(data.UserNames, player); own != data.UserNames.end()) {
        Row(OwnRow()).Show(data, static_cast<int>(own - data.UserNames.begin()));
        Switch(m_questionMarkbutton, false);
        return;
    }
    // Rank 0 stands for no rank. A player outside the loaded entries with rank 40 gets "40°" and
    // no question mark, while one without a score gets "0°" and the question mark.
    const int rank = data.PlayerScore ? data.PlayerScore->rank : 0;
    // The points come from the local point system here, not from the loaded player score.
    const auto record = Locator::Get<UIPoitSystemController>();
    Row(OwnRow()).Show(rank, player,
                       record ? std::to_string(record->Scores[UIPoitSystemController::kTotal])
                              : "No data");
    Switch(m_questionMarkbutton, rank == 0);
}

void LeaderboardManager::OnShowLeaderBoard() {
    GameServices& services = *Platform::Current().gameServices;
    services.ShowLeaderboardScreen();
    services.ShowLeaderboardScreen(leaderboardID);
}

COMPONENT(PopUp0Position) {
    OPERATIONS(ClickOpen);
}

void PopUp0Position::ClickOpen() {
    Platform::Current().links->Open(Settings::Get("leaderboardHelpUrl"));
}

} // namespace cubeburst
