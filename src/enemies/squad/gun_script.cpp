/*
 * Fires a soldier's bursts and flies the bullets. Each frame GunScript asks MayFire, which weighs
 * the brain's stance against what the target script knows; a refusal drops the burst and puts off
 * the next, and otherwise the burst calls back into Fire for its shots. Fire and AimPoint use
 * references without testing them, so they may run only after MayFire has agreed in the same
 * frame. Once made, a bullet is on its own: it casts a ray ahead, deals its damage on a hit, and
 * is destroyed a little later.
 */
#include "enemies/squad/gun_script.h"

#include "enemies/squad/base_script.h"
#include "enemies/squad/soldier_body.h"
#include "enemies/squad/target_script.h"
#include "engine/audio/audio.h"
#include "engine/render/drawable.h"
#include "player/fps_player.h"
#include "services/remote_config_manager.h"

namespace cubeburst::Vantrel {
namespace {

using Stance = BaseScript::Stance;

constexpr float kSurfaceGap = 0.01f;
constexpr float kFlashTime = 0.05f;
constexpr float kFiringAngle = 15;       // degrees that it may be off its enemy
constexpr float kSuppressingPace = 0.5f; // the factor on the pause between bursts

} // namespace

COMPONENT(BulletScript) {
    FIELDS(damageMethodName, speed, layerMask, maxLifeTime, damage, bulletForce, hitEffect,
           hitEffectDestroyTime, hitEffectTag, missEffect, missEffectDestroyTime,
           timeToDestroyAfterHitting, friendlyTag);
}

void BulletScript::OnStart() {
    // Clears away a bullet that never hits anything.
    object().DestroyAfter(maxLifeTime);
}

void BulletScript::OnFrame() {
    const float flight = speed * Time::Delta();
    if (flight <= 0) return;
    // The ray covers the whole step of this frame. At 1000 metres a second and 60 frames a second
    // that is about 16.7 metres, so testing only the end point would let bullets pass through
    // walls and people.
    const auto hit = Physics::Raycast(transform().Position(), transform().Forward(), flight,
                                      layerMask, Triggers::Ignore);
    transform().MoveLocally(kForward * (hit ? hit->distance : flight));
    if (hit) Start(ApplyDamage(*hit));
}

Routine BulletScript::ApplyDamage(CastHit hit) {
    Object& struck = hit.object();
    // With no friendlyTag set, the comparison holds for every tag, and whatever is hit takes
    // damage.
    if (struck.tag != friendlyTag) {
        if (const Ref<FPSPlayer> player = struck.Get<FPSPlayer>())
            player->ApplyDamage(RemoteConfigManager::RaisedDamage(damage));
        struck.Send(damageMethodName, damage);
    }
    ShowImpact(hit);
    // Stops OnFrame, so the bullet neither flies on nor hits twice. The rest of this routine must
    // still run while the component is disabled.
    SetEnabled(false);

    // By the next frame a soldier killed by this hit has had its limbs freed by HealthScript; an
    // impulse does not move a kinematic body.
    co_await NextFrame();
    if (const Ref<Rigidbody> body = hit.Body())
        body->AddForceAtPosition(transform().Forward() * bulletForce, hit.point,
                                 ForceMode::Impulse);
    object().DestroyAfter(timeToDestroyAfterHitting);
}

void BulletScript::ShowImpact(const CastHit& hit) const {
    if (hitEffect && hit.collider->HasTag(hitEffectTag)) {
        Instantiate(*hitEffect, hit.point, transform().Rotation())
            ->DestroyAfter(hitEffectDestroyTime);
    } else if (missEffect) {
        // Also used for a hit box when no hitEffect is set. The gap keeps the effect from lying in
        // the surface itself.
        Instantiate(*missEffect, hit.point + hit.normal * kSurfaceGap, LookRotation(hit.normal))
            ->DestroyAfter(missEffectDestroyTime);
    }
}

COMPONENT(GunScript) {
    FIELDS(bulletObject, bulletSpawn, muzzleFlash, fireSound, damage, range, inaccuracy,
           shotsPerBurst, timeBetweenShots, aimTime, pauseBetweenBursts);
}

void GunScript::OnStart() {
    brain = Get<BaseScript>();
}

void GunScript::OnFrame() {
    const Burst::Rules rules{.burstShots = shotsPerBurst, .fireRate = timeBetweenShots};
    const Burst::Shoot shoot = [this] {
        Fire();
        return true;
    };
    if (!MayFire()) {
        burst = {};
        // Keeps the later of the two times, so losing the shot never shortens a pause. With the
        // next burst due at 12 and an aimTime of 0.7, being blocked until 11.8 moves it to 12.5,
        // while being blocked only until 10 changes nothing.
        nextBurstTime = std::max(nextBurstTime, Time::Now() + aimTime);
        return;
    }
    burst.Step(rules, shoot);
    if (Time::Now() > nextBurstTime) {
        // The pause counts from the start of this burst, not from its last shot. Suppressing turns
        // the default 1.6 to 2.6 seconds into 0.8 to 1.3.
        nextBurstTime =
            Time::Now() + pauseBetweenBursts.Get() *
                              (brain->stance == Stance::Suppressing ? kSuppressingPace : 1);
        // Drawn once for the whole burst and before it starts, since its shots read it through
        // AimPoint.
        lead = Random().Fraction();
        burst.Fire(rules, shoot);
    }
}

void GunScript::OnAfterFrame() {
    if (muzzleFlash) burst.ShowFlash(*muzzleFlash, kFlashTime);
}

bool GunScript::MayFire() const {
    if (!brain || !brain->myTargetScript || !bulletObject || !bulletSpawn) return false;
    const TargetScript& eyes = *brain->myTargetScript;
    // Suppressing fires at the last known position unseen, Ready needs the enemy in sight, and any
    // other stance keeps the gun silent.
    const bool willing = brain->stance == Stance::Suppressing ||
                         (brain->stance == Stance::Ready && eyes.canSeeTarget);
    const Vec3 line = eyes.lastKnownPosition - eyes.Middle();
    return willing && eyes.currentEnemyTarget && !brain->isDodging() && Length(line) < range &&
           Angle(transform().Forward(), Flat(line)) < kFiringAngle &&
           eyes.IsInViewFrom(brain->Feet(), bulletSpawn->Position());
}

void GunScript::Fire() {
    const Vec3 muzzle = bulletSpawn->Position();
    // Degrees of pitch and yaw, applied in the frame of the aim. At 20 metres the default 2
    // degrees put a shot up to about 0.7 metres off, and twice that on the move.
    const Vec2 stray = Random().InsideUnitCircle() * inaccuracy * (brain->IsMoving() ? 2.0f : 1.0f);
    Instantiate(*bulletObject, muzzle,
                LookRotation(AimPoint() - muzzle) * Euler(stray.x, stray.y, 0))
        ->damage = damage;
    Audio::PlayAt(fireSound, muzzle);
    if (brain->animationScript) brain->animationScript->ShowRecoil();
}

Vec3 GunScript::AimPoint() const {
    const TargetScript& eyes = *brain->myTargetScript;
    if (!eyes.canSeeTarget) return eyes.lastKnownPosition;
    const Vec3 middle = eyes.currentEnemyTarget->Middle();
    const Ref<Rigidbody> body = eyes.currentEnemyTarget->Get<Rigidbody>();
    // An enemy crossing at 5 metres a second 40 metres away, with a bullet speed of 1000, moves
    // 0.2 metres during the flight; a lead of 0.5 aims 0.1 metres ahead. Only movement along the
    // ground is allowed for.
    const float flightTime = Divide(Distance(middle, eyes.Middle()), bulletObject->speed);
    return body ? middle + Flat(body->Velocity()) * flightTime * lead : middle;
}

} // namespace cubeburst::Vantrel
