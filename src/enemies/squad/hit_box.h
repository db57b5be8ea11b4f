#pragma once

#include "engine/prelude.h"

namespace cubeburst {
class Rigidbody;
}

namespace cubeburst::Vantrel {

class HealthScript;

/// One body part of a squad soldier.
class HitBox : public Component {
    DECLARE_COMPONENT(HitBox, Component);

public:
    float damageTakenThisFrame = 0;

    void Damage(float damage);
    void ApplyDamage(float damage) { Damage(damage); }
    /// The part is pushed a frame later, when a killing blow has let it loose.
    void DamageAndPush(float damage, float force, Vec3 direction);
    /// For blasts. It ignores the multiplier.
    void SingleHitBoxDamage(float damage);

private:
    void OnCreate() override;

    Routine StoreDamageTakenRecently(float damage);
    Routine Push(Vec3 impulse);

    float damageMultiplyer = 1;
    Ref<Rigidbody> myRigidBody;
    Ref<HealthScript> myScript;
    /// A blast that reaches several such parts hurts the soldier once.
    bool canDoSingleHealthBoxDamage = true;
};

} // namespace cubeburst::Vantrel
