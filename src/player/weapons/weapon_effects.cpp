#include "player/weapons/weapon_effects.h"

namespace cubeburst {

COMPONENT(WeaponEffects) {}

} // namespace cubeburst
