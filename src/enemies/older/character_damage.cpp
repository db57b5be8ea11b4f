#include "enemies/older/character_damage.h"

namespace cubeburst {

COMPONENT(CharacterDamage) {
    FIELDS(hitPoints);
    OPERATIONS(ApplyDamage);
}

} // namespace cubeburst
