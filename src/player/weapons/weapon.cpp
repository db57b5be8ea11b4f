#include "player/weapons/weapon.h"

namespace cubeburst {

COMPONENT(Weapon) {
    FIELDS(id, mySprite, canZoom);
}

} // namespace cubeburst
