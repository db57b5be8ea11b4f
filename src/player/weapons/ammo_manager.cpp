#include "player/weapons/ammo_manager.h"

namespace cubeburst {

COMPONENT(AmmoManager) {}

} // namespace cubeburst
