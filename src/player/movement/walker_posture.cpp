/*
 * Switches the body between standing, crouching and lying, and makes it jump. Posture lives in
 * `crouched` and `prone`, of which the code here sets at most one, and the capsule itself is not
 * resized. A button acts once per press, and rising needs headroom from HasRoomFor. SettleCamera
 * restores the quick camera after a slow rise, and UpdateJump turns presses into Leap.
 */
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

// The seconds that the camera takes to follow
constexpr float kQuickDamp = 0.1f;
constexpr float kStandDamp = 0.2f;
constexpr float kProneDamp = 0.25f;
constexpr float kNearlyRisen = 0.95f;

constexpr float kClearance = 0.1f;
/// The ground probe still finds the ground for a moment after the take-off.
constexpr float kShortestJump = 0.05f;
constexpr float kTakeOffTime = 0.3f;

} // namespace

bool FPSRigidBodyWalker::HasRoomFor(float height) const {
    const float radius = capsule->Radius();
    // The test capsule grows up from the feet. With a radius of 0.5 and a height of 1.8 its sphere
    // centres lie 0.6 and 1.3 above them, and its lowest point is 0.15 up, so the floor does not
    // count as an obstacle. For a height of 0.9 both centres meet at 0.6.
    const Vec3 feet = position() - kUp * capsule->Height() / 2.f;
    const Vec3 low = feet + kUp * (radius + kClearance);
    const Vec3 high = feet + kUp * std::max(height - radius, radius + kClearance);
    return !Physics::CheckCapsule(low, high, radius * 0.9f, clipMask, Triggers::Ignore);
}

void FPSRigidBodyWalker::StandUp() {
    // Without headroom the posture silently stays as it was, so callers cannot assume that the
    // body stands afterwards.
    if ((!crouched && !prone) || !HasRoomFor(standingCapsuleheight)) return;
    // Chosen before the flags are cleared, since it depends on the posture being left.
    camDampSpeed = prone ? kProneDamp : kStandDamp;
    crouched = prone = false;
}

void FPSRigidBodyWalker::UpdateCrouch() {
    if (!InputComponent->crouchHold || swimming || climbing) {
        crouchState = false;
        if (crouched && (sprintActive || swimming || climbing)) StandUp();
        return;
    }
    // Holding the button does nothing more until it is released.
    if (std::exchange(crouchState, true)) return;

    sprintActive = false;
    if (crouched) {
        // Only rising is checked for room; going from standing to a crouch needs none.
        StandUp();
    } else if (!prone || HasRoomFor(crouchingCapsuleHeight)) {
        camDampSpeed = prone ? kProneDamp : kQuickDamp;
        crouched = true;
        prone = false;
    }
}

void FPSRigidBodyWalker::UpdateProne() {
    if (!InputComponent->proneHold || swimming || climbing) {
        proneState = false;
        if (prone && (sprintActive || swimming || climbing)) StandUp();
    } else if (!std::exchange(proneState, true)) {
        sprintActive = crouchRisen = proneRisen = false;
        if (prone) {
            StandUp();
        } else {
            camDampSpeed = kQuickDamp;
            prone = true;
            crouched = false;
        }
    }
    proneMove = moving && prone;
}

void FPSRigidBodyWalker::SettleCamera() {
    if (!mainCamTransform) return;
    // Measured from the body's centre. Each flag lets its switch happen once, until a prone press
    // clears it.
    const float eyeHeight = mainCamTransform->Position().y - position().y;
    if (allowProne && !prone && !proneRisen && eyeHeight > kNearlyRisen * standingCamHeight) {
        camDampSpeed = kQuickDamp;
        proneRisen = true;
    }
    if (!crouchRisen && eyeHeight > kNearlyRisen * crouchingCamHeight) {
        camDampSpeed = kQuickDamp;
        crouchRisen = true;
    }
}

void FPSRigidBodyWalker::UpdateJump() {
    const InputControl& input = *InputComponent;
    if (input.jumpPress && (crouched || prone)) {
        StandUp();
        // Restarting the landing time keeps this same press from also jumping, because CanJump
        // waits `antiBunnyHopFactor` seconds after it.
        landStartTime = Time::Now();
    }
    if (!grounded) {
        // Here `doublejumping` means that the second leap is still unused: the first jump sets it
        // and this one spends it.
        if (candoublejump && doublejumping && jumping && input.jumpPress) {
            doublejumping = false;
            Leap(doublejumpSpeed);
        }
        return;
    }

    const float now = Time::Now();
    // 0.2 seconds after take-off, a body still rising is not taken as landed, while one no longer
    // rising is.
    const float leastAirTime = rigidbody->Velocity().y > 0 ? kTakeOffTime : kShortestJump;
    if (jumping && now > jumpTimer + leastAirTime) {
        if (!inWater) Audio::PlayOneShot(landfx);
        PlayCameraClip("CameraLand");
        // Clearing `jumpBtn` demands a release of the button before the next jump, so holding it
        // does not hop on and on.
        jumping = jumpBtn = false;
    }
    if (input.jumpPress && CanJump()) {
        jumpTimer = now;
        jumping = doublejumping = true;
        Leap(swimming ? jumpSpeed * waterJumpFactor : jumpSpeed);
    }
    if (!input.jumpHold && !input.jumpPress && now > landStartTime + antiBunnyHopFactor)
        jumpBtn = true;
}

bool FPSRigidBodyWalker::CanJump() const {
    const bool upright = !crouched && !prone && !climbing && !jumping;
    const bool footing = !belowWater && canWaterJump && (!rayTooSteep || inWater);
    return jumpBtn && upright && footing && !player->zoomed &&
           Time::Now() > landStartTime + antiBunnyHopFactor;
}

void FPSRigidBodyWalker::Leap(float strength) {
    Audio::PlayOneShot(player->jumpfx);
    PlayCameraClip("CameraJump");
    // A strength of 3 with a gravity of 15 gives the root of 90, about 9.5 metres a second: enough
    // to rise 3 metres against that pull alone. The speed replaces the present vertical one, so a
    // second leap also cancels a fall. The floor of 0 keeps the root defined.
    SetVerticalSpeed(std::sqrt(std::max(2 * strength * static_cast<float>(gravity), 0.f)));
}

} // namespace cubeburst
