#pragma once

#include "engine/prelude.h"

namespace cubeburst::Vantrel {

/// One body part of a squad soldier.
class HitBox : public Component {
    DECLARE_COMPONENT(HitBox, Component);

public:
    float hitPoints = 100;

    void ApplyDamage(float damage) { hitPoints -= damage; }
};

} // namespace cubeburst::Vantrel
