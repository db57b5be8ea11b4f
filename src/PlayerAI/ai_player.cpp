#include "PlayerAI/ai_player.h"

namespace cubeburst {

COMPONENT(AIPlayer) {
    FIELDS(allPositions);
}

} // namespace cubeburst
