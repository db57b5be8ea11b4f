#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Rigidbody;

/// An enemy's arrow. It hurts the player, and sticks for a moment in anything else.
class ArrowProjectile : public Component {
    DECLARE_COMPONENT(ArrowProjectile, Component);

public:
    /// Starts in front of the shooter. The farther the target, the harder it is thrown.
    void Fire(const Transform& shooter, int damage, Vec3 target);

private:
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;

    float ShotForce = 1;     // impulse for each metre to the target
    float LifeSpan = 5;      // seconds
    float StickTime = 0.75f; // seconds
    Ref<Rigidbody> Body;
    int Damage = 1;
    // Metres along the shooter's axes
    int offsety = 1;
    int offsetForward = 1;

    float T = 0; // its age
    bool Hit = false;
};

} // namespace cubeburst
