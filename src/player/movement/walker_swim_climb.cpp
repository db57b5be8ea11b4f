#include "engine/audio/audio.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/movement/movement.h"

namespace cubeburst {
namespace {

constexpr float kForwardInput = 0.1f;
// Degrees of pitch
constexpr float kFullSpeedPitch = 48;
constexpr float kDivePitch = -55;
constexpr float kWadePitch = -15;
// Metres a second
constexpr float kLift = 1; // while looking straight ahead
constexpr float kPaddleSpeed = 3;
constexpr float kSinkSpeed = 0.2f;
constexpr float kSlipSpeed = 6;
constexpr float kPaddleAcceleration = 4;
constexpr float kRungShare = 0.75f; // of the climbing speed, by the jump and crouch controls
// Seconds
constexpr float kPlungeTime = 0.2f;
constexpr float kSlipTime = 0.3f;
constexpr float kDrownInterval = 1.75f;

} // namespace

void FPSRigidBodyWalker::SetVerticalSpeed(float verticalSpeed) {
    movement->SetVelocity(Flat(movement->velocity()) + kUp * verticalSpeed);
}

void FPSRigidBodyWalker::Swim() {
    if (jumping) return;
    const float pitch = Pitch();
    const bool level = belowWater ? groundBelow && pitch <= kWadePitch : pitch >= kDivePitch;
    const bool stroking = InputComponent->moveY > kForwardInput && !level;
    SetVerticalSpeed(stroking ? swimSpeed * pitch / kFullSpeedPitch + kLift : 0);
    if (Time::Now() > swimStartTime + kPlungeTime) Float();
}

void FPSRigidBodyWalker::Float() {
    const InputControl& input = *InputComponent;
    float target = belowWater ? -kSinkSpeed : 0;
    if (input.jumpHold) {
        target = belowWater ? kPaddleSpeed : 0;
        if (holdingBreath) canWaterJump = false;
    } else if (input.crouchHold) {
        target = -kPaddleSpeed;
    }
    if (!belowWater && !input.jumpHold) canWaterJump = true;
    swimmingVerticalSpeed =
        MoveTowards(swimmingVerticalSpeed, target, kPaddleAcceleration * Time::Delta());
    // The water carries the body up to its surface and no further.
    if (!belowWater) swimmingVerticalSpeed = std::min(swimmingVerticalSpeed, 0.f);
    SetVerticalSpeed(movement->velocity().y + swimmingVerticalSpeed);
}

void FPSRigidBodyWalker::Breathe() {
    if (!holdingBreath) {
        if (std::exchange(drowning, false)) Audio::PlayOneShot(player->gasp, 0.75f);
        return;
    }
    const float now = Time::Now();
    const float underWater = now - diveStartTime;
    if (underWater > holdBreathDuration / 1.5f) drowning = true;
    // Each damage is due a whole interval after the one before, not after the step that dealt
    // it, so that the steps' length and the clock's rounding do not stretch the pace.
    if (underWater < holdBreathDuration) drownStartTime = diveStartTime + holdBreathDuration;
    if (now + Time::kPhysicsStep / 2 >= drownStartTime) {
        player->ApplyDamage(std::trunc(drownDamage));
        drownStartTime += kDrownInterval;
    }
}

void FPSRigidBodyWalker::Climb() {
    if (jumping) return;
    const InputControl& input = *InputComponent;
    if (input.moveY > kForwardInput) {
        verticalSpeedAmt =
            Clamp(climbSpeed * Pitch() / kFullSpeedPitch + kLift, -climbSpeed, climbSpeed);
    } else if (input.jumpHold || input.crouchHold) {
        inputY = input.jumpHold ? 1 : -1;
        inputYSmoothed = 1;
        verticalSpeedAmt = inputY * kRungShare * climbSpeed;
    } else {
        // A falling body slips a little before the hands hold.
        const bool slipping = !groundBelow && Time::Now() < landStartTime + kSlipTime;
        verticalSpeedAmt = slipping ? -kSlipSpeed : 0;
    }
    SetVerticalSpeed(verticalSpeedAmt);
}

} // namespace cubeburst
