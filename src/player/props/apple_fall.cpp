#include "player/props/apple_fall.h"

namespace cubeburst {

COMPONENT(AppleFall) {
    FIELDS(hitPoints);
    OPERATIONS(ApplyDamage);
}

} // namespace cubeburst
