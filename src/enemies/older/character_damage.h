#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The hit points of the older NPCs.
class CharacterDamage : public Component {
    DECLARE_COMPONENT(CharacterDamage, Component);

public:
    float hitPoints = 100;

    void ApplyDamage(float damage, Vec3 /*attackDir*/, Vec3 /*attackerPos*/) {
        hitPoints -= damage;
    }
};

} // namespace cubeburst
