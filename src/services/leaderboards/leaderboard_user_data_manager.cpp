/*
 * Collects the signed-in player's rank and score on the board of each level and keeps them as
 * texts for the level map. OnCreate prepares the lists and signs in, getData then requests all
 * boards and starts a routine that makes the map read the lists again at a fixed interval. The
 * answers arrive on their own time, which is why the map looks repeatedly.
 */
#include "services/leaderboards/leaderboard_user_data_manager.h"

#include "levels/map/new_level_select_manager.h"
#include "platform/platform.h"
#include "services/leaderboards/leaderboard_handler.h"

namespace cubeburst {

COMPONENT(LeaderboardUserDataManager) {
    FIELDS(ranks, scores, timeToRefresh);
    OPERATIONS(LogIn, Logout);
}

void LeaderboardUserDataManager::OnCreate() {
    for (int level = 1; level <= LeaderboardHandler::kBoards; ++level)
        leaderboardIds.push_back(LeaderboardHandler::BoardOf(level));
    // Sized before LogIn, because the answers write to their slots by index. Slot 0 belongs to
    // level 1.
    ranks.resize(leaderboardIds.size());
    scores.resize(leaderboardIds.size());
    LogIn();
}

void LeaderboardUserDataManager::LogIn() {
    if (!LeaderboardHandler::HasConsent()) return;
    GameServices& services = *Platform::Current().gameServices;
    if (services.IsAuthenticated()) {
        getData();
        return;
    }
    services.Activate(); // the map can open before the launch's own sign-in
    services.Authenticate([manager = Ref(this)](bool success) {
        // A failed sign-in starts neither the loads nor the routine, so the texts stay empty.
        if (success && manager) manager->getData();
    });
}

void LeaderboardUserDataManager::Logout() {
    Platform::Current().gameServices->SignOut();
}

void LeaderboardUserDataManager::getData() {
    for (int index = 0; index < std::ssize(leaderboardIds); ++index)
        LoadScores(leaderboardIds[index], index, TimeSpan::AllTime);
    Start("GetLbData", GetLbData());
}

void LeaderboardUserDataManager::LoadScores(const std::string& board, int index, TimeSpan span) {
    const auto store = [manager = Ref(this), index](const ScoreAnswer& answer) {
        if (!manager) return;
        const ScoreEntry playerScore = answer.playerScore.value_or(ScoreEntry());
        manager->ranks[index] = std::to_string(playerScore.rank);
        manager->scores[index] = playerScore.formattedValue;
    };
    // Asks the service directly, since LeaderboardHandler serves only its newest request and these
    // loads overlap.
    Platform::Current().gameServices->LoadScores(board, LeaderboardHandler::kMostEntries, span,
                                                 store);
}

Routine LeaderboardUserDataManager::GetLbData() {
    while (true) {
        // Looks once at once and then after each wait. The map may not be open, hence the test on
        // each round.
        if (NewLevelSelectManager::instance) NewLevelSelectManager::instance->GetLeaderboardData();
        co_await Seconds(timeToRefresh);
    }
}

} // namespace cubeburst
