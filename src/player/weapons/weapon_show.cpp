/*
 * Draws what a shot leaves to be seen: muzzle flash and light, ejected shells, projectiles, and
 * the sign that a target is locked. MuzzFlash sets the flash and light to full, and
 * FadeMuzzleFlash, meant to be run repeatedly, lowers them and switches them off at zero. Shells,
 * the held projectile and the flying missile are routines that wait between steps, so they look at
 * the weapon's state again after a wait. UpdateTargetLock casts a ray from the camera and
 * announces a lock when it is first gained.
 */
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/drawable.h"
#include "engine/render/lighting.h"
#include "frame/ui/hud/ui_game_play.h"
#include "player/fps_player.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/shell_ejection.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

/// A flash is solid at half alpha.
void Tint(Drawable& flash, Color color) {
    // Alpha 0.4 is drawn as 0.8, and from 0.5 upwards the flash is opaque.
    flash.color = color.WithAlpha(Clamp01(2 * color.a));
}

} // namespace

void Weapon::MuzzFlash() {
    constexpr float kLightIntensity = 8;
    if (!muzzleFlash) return;
    const bool underwater = FPSWalkerComponent->holdingBreath;
    // Under water the light stays off and the flash takes the water colour instead of white.
    if (muzzleLightObj && !underwater) {
        muzzleLightObj->intensity = kLightIntensity;
        muzzleLightObj->SetEnabled(true);
    }
    muzzleFlashColor = underwater ? playerWeapons->waterMuzzleFlashColor : Color::white;
    muzzleFlashColor.a = Random().Range(0.4f, 0.5f);
    Tint(*muzzleFlash, muzzleFlashColor);
    // A single flash gets a random roll so that successive shots don't look alike; a double one
    // keeps its orientation because its two halves have to stay on their muzzles.
    if (!isDoubleMuzzle)
        muzzleFlash->transform().SetLocalEulerAngles({0, 0, Random().Range(0.f, 360.f)});
    muzzleFlash->SetEnabled(true);
}

// Flash and light fade separately. The flash starts to fade at once, while the light holds its
// full intensity until muzzleLightDelay after the shot. MoveTowards stops exactly at 0, which is
// what lets the last test switch the light off.
void Weapon::FadeMuzzleFlash() {
    if (muzzleFlash && muzzleFlash->IsEnabled()) {
        muzzleFlashColor.a -= muzzleFlashReduction * Time::Delta();
        Tint(*muzzleFlash, muzzleFlashColor);
        muzzleFlash->SetEnabled(muzzleFlashColor.a > 0);
    }
    if (muzzleLightObj && muzzleLightObj->IsEnabled() &&
        Time::Now() > shootStartTime + muzzleLightDelay) {
        muzzleLightObj->intensity =
            MoveTowards(muzzleLightObj->intensity, 0, muzzleLightReduction * Time::Delta());
        muzzleLightObj->SetEnabled(muzzleLightObj->intensity > 0);
    }
}

void Weapon::ResetMuzzleFlashReduction(bool singleShots) {
    // Alpha lost per second. From a starting alpha of 0.5 the flash lasts about 0.25 seconds for
    // multiple projectiles, 0.14 for single shots and 0.08 otherwise.
    muzzleFlashReduction = projectileCount >= 2 ? 2 : singleShots ? 3.5f : 6.5f;
}

void Weapon::HideMuzzleFlash() {
    if (muzzleFlash) muzzleFlash->SetEnabled(false);
    if (muzzleLightObj) muzzleLightObj->SetEnabled(false);
}

