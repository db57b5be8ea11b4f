#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A prop that breaks, once, when its hit points are gone.
class Breakable : public Component {
    DECLARE_COMPONENT(Breakable, Component);

public:
    float hitPoints = 150;
    bool broken = false;
    Event<> onBreak;

    void ApplyDamage(float damage);

private:
    virtual void Break() = 0;
};

/// Stays in the scene when broken, invisible.
class BreakableObject : public Breakable {
    DECLARE_COMPONENT(BreakableObject, Breakable);

private:
    void Break() override;
};

/// Shows its debris when broken, and is removed a little later.
class BreakableObjectNew : public Breakable {
    DECLARE_COMPONENT(BreakableObjectNew, Breakable);

public:
    Ref<Object> breakParticles;
    float time = 0; // seconds from the break to the removal

private:
    void Break() override;
};

} // namespace cubeburst
