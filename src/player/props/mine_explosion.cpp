/*
 * Plays two roles with one component. With isRadiusCollider set it is a child's sensor, which only
 * watches for something treading on it and sets off the mine on its parent; otherwise it is the
 * mine, which settles on the ground, answers damage and explodes. SetOff marks it detonated and
 * starts Detonate, where the triggered flag decides whether the delay comes before or after the
 * bang. HurtAllInSight then hurts and pushes whatever has a clear line to the mine.
 */
#include "player/props/mine_explosion.h"

#include "enemies/older/character_damage.h"
#include "enemies/stats.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "frame/locator.h"
#include "player/camera/world_recenter.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

constexpr float kReach = 1.5f; // times the trigger's radius
constexpr float kSettleDepth = 2;
constexpr float kQuietAfterRecenter = 0.3f; // seconds
constexpr LayerMask kTreadingLayers{Layer::Player, Layer::NPCs, Layer::BlastTarget,
                                    Layer::FallingProp};

} // namespace

COMPONENT(MineExplosion) {
    FIELDS(explosionFX, beepFx, isRadiusCollider, initPosMask, triggered, explosionEffect,
           inPosition, explodePos);
    OPERATIONS(ApplyDamage);
}

void MineExplosion::OnStart() {
    if (const auto player = Locator::Get<FPSPlayer>())
        WorldRecenterComponent = player->Get<WorldRecenter>();
    if (isRadiusCollider) return;
    // The sensor's radius replaces the configured one. With a sensor of 2, HurtAllInSight looks 3
    // units out.
    if (const auto sensor = GetInChildren<SphereCollider>()) radius = sensor->Radius();
    Settle();
}

// The search runs along the mine's own downward axis, so a tilted mine looks for ground along its
// tilt. If none is found within the depth, it stays where it is.
void MineExplosion::Settle() {
    const auto ground =
        Physics::Raycast(transform().Position(), -transform().Up(), kSettleDepth, initPosMask);
    if (ground)
        transform().SetPositionAndRotation(ground->point, FromToRotation(kUp, ground->normal));
}

void MineExplosion::OnTriggerBegin(Collider& other) {
    if (!isRadiusCollider || detonated || !kTreadingLayers.Has(other.GetLayer())) return;
    // Entries just after a recentring are ignored. The window shrinks with the time scale: 0.15 at
    // half speed.
    if (WorldRecenterComponent && Time::Now() <= WorldRecenterComponent->worldRecenterTime +
                                                     kQuietAfterRecenter * Time::Scale())
        return;
    const Ref<Object> parent = object().Parent();
    const Ref<MineExplosion> mine = parent ? parent->Get<MineExplosion>() : nullptr;
    if (!mine || mine->detonated) return;
    detonated = true;
    // This has to be set before SetOff, because Detonate picks its order by it.
    mine->triggered = true;
    mine->SetOff();
}

void MineExplosion::ApplyDamage(float) {
    if (!isRadiusCollider && !detonated) SetOff();
}

void MineExplosion::SetOff() {
    // Marked before anything explodes, so two mines in reach of each other cannot keep setting
    // each other off.
    detonated = true;
    if (const auto sensor = GetInChildren<SphereCollider>()) sensor->SetEnabled(false);
    Start("Detonate", Detonate());
}

Routine MineExplosion::Detonate() {
    const Ref<AudioSource> source = Get<AudioSource>();
    // A trodden mine beeps, waits, then bangs and hurts together. One set off by damage bangs at
    // once and hurts after the delay.
    if (triggered) {
        if (source && beepFx) source->PlayClip(beepFx);
        co_await Seconds(damageDelay);
    }
    if (const Ref<MeshRenderer> body = Get<MeshRenderer>()) body->SetEnabled(false);
    // Bang plays whatever clip the source holds, so the explosion's must be in place first.
    if (source) source->clip = explosionFX;
    Bang();
    if (!triggered) co_await Seconds(damageDelay);
    HurtAllInSight();
    // The collider must last until here: the sight test looks for it, and with it off nobody would
    // be hurt.
    DamageRelay::StopColliding(object());
    co_await RemoveAfterSound();
}

void MineExplosion::HurtAllInSight() {
    const Ref<Collider> own = Get<Collider>();
    if (!own) return;
    for (const Ref<Collider>& candidate : Physics::OverlapSphere(
             transform().Position(), radius * kReach, blastMask, Triggers::Ignore)) {
        if (!candidate || &candidate->object() == &object()) continue;
        const auto line = Physics::Linecast(candidate->GetBounds().Center(),
                                            own->GetBounds().Center(), blastMask, Triggers::Ignore);
        // The first thing on the line must be the mine's own collider, so anything else in
        // blastMask gives cover, and the mine's own layer must be in that mask too.
        if (!line || line->collider != own) continue;
        // The damage is the full amount at any distance.
        HandOver(candidate->GetLayer(), candidate->object(), explosionDamage);
        Push(*candidate);
    }
}

void MineExplosion::HurtEnemy(Object& enemy, float amount) {
    const Vec3 position = transform().Position();
    if (const auto older = enemy.Get<CharacterDamage>()) older->ApplyDamage(amount, {}, position);
    // Of the enemies with Stats, only vehicles need fear a mine.
    if (const auto health = enemy.Get<Stats>(); health && enemy.HasTag(Tag::Metal))
        health->Damage(amount, {}, position);
}

} // namespace cubeburst
