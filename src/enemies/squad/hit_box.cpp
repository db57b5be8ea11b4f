/*
 * Turns a hit on one body part into damage for the soldier's shared HealthScript and, for
 * DamageAndPush, into a shove on the part's own Rigidbody. Ordinary hits are scaled by the part's
 * multiplier first, while blasts go through unscaled. Without a linked HealthScript a hit does
 * nothing at all.
 */
#include "enemies/squad/hit_box.h"

#include "enemies/squad/health_script.h"
#include "engine/physics/rigidbody.h"

namespace cubeburst::Vantrel {

COMPONENT(HitBox) {
    FIELDS(damageMultiplyer, myRigidBody, myScript, canDoSingleHealthBoxDamage,
           damageTakenThisFrame);
    OPERATIONS(Damage, ApplyDamage, DamageAndPush, SingleHitBoxDamage);
}

void HitBox::OnCreate() {
    myRigidBody = Get<Rigidbody>();
}

void HitBox::Damage(float damage) {
    if (!myScript) return;
    damage *= damageMultiplyer;
    Start("StoreDamageTakenRecently", StoreDamageTakenRecently(damage));
    myScript->Damage(damage);
}

void HitBox::DamageAndPush(float damage, float force, Vec3 direction) {
    if (!myScript) return;
    Damage(damage);
    Start(Push(direction * force));
}

void HitBox::SingleHitBoxDamage(float damage) {
    if (!myScript) return;
    if (canDoSingleHealthBoxDamage) {
        myScript->SingleHitBoxDamage(damage);
    } else {
        myScript->Damage(damage);
    }
}

// Subtracts its own amount rather than clearing the field, so taking back a hit of 10 leaves the 5
// that another hit added.
Routine HitBox::StoreDamageTakenRecently(float damage) {
    damageTakenThisFrame += damage;
    co_await NextFrame();
    damageTakenThisFrame -= damage;
}

Routine HitBox::Push(Vec3 impulse) {
    co_await NextFrame();
    if (myRigidBody) myRigidBody->AddForce(impulse, ForceMode::Impulse);
}

} // namespace cubeburst::Vantrel
