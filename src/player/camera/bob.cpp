/*
 * Turns walking into a sine wave and hands it to CameraKick as a sideways offset, a height and
 * rocking angles. Both bobs share the same path: Advance samples the wave and moves its clock,
 * Swing scales the sample, and Damp smooths the result.
 */
#include "player/camera/bob.h"

#include "frame/locator.h"
#include "player/camera/camera_kick.h"
#include "player/movement/footsteps.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/ironsights.h"

namespace cubeburst {
namespace {

constexpr float kStride = 2 * kPi;
constexpr float kSmoothing = 0.1f; // seconds

bool IsClockRunning() {
    // Swing divides by the frame's length, so a frame without any must be skipped.
    return Time::Scale() > 0 && Time::Delta() > 0;
}

} // namespace

COMPONENT(Bob) {
    FIELDS(playerObj, bobbingSpeed, bobbingAmount);
}

void Bob::OnStart() {
    FPSWalkerComponent = playerObj->Get<FPSRigidBodyWalker>();
    Locator::Fetch(CameraKickComponent);
}

bool Bob::IsStriding() const {
    return FPSWalkerComponent->moving && FPSWalkerComponent->grounded;
}

bool Bob::Advance() {
    if (!IsStriding()) {
        // Standing still or leaving the ground restarts the wave; Damp hides the jump in the
        // offset.
        timer = waveslice = 0;
        return false;
    }
    // The larger axis sets the pace, so a diagonal push of (1, 1) strides no faster than (1, 0).
    const float inputSpeed =
        std::max(std::abs(FPSWalkerComponent->inputX), std::abs(FPSWalkerComponent->inputY));
    waveslice = std::sin(timer);
    timer += Time::Delta() * bobbingSpeed * inputSpeed;
    if (timer <= kStride) return false;
    // Keeping the remainder holds the rhythm steady at any frame rate: a timer that reaches 6.4
    // goes on from about 0.117, not from 0.
    timer -= kStride;
    return true;
}

float Bob::TotalAxes() const {
    return Clamp01(std::abs(FPSWalkerComponent->inputX) + std::abs(FPSWalkerComponent->inputY));
}

float Bob::Swing() {
    // With a 0.02 s frame and an amount of 3 * 0.02 = 0.06, a full wave gives 0.06 / 0.02 * 0.01 =
    // 0.03, and the frame's length cancels out.
    translateChange = waveslice * bobbingAmount * TotalAxes();
    // The weapon's view hands over amounts that are already scaled by the frame's length.
    return translateChange / Time::Delta() * 0.01f;
}

float Bob::Damp(float dampTo, float seconds) {
    dampOrg = SmoothDamp(dampOrg, dampTo, dampVelocity, seconds, Time::Delta());
    return dampOrg;
}

COMPONENT(HorizontalBob) {}

void HorizontalBob::OnFrame() {
    if (!IsClockRunning()) return;
    Advance();
    CameraKickComponent->dampOriginX = Damp(Swing(), kSmoothing);
}

COMPONENT(VerticalBob) {
    FIELDS(rollingAmount, yawingAmount, pitchingAmount);
}

void VerticalBob::OnStart() {
    Bob::OnStart();
    // Starting at the walker's height keeps the first frames from gliding up from zero.
    dampOrg = FPSWalkerComponent->midPos;
}

void VerticalBob::OnFrame() {
    if (!IsClockRunning()) return;
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    // Advance stands first in the condition because it must run even when the walker mutes its
    // steps, and because Swing and Rock read the waveslice that it sets.
    if (Advance() && !walker.noClimbingSfx) walker.FootstepsComponent->FootstepSfx();

    CameraKick& camera = *CameraKickComponent;
    const float offset = Swing() + (IsStriding() ? 0 : IdleBob());
    camera.dampOriginY = Damp(walker.midPos + offset, walker.camDampSpeed);
    camera.bobAngles =
        SmoothDamp(camera.bobAngles, Rock(), dampVelocity2, kSmoothing, Time::Delta());
}

Vec3 VerticalBob::Rock() {
    // One roll spans a step of each foot.
    timerRoll = IsStriding() ? Repeat(timerRoll + bobbingSpeed / 2 * Time::Delta(), kStride) : 0;
    // The roll ignores how hard the player pushes: at a bobbingSpeed of 10 it takes 1.26 s, twice
    // a stride at full push.
    const float wavesliceRoll = std::sin(timerRoll);
    translateChangePitch = waveslice * pitchingAmount * TotalAxes();
    // Unlike pitch and roll, yaw is not scaled by the push.
    translateChangeYaw = wavesliceRoll * yawingAmount;
    translateChangeRoll = wavesliceRoll * rollingAmount * TotalAxes();
    return {translateChangePitch, translateChangeYaw, translateChangeRoll};
}

float VerticalBob::IdleBob() const {
    // Used whenever there is no stride, in the air too. Swimming sways by 0.08 over about 3.8 s,
    // idling by 0.015 over about 5 s.
    const Ironsights& view = *playerObj->Get<Ironsights>();
    if (FPSWalkerComponent->swimming)
        return view.cameraSwimBob ? std::sin(Time::Now() * 1.65f) * 0.08f : 0;
    return view.cameraIdleBob ? std::sin(Time::Now() * 1.25f) * 0.015f : 0;
}

} // namespace cubeburst
