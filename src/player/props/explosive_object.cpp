/*
 * Carries an explosive from its last health, or a direct order, to its removal. Damage goes to the
 * Stats, whose onNoMoreHealth event leads through Dead to Explode. Explode lets only the first
 * call through, ends the collisions and starts Detonate, which waits, swaps the body for the
 * effect, sounds the bang, runs Reach on each collider in the radius and destroys the object when
 * the sound is over.
 */
#include "player/props/explosive_object.h"

#include "enemies/older/character_damage.h"
#include "enemies/squad/hit_box.h"
#include "enemies/stats.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace cubeburst {
namespace {

constexpr float kLeastDamage = 1;

} // namespace

COMPONENT(Explosive) {
    FIELDS(stats, explosionHeight, shockwaveHeight);
    OPERATIONS(Explode, Dead);
    lister.Method("Damage", &Self::DamageMessage);
}

void Explosive::OnStart() {
    if (stats) stats->events.onNoMoreHealth.Add(*this, &Explosive::Dead);
}

void Explosive::Damage(float amount) {
    if (stats) stats->Damage(amount);
}

void Explosive::DamageMessage(float amount) {
    if (stats && &stats->object() != &object()) Damage(amount);
}

void Explosive::Dead() {
    // Dead can also be called from outside, and does nothing while health remains.
    if (stats && !stats->Alive()) Explode();
}

void Explosive::Explode() {
    if (std::exchange(detonated, true)) return;
    // The middle is measured before the collider goes off, and kept in local space so that
    // Detonate can find it again if the object moves during the delay.
    const Ref<Collider> collider = Get<Collider>();
    const Vec3 middle =
        collider ? transform().InverseTransformPoint(collider->GetBounds().Center()) : Vec3();
    DamageRelay::StopColliding(object());
    // Without its collider it would sink into the floor.
    if (const Ref<Rigidbody> body = Get<Rigidbody>()) body->isKinematic = true;
    Start("Detonate", Detonate(middle));
}

Routine Explosive::Detonate(Vec3 middle) {
    co_await Seconds(damageDelay);
    ShowEffect();
    Hide();
    Bang();
    for (const Ref<Collider>& candidate :
         Physics::OverlapSphere(transform().Position(), radius, blastMask, Triggers::Ignore)) {
        if (candidate) Reach(*candidate, transform().TransformPoint(middle));
    }
    co_await RemoveAfterSound();
}

void Explosive::Hide() const {
    // The children are hidden only when the object has no renderer of its own.
    if (const Ref<MeshRenderer> own = Get<MeshRenderer>()) return own->SetEnabled(false);
    for (const Ref<MeshRenderer>& part : object().GetAllInChildren<MeshRenderer>())
        part->SetEnabled(false);
}

void Explosive::Reach(const Collider& candidate, Vec3 origin) {
    // From middle to middle: a ray between two things' feet would scrape along the floor.
    const auto hit = Physics::Raycast(origin, candidate.GetBounds().Center() - origin, radius,
                                      blastMask, Triggers::Ignore);
    // A ray that meets nothing within the radius means neither damage nor push.
    if (!hit) return;
    const float distance = Distance(transform().Position(), candidate.transform().Position());
    // With damage 200 and radius 7, a distance of 3.5 gives 100. The clamp is needed because a
    // large collider can overlap the sphere while its position lies beyond the radius, which would
    // make the amount negative.
    const float amount = explosionDamage * Clamp01(1 - Divide(distance, radius));
    // Whatever stands in the way takes the damage instead, but nothing shields the player.
    const Layer layer = candidate.GetLayer();
    // The layer stays the candidate's even when the ray struck something else: a wall in front of
    // an NPC is searched for enemy components, and takes nothing if it has none.
    if (amount >= kLeastDamage)
        HandOver(layer, layer == Layer::Player ? candidate.object() : hit->object(), amount);
    // The push goes to the candidate itself, even behind cover or when the damage is too small to
    // count.
    Push(candidate);
}

void Explosive::HurtEnemy(Object& enemy, float amount) {
    const Vec3 position = transform().Position();
    if (const auto health = enemy.Get<Stats>()) health->Damage(amount, {}, position);
    if (const auto older = enemy.Get<CharacterDamage>()) older->ApplyDamage(amount, {}, position);
    if (const auto part = enemy.Get<Vantrel::HitBox>()) part->SingleHitBoxDamage(amount);
}

COMPONENT(ExplosiveObject) {
    FIELDS(explosionEffect);
}

COMPONENT(ExplosiveObjectNew) {
    FIELDS(explosionEffect);
}

void ExplosiveObjectNew::HurtExplosive(Object& prop, float amount) {
    if (const auto explosive = prop.Get<ExplosiveObjectNew>()) explosive->Damage(amount);
}

COMPONENT(timedBombDetonate) {
    FIELDS(bombToGo, countDownTimer);
}

void timedBombDetonate::OnStart() {
    CallAfter(countDownTimer, [this] {
        if (bombToGo) bombToGo->Explode();
    });
}

} // namespace cubeburst
