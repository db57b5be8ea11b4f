/*
 * Registers the ranks and scores lists as the component's fields.
 */
#include "services/leaderboard_user_data_manager.h"

namespace cubeburst {

COMPONENT(LeaderboardUserDataManager) {
    FIELDS(ranks, scores);
}

} // namespace cubeburst
