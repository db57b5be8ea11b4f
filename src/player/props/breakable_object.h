#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A prop that shots break.
class BreakableObject : public Component {
    DECLARE_COMPONENT(BreakableObject, Component);

public:
    float hitPoints = 150;

    void ApplyDamage(float damage) { hitPoints -= damage; }
};

/// The newer kind of breakable prop.
class BreakableObjectNew : public Component {
    DECLARE_COMPONENT(BreakableObjectNew, Component);

public:
    float hitPoints = 150;

    void ApplyDamage(float damage) { hitPoints -= damage; }
};

} // namespace cubeburst
