/*
 * Turns look input into yaw and pitch and eases a transform towards them, with help in aiming at
 * enemies on touch and controller. SmoothMouseLook keeps the player's aim apart from recoil and
 * adds the two up in Target. AimingSnap carries a second look that copies the camera look's angles
 * each frame and casts a ray ahead. While that ray meets an enemy, it hands the enemy and a
 * different sensitivity to the camera look.
 */
#include "player/camera/smooth_mouse_look.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "frame/locator.h"
#include "player/fps_player.h"
#include "player/input/frame_order.h"
#include "player/input/input_control.h"

namespace cubeburst {
namespace {

Vec3 MiddleOf(const Object& target) {
    // The centre of the collider is preferred, as an object's origin may lie at its feet.
    const Ref<Collider> body = target.Get<Collider>();
    return body ? body->GetBounds().Center() : target.transform().Position();
}

} // namespace

COMPONENT(SmoothMouseLook) {
    FIELDS(sensitivity, sensitivityAmt, minimumX, maximumX, minimumY, maximumY, smoothSpeed,
           rotationX, rotationY, recoilX, recoilY, inputY, isSnapping, currentEnemy);
    OPERATIONS(Face);
    ORDER(PlayerOrder::kLook);
}

void SmoothMouseLook::OnStart() {
    const auto player = Locator::Get<FPSPlayer>();
    input = player ? player->Get<InputControl>() : FindFirst<InputControl>();
    sensitivityAmt = sensitivity;
    // Only the starting yaw is kept. rotationX counts from it, and a rotationY of 0 looks level.
    originalRotation = Euler(0, transform().EulerAngles().y, 0);
}

void SmoothMouseLook::OnDisable() {
    // OnFrame no longer runs to release the cursor once this is disabled.
    Input::SetCursorCaptured(false);
}

void SmoothMouseLook::OnFrame() {
    const bool running = Time::Scale() > 0 && Time::SmoothDelta() > 0;
    // Set before the early return, so that a pause gives the cursor back.
    Input::SetCursorCaptured(running);
    if (!running || !input) return;
    // Input is taken in even while snapping. AimingSnap steers its ray by these angles, so turning
    // away can let go of the enemy.
    TakeInput();

    Quat target = Target();
    if (Snaps()) {
        if (!currentEnemy || !currentEnemy->IsActive()) return;
        target = LookRotation(MiddleOf(*currentEnemy) - transform().Position());
    }
    // The factor 60 makes smoothSpeed the share covered per frame at 60 frames a second: 0.35
    // becomes 0.7 at 30. Dividing by the time scale keeps the easing equally quick in slow motion.
    const float share = smoothSpeed * Time::SmoothDelta() * 60 / Time::Scale();
    const Vec3 angles = EulerAngles(Slerp(transform().Rotation(), target, share));
    // Slerp can tilt the view on its way, so roll is cut off.
    transform().SetEulerAngles({angles.x, angles.y, 0});
}

void SmoothMouseLook::TakeInput() {
    const Vec2 turn = Vec2(input->lookX, input->lookY) * sensitivityAmt * Time::Scale();
    rotationX += turn.x;
    rotationY += turn.y;
    // The recoil moves into the aim and is zeroed, which leaves their sum, and so the view,
    // unchanged before the clamp.
    if (recoilY > maximumY - turn.y) rotationY += std::exchange(recoilY, 0.f);
    if (recoilX > maximumX - turn.x) rotationX += std::exchange(recoilX, 0.f);
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits shift by the recoil so that the sum stays in range: with a maximum of 80 and a
    // recoil of 5, rotationY stops at 75.
    rotationY = Clamp(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;
}

Quat SmoothMouseLook::Target() const {
    // Pitch is negated here and again in Face, and the two signs have to agree.
    return originalRotation * Euler(-(rotationY + recoilY), rotationX + recoilX, 0);
}

void SmoothMouseLook::Face(Vec3 direction) {
    // A zero direction gives no heading to turn to.
    if (Normalized(direction) == Vec3()) return;
    // Taking out the starting yaw gives angles in the terms of rotationX and rotationY. DeltaAngle
    // then turns 350 into -10, so the pitch clamp works on signed values.
    const Vec3 angles = EulerAngles(Inverse(originalRotation) * LookRotation(direction));
    rotationX = DeltaAngle(0, angles.y);
    inputY = rotationY = Clamp(-DeltaAngle(0, angles.x), minimumY, maximumY);
    recoilX = recoilY = 0;
    // Turns at once, without the easing of OnFrame.
    transform().SetRotation(Target());
}

float SmoothMouseLook::ClampAngle(float angle, float minimum, float maximum) {
    // Whole turns are removed first: 370 becomes 10, and -370 becomes -10.
    return Clamp(std::fmod(angle, 360.f), minimum, maximum);
}

COMPONENT(SmoothMouseLookKeyboard) {}

void SmoothMouseLookKeyboard::OnStart() {
    SmoothMouseLook::OnStart();
    // Otherwise physics could turn the body against the look.
    if (const auto body = Get<Rigidbody>()) body->freezeRotation = Axes::All();
}

COMPONENT(AimingSnap) {
    FIELDS(player, cameraObject, snapSensitivity, distanceToCheck, layerMask, hasSeenEnemy);
    OPERATIONS(SetOriginalValues, SetPosition);
}

void AimingSnap::OnStart() {
    smoothMouseLook = cameraObject->Get<SmoothMouseLook>();
    thisSmoothMouseLook = Get<SmoothMouseLook>();
    // Read from `sensitivity`, because sensitivityAmt is not filled in until the look's own
    // OnStart.
    originalSensitivity = smoothMouseLook->sensitivity;
    // The name has to match the entry in OPERATIONS.
    CallAfter("SetPosition", 1);
}

void AimingSnap::SetPosition() {
    const Transform& camera = cameraObject->transform();
    transform().SetPositionAndRotation(camera.Position(), camera.Rotation());
}

void AimingSnap::OnFrame() {
    // Recoil reaches the camera's look alone, and the two must never drift apart.
    thisSmoothMouseLook->originalRotation = smoothMouseLook->originalRotation;
    // Yaw needs its recoil added here, while inputY already includes the recoil in pitch.
    thisSmoothMouseLook->rotationX = smoothMouseLook->rotationX + smoothMouseLook->recoilX;
    thisSmoothMouseLook->rotationY = smoothMouseLook->inputY;
    // Taking the height alone from the camera leaves its sideways sway out of the ray.
    transform().SetPosition(Flat(player->transform().Position()) +
                            kUp * cameraObject->transform().Position().y);

    if (const Ref<Object> enemy = EnemyInSight()) {
        hasSeenEnemy = smoothMouseLook->isSnapping = true;
        smoothMouseLook->currentEnemy = enemy;
        smoothMouseLook->sensitivityAmt = thisSmoothMouseLook->sensitivityAmt = snapSensitivity;
    } else if (std::exchange(hasSeenEnemy, false)) {
        // The exchange makes this run once, in the first frame after the enemy is lost.
        SetOriginalValues();
    }
}

Ref<Object> AimingSnap::EnemyInSight() const {
    // A mouse needs no help.
    if (!Input::IsTouchMode() && Input::LastDevice() != Device::Controller) return {};
    const auto hit = Physics::Raycast(transform().Position(), transform().Forward(),
                                      distanceToCheck, layerMask, Triggers::Ignore);
    // Only the object that the ray reports is tested, so a wall that it meets first hides an enemy
    // behind it.
    return hit && hit->collider->HasTag(Tag::Enemy) ? &hit->object() : nullptr;
}

void AimingSnap::SetOriginalValues() {
    smoothMouseLook->sensitivityAmt = thisSmoothMouseLook->sensitivityAmt = originalSensitivity;
    smoothMouseLook->currentEnemy = {};
    smoothMouseLook->isSnapping = false;
}

} // namespace cubeburst
