#include "player/props/pickups.h"

namespace cubeburst {

COMPONENT(AmmoPickupC17) {
    FIELDS(ammoToAdd);
}

COMPONENT(HealthPickup) {
    FIELDS(healthToAdd);
}

} // namespace cubeburst
