#include "PlayerAI/ai_player_persistent.h"

#include "frame/singleton_behaviour.h"

namespace cubeburst {

COMPONENT(AIPlayerPersistent) {
    FIELDS(enemieHits, enemieDeathPos);
}

void AIPlayerPersistent::OnCreate() {
    KeepFirstCopy(Instance, *this);
}

} // namespace cubeburst
