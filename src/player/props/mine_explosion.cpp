#include "player/props/mine_explosion.h"

namespace cubeburst {

COMPONENT(MineExplosion) {
    FIELDS(hitPoints);
    OPERATIONS(ApplyDamage);
}

} // namespace cubeburst
