#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Stats;

/// A barrel, or an enemy that blows itself up.
class ExplosiveObject : public Component {
    DECLARE_COMPONENT(ExplosiveObject, Component);

public:
    Ref<Stats> stats;
    bool detonated = false;

    void Damage(float amount);
    void Explode() { detonated = true; }
};

/// The newer kind of barrel.
class ExplosiveObjectNew : public Component {
    DECLARE_COMPONENT(ExplosiveObjectNew, Component);

public:
    Ref<Stats> stats;

    void Damage(float amount);
};

} // namespace cubeburst
