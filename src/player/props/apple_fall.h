#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A hanging prop that drops when it is hit.
class AppleFall : public Component {
    DECLARE_COMPONENT(AppleFall, Component);

public:
    float hitPoints = 1;

    void ApplyDamage(float damage) { hitPoints -= damage; }
};

} // namespace cubeburst
