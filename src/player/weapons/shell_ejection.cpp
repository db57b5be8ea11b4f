/*
 * Carries a spent shell from the gun into the world. Eject ties the body and its visible part,
 * lerpShell, to the holder; the physics steps then watch how long it has been held and how the
 * player moves, until Release lets both go. In between, lerpShell is drawn towards the body frame
 * by frame. parentState separates the held phase from the free one.
 */
#include "player/weapons/shell_ejection.h"

#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {

COMPONENT(ShellEjection) {
    FIELDS(shellSounds, lerpShell);
}

void ShellEjection::Eject(const Weapon& weapon, PlayerWeapons& holder) {
    constexpr float rotateAmt = 0.1f;
    PlayerWeaponsComponent = &holder;
    startTime = Time::Now();
    parentState = true;
    MoveUnder(&holder.object());
    object().DestroyAfter(static_cast<float>(weapon.shellDuration));

    const Ref<Rigidbody> body = Get<Rigidbody>();
    if (!body) return;
    body->maxAngularVelocity = 100;
    // The tumble goes either way with equal chance. With shellRotateUp at 0.25 its size lies
    // between 0.25 * 0.4 = 0.1 and 0.25 * 0.6 = 0.15, before the division below.
    const float up = weapon.shellRotateUp * (Random().Chance(0.5f) ? -1.f : 1.f) *
                     Random().Range(0.4f, 6 * rotateAmt);
    const float side = weapon.shellRotateSide * Random().Range(rotateAmt, 0.175f);
    body->AddRelativeTorque(Vec3(up, side, 0) / (Time::kPhysicsStep * 100));
}

void ShellEjection::MoveUnder(const Ref<Object>& parent) const {
    object().SetParent(parent);
    if (lerpShell) lerpShell->SetParent(parent);
}

void ShellEjection::OnFrame() {
    if (!lerpShell) return;
    // A frame of 1/128 s closes half of the remaining gap, and one of 1/64 s all of it.
    const float share = 64 * Time::Delta();
    Transform& seen = lerpShell->transform();
    seen.SetPositionAndRotation(Lerp(seen.Position(), transform().Position(), share),
                                Slerp(seen.Rotation(), transform().Rotation(), share));
}

void ShellEjection::OnPhysicsStep() {
    constexpr float kHeldTime = 0.35f, kHeldTimeOnPlatform = 0.5f;
    if (!parentState || !PlayerWeaponsComponent) return;
    const FPSRigidBodyWalker& walker =
        *PlayerWeaponsComponent->playerObj->Get<FPSRigidBodyWalker>();
    const Vec3 velocity = walker.rigidbody->Velocity();
    const float age = Time::Now() - startTime;
    // On a platform only the age counts, and the full velocity is passed on. Elsewhere a weapon
    // switch, a sprint or crawling ends the hold before 0.35 s.
    if (walker.parentState) {
        if (age > kHeldTimeOnPlatform) Release(velocity);
    } else if (age > kHeldTime || PlayerWeaponsComponent->switching ||
               (walker.sprintActive && !walker.cancelSprint) ||
               (walker.proneMove && walker.grounded)) {
        Release(walker.sprintActive || walker.canRun ? Vec3() : Flat(velocity));
    }
}

void ShellEjection::Release(Vec3 playerVelocity) {
    // From now on OnPhysicsStep returns early, so the push below is given once.
    parentState = false;
    MoveUnder({});
    // From here on the world's camera shows it, so that walls hide it.
    if (lerpShell) lerpShell->SetLayerWithChildren(object().GetLayer());
    if (const Ref<Rigidbody> body = Get<Rigidbody>())
        body->AddForce(playerVelocity, ForceMode::VelocityChange);
}

void ShellEjection::OnContactBegin(const Contact& contact) {
    if (std::exchange(soundState, false))
        Audio::PlayAt(Random().Pick(shellSounds), transform().Position(), 0.75f);
    if (contact.other.GetLayer() == Layer::MovingPlatform) Destroy(lerpShell);
}

COMPONENT(KunaiRotation) {
    FIELDS(xSpeed, ySpeed, zSpeed);
}

} // namespace cubeburst
