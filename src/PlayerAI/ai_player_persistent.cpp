#include "PlayerAI/ai_player_persistent.h"

#include "frame/scene_management.h"

namespace cubeburst {

COMPONENT(AIPlayerPersistent) {
    FIELDS(enemieHits, enemieDeathPos, doPlayerPositions, level);
    OPERATIONS(GetLevelNumber);
}

void AIPlayerPersistent::OnCreate() {
    if (Instance) return;
    Instance = this;
    object().KeepAcrossLoads();
}

void AIPlayerPersistent::GetLevelNumber() {
    level = SceneManagement::GetLevelNum();
}

} // namespace cubeburst
