#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A land mine.
class MineExplosion : public Component {
    DECLARE_COMPONENT(MineExplosion, Component);

public:
    float hitPoints = 1;

    void ApplyDamage(float damage) { hitPoints -= damage; }
};

} // namespace cubeburst
