#include "player/props/explosive_object.h"

#include "enemies/stats.h"

namespace cubeburst {

COMPONENT(ExplosiveObject) {
    FIELDS(stats, detonated);
    OPERATIONS(Damage, Explode);
}

void ExplosiveObject::Damage(float amount) {
    if (stats) stats->Damage(amount);
}

COMPONENT(ExplosiveObjectNew) {
    FIELDS(stats);
    OPERATIONS(Damage);
}

void ExplosiveObjectNew::Damage(float amount) {
    if (stats) stats->Damage(amount);
}

} // namespace cubeburst
