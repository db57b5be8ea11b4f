/*
 * Fires bursts for a patrolling NPC. Fire begins a burst and OnFrame steps it; both hand
 * FireOneShot to the Burst, along with the counts and the interval from BurstRules. A shot casts a
 * ray based on the player's last seen position, and Deliver either harms what the ray struck or
 * launches an arrow.
 */
#include "enemies/older/npc_attack.h"

#include "enemies/arrow_projectile.h"
#include "enemies/enemy_shot.h"
#include "enemies/older/ai.h"
#include "enemies/ranges.h"
#include "enemies/stats.h"
#include "engine/audio/audio_source.h"
#include "engine/render/drawable.h"
#include "player/fps_player.h"
#include "player/hazards.h"
#include "services/remote_config_manager.h"

namespace cubeburst {

COMPONENT(NPCAttack) {
    FIELDS(AIComponent, range, inaccuracy, fireRate, burstShots, randomShots, force, damage,
           damageAmt, bulletsPerClip, ammo, reloadTime, reloadsnd, noammosnd, flashTime,
           muzzleFlash, ArrowObj, firesnd, fireSndRandPitch, bulletsLeft);
    OPERATIONS(Fire, RecalculateDifficulty);
}

void NPCAttack::OnStart() {
    AIComponent = Get<AI>();
    bulletsLeft = bulletsPerClip;
    damage = difficulty.Scaled(damage);
}

void NPCAttack::OnFrame() {
    burst.Step(BurstRules(), [this] { return FireOneShot(); });
}

void NPCAttack::OnAfterFrame() {
    if (muzzleFlash) burst.ShowFlash(*muzzleFlash, flashTime);
}

void NPCAttack::Fire() {
    if (bulletsLeft != 0) burst.Fire(BurstRules(), [this] { return FireOneShot(); });
}

void NPCAttack::RecalculateDifficulty() {
    damage = difficulty.Rescaled(damage);
}

bool NPCAttack::FireOneShot() {
    // The aim comes from the brain, so without one no shot counts.
    if (!AIComponent) return false;
    const Vec3 position = transform().Position();
    const Vec3 toEye = kUp * AIComponent->eyeHeight;
    // With eyeHeight 2 and inaccuracy 0.5 the aim lies 1 m below the last seen position, then
    // strays by up to 0.5 m along each axis.
    const Vec3 aim = AIComponent->lastVisiblePlayerPosition - toEye / 2.f +
                     FloatRange{-inaccuracy, inaccuracy}.GetOffset();
    if (const auto hit = Physics::Raycast(position + toEye, aim - position, range,
                                          Physics::kCastLayers, Triggers::Ignore))
        Deliver(*hit, aim);
    PlayFireSound();
    SetEnabled(true);
    return true;
}

void NPCAttack::Deliver(const CastHit& hit, Vec3 aim) {
    PushShotBody(hit, aim - transform().Position(), force);
    // Kept in a member because HandOver reads it. A damage of 10 gives 10 to 20.
    damageAmt = Random().Range(damage, 2 * damage);
    // A bow's ray deals no damage itself: the arrow carries the amount, cut to a whole number, so
    // 14.7 becomes 14.
    if (!ArrowObj) {
        HandOver(hit.object());
    } else if (const Ref<ArrowProjectile> arrow = ArrowObj->Get<ArrowProjectile>()) {
        Instantiate(*arrow)->Fire(transform(), TruncateToInt(damageAmt), aim);
    }
}

void NPCAttack::HandOver(Object& struck) const {
    const Vec3 position = transform().Position();
    // Whatever is off the player's layers counts as a bystander, and on the NPCs layer its Stats,
    // if it has one, is damaged as well.
    if (!IsPlayerLayer(struck.GetLayer())) {
        DamageBystander(struck, damageAmt, position);
        const Ref<Stats> stats = struck.Get<Stats>();
        if (stats && struck.GetLayer() == Layer::NPCs) stats->Damage(damageAmt, {}, position);
    } else if (const auto player = struck.Get<FPSPlayer>()) {
        player->ApplyDamage(RemoteConfigManager::RaisedDamage(damageAmt));
    } else if (const auto leanColliderDamage = struck.Get<LeanColliderDamage>()) {
        leanColliderDamage->ApplyDamage(damageAmt);
    }
}

void NPCAttack::PlayFireSound() const {
    const Ref<AudioSource> source = Get<AudioSource>();
    if (!source || !source->IsEnabled()) return;
    source->pitch = Random().Range(fireSndRandPitch, 1.0f);
    source->PlayClip(firesnd);
}

} // namespace cubeburst
