/*
 * Carries out an enemy's shots. Fire hands Shoot to the burst, and OnFrame steps that burst so
 * that its later shots follow. Shoot picks the aim and the damage, then sends an arrow or traces a
 * line, and its answer tells the burst whether the shot counted.
 */
#include "enemies/ground/enemy_weapon.h"

#include "enemies/arrow_projectile.h"
#include "enemies/enemy_shot.h"
#include "enemies/ground/enemy.h"
#include "engine/audio/audio_source.h"
#include "engine/render/drawable.h"
#include "player/fps_player.h"

namespace cubeburst {

RECORD(BaseEnemyWeapon::Properties) {
    FIELDS(burstShots, randomShots, maxBullets, range, fireRate, force, damage, flashTime,
           inaccuracy);
}

RECORD(BaseEnemyWeapon::Audio) {
    FIELDS(fireMinPitch, source, fireClip);
}

RECORD(BaseEnemyWeapon::Dependencies) {
    FIELDS(arrow, enemy, muzzleFlash);
}

COMPONENT(BaseEnemyWeapon) {
    FIELDS(properties, audio, dependencies, reach);
}

void BaseEnemyWeapon::Audio::PlayFire() const {
    if (!fireClip || !source || !source->IsEnabled()) return;
    // At the default of 0.86 the pitch varies between 0.86 and 1, so that repeated shots do not
    // sound alike.
    source->pitch = Random().Range(fireMinPitch, 1.0f);
    source->PlayClip(fireClip);
}

COMPONENT(EnemyWeapon) {
    OPERATIONS(Fire);
}

void EnemyWeapon::OnStart() {
    bullets = properties.maxBullets;
    currentDamage = properties.damage;
}

void EnemyWeapon::OnFrame() {
    burst.Step(BurstRules(), [this] { return Shoot(); });
}

void EnemyWeapon::OnAfterFrame() {
    if (dependencies.muzzleFlash) burst.ShowFlash(*dependencies.muzzleFlash, properties.flashTime);
}

void EnemyWeapon::Fire() {
    if (bullets != 0) burst.Fire(BurstRules(), [this] { return Shoot(); });
}

Burst::Rules EnemyWeapon::BurstRules() const {
    return {properties.burstShots, properties.randomShots, properties.fireRate};
}

bool EnemyWeapon::Shoot() {
    const Ref<Enemy>& enemy = dependencies.enemy;
    if (!enemy || !enemy->target) return false;
    // Drawn anew for each shot: a damage of 10 gives 10 to 20.
    const float damageResult = Random().Range(currentDamage, 2 * currentDamage);
    const Vec3 aim = enemy->target->Position() + properties.inaccuracy.GetOffset();
    const bool counts = dependencies.arrow
                            ? ShootArrow(aim, damageResult)
                            : ShootLine(enemy->eyePointPosition(), aim, damageResult);
    if (!counts) return false;
    audio.PlayFire();
    SetEnabled(true);
    return true;
}

bool EnemyWeapon::ShootArrow(Vec3 aim, float damage) {
    const Ref<ArrowProjectile> arrow = dependencies.arrow->Get<ArrowProjectile>();
    if (!arrow) return false;
    Instantiate(*arrow)->Fire(transform(), TruncateToInt(damage), aim);
    return true;
}

bool EnemyWeapon::ShootLine(Vec3 eye, Vec3 aim, float damage) {
    // With a reach of 2 and a target 5 away, the line stops after 2, finds nothing, and the shot
    // neither counts nor sounds.
    const Vec3 line = reach > 0 ? ClampLength(aim - eye, reach) : aim - eye;
    // The first solid thing takes the hit, so cover protects the player.
    const std::optional<CastHit> hit = Enemy::FirstInSight(eye, eye + line);
    if (!hit) return false;
    PushShotBody(*hit, line, properties.force);
    if (!IsPlayerLayer(hit->object().GetLayer())) {
        DamageBystander(hit->object(), damage, transform().Position());
    } else if (const Ref<FPSPlayer> player = dependencies.enemy->target->Get<FPSPlayer>()) {
        // Fractions are dropped: 13.7 costs the player 13.
        player->ApplyDamage(std::trunc(damage));
    }
    return true;
}

} // namespace cubeburst