Routine Weapon::SpawnShell() {
    if (shellEjectDelay > 0) co_await Seconds(shellEjectDelay);
    if (!shellPrefabRB || !shellEjectPosition) co_return;
    // Read after the delay, so that the shell leaves from where the weapon is now and not from
    // where it was when the shot was fired.
    const Vec3 position = shellEjectPosition->Position();
    const Quat rotation = shellEjectPosition->Rotation();
    const Ref<Object> shell = Instantiate(*shellPrefabRB, position, rotation, &object());
    // The random factors spread the shells. The vector is in the weapon's own axes and is turned
    // into world space before the impulse is applied.
    const Vec3 shellEjectDirection{shellSide * Random().Range(0.7f, 1.1f),
                                   shellUp * Random().Range(0.6f, 1.1f),
                                   shellForward * Random().Range(0.4f, 0.6f)};
    if (const Ref<Rigidbody> body = shell->Get<Rigidbody>()) {
        body->AddForce(transform().TransformDirection(shellEjectDirection) * shellForce,
                       ForceMode::Impulse);
    }
    const Ref<ShellEjection> ejection = shell->Get<ShellEjection>();
    if (!ejection) co_return;
    if (shellPrefabMesh) {
        ejection->lerpShell = Instantiate(*shellPrefabMesh, position, rotation, &object());
        ejection->lerpShell->transform().SetLocalScale(shellScale);
    }
    ejection->Eject(*this, *playerWeapons);
}

Routine Weapon::HideProjectile() {
    Switch(heldProjectileMesh, false);
    co_await Seconds(0.9f * reloadTime);
    // Checked after the wait, so the projectile stays hidden if the pool is empty by then. With a
    // reloadTime of 2 seconds it reappears after 1.8.
    if (ammo > 0) Switch(heldProjectileMesh, true);
}

void Weapon::FireProjectileGrenade() const {
    constexpr float kImpulse = -400; // along the projectile's own x axis
    if (!projectileObj || !projetileOrigin) return;
    const Ref<Object> ball =
        Instantiate(*projectileObj, projetileOrigin->Position(), projetileOrigin->Rotation());
    if (const Ref<Rigidbody> body = ball->Get<Rigidbody>())
        body->AddRelativeForce(kRight * kImpulse, ForceMode::Impulse);
}

void Weapon::FireProjectile(Vec3 target, Vec3 direction) {
    // FlyProjectile dereferences both of these without a check of its own, so it must be started
    // through here.
    if (projectileObj && mainCamTransform) Start(FlyProjectile(target, direction));
}

Routine Weapon::FlyProjectile(Vec3 target, Vec3 direction) {
    const Vec3 start = mainCamTransform->Position();
    const Ref<Object> missile = Instantiate(*projectileObj, start, Quat());
    // Flight ends by distance covered from the start, not by nearness to the target, so a step
    // that overshoots still ends it. The missile is tested as well because something else may
    // destroy it between frames.
    while (missile && Distance(start, missile->transform().Position()) < Distance(start, target)) {
        missile->transform().MoveLocally(direction * projectileSpeed);
        co_await NextFrame();
    }
    Destroy(missile);
    // The impact appears at the target itself, not at the point the missile reached.
    if (impactObj) Instantiate(*impactObj, target, Quat())->DestroyAfter(impactDuration);
}

void Weapon::UpdateTargetLock() {
    const auto hit = Physics::Raycast(mainCamTransform->Position(), mainCamTransform->Forward(),
                                      range(), bulletMask);
    if (hit && hit->collider->GetLayer() == Layer::NPCs) {
        // Announced before crosshairChangeOn, while CrossHitOn still tells whether this lock is
        // new.
        if (!CrossHitOn) AnnounceLock();
        crosshairChangeOn();
    } else if (CrossHitOn && (hit || !player->zoomed)) {
        Switch(CrossZoomAnim, false);
        ShowLock(false);
        crosshairChangeOff();
    }
}

void Weapon::AnnounceLock() const {
    if (player->zoomed) return Switch(CrossZoomAnim, true);
    const Ref<UIGamePlay> hud = Hud();
    const Ref<Animator> CrossAnim =
        hud && hud->crosshairsAim ? hud->crosshairsAim->Get<Animator>() : nullptr;
    // The animation is already running, so triggering it again would repeat it.
    if (CrossAnim && CrossAnim->IsInState("targetlockanim")) return;
    if (CrossAnim) CrossAnim->SetTrigger("TargetLock");
    ShowLock(true);
}

void Weapon::ShowLock(bool locked) const {
    if (!HasLockIndicator) return;
    if (TargetUnlocked) TargetUnlocked->SetEnabled(!locked);
    if (TargetLocked) TargetLocked->SetEnabled(locked);
}

} // namespace cubeburst
