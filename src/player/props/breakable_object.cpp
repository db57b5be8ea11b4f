#include "player/props/breakable_object.h"

namespace cubeburst {

COMPONENT(BreakableObject) {
    FIELDS(hitPoints);
    OPERATIONS(ApplyDamage);
}

COMPONENT(BreakableObjectNew) {
    FIELDS(hitPoints);
    OPERATIONS(ApplyDamage);
}

} // namespace cubeburst
