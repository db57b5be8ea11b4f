/*
 * Moves and rocks the camera after the frame, once the body and the bobs have had their turn.
 * Follow smooths the body's position into tempLerpPos, Place adds the bob offsets, Rock turns the
 * view, and DipOnLanding lowers the weapon. Position is set on the parent object and rotation on
 * the camera itself, so the two can change independently.
 */
#include "player/camera/camera_kick.h"

#include "engine/animation/animation.h"
#include "frame/locator.h"
#include "player/camera/world_recenter.h"
#include "player/fps_player.h"
#include "player/input/frame_order.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/ironsights.h"

namespace cubeburst {
namespace {

// Seconds
constexpr float kSnapAfterShift = 0.3f;
constexpr float kPlatformSmoothing = 0.025f;
constexpr float kSettleTime = 1;

constexpr float kSettleReturnSpeed = 32;
constexpr float kUsualReturnSpeed = 4;
constexpr float kKickRate = 75; // degrees a second for each unit of a kick angle
constexpr float kLeanRoll = 3;
constexpr float kSmallDrop = 1.25f;

} // namespace

COMPONENT(CameraKick) {
    FIELDS(playerObj, weaponObj, gun, CameraYawAmt, CameraPitchAmt, CameraRollAmt, camSmoothSpeed,
           landTime, landAmt, gunDown);
    OPERATIONS(Respawn);
    // The weapons follow the camera once it has found its place.
    ORDER(PlayerOrder::kLook);
}

void CameraKick::OnCreate() {
    // The bobs look this component up in their OnStart.
    Locator::Add(*this);
    FPSWalkerComponent = playerObj->Get<FPSRigidBodyWalker>();
    IronsightsComponent = playerObj->Get<Ironsights>();
    FPSPlayerComponent = playerObj->Get<FPSPlayer>();
    WorldRecenterComponent = playerObj->Get<WorldRecenter>();

    // A level places the body alone.
    const Transform& body = playerObj->transform();
    // All three points begin at the body, so the first smoothing step has no distance to cover.
    // The height matches the one from which VerticalBob starts.
    tempLerpPos = targetPos = spawnPointParent = body.Position();
    dampOriginY = FPSWalkerComponent->midPos;
    object().Parent()->transform().SetRotation(body.Rotation());
    Place(tempLerpPos + kUp * dampOriginY);
}

void CameraKick::OnStart() {
    spawnRotation = transform().LocalRotation();
}

void CameraKick::Respawn() {
    tempLerpPos = targetPos = spawnPointParent + kUp * FPSWalkerComponent->standingCamHeight;
    // A speed left over from before the respawn would carry the smoothing away from the new place.
    dampVel = {};
    Place(tempLerpPos);
    transform().SetLocalRotation(spawnRotation);
}

void CameraKick::OnAfterFrame() {
    // Follow divides by the time scale, so a stopped clock must not get that far.
    if (Time::Scale() <= 0 || Time::Delta() <= 0) return;
    Follow();
    // The offsets are added after the smoothing, so the glide does not flatten the bobbing.
    // Sideways sway runs along the body's right.
    Place(tempLerpPos + playerObj->transform().Right() * dampOriginX + kUp * dampOriginY);
    Rock();
    DipOnLanding();
}

void CameraKick::Follow() {
    const Transform& body = playerObj->transform();
    if (WorldRecenterComponent &&
        Time::Now() < WorldRecenterComponent->worldRecenterTime + kSnapAfterShift / Time::Scale()) {
        // For a short while after a recentring the position is copied, because gliding would drag
        // the camera across the whole shift.
        tempLerpPos = targetPos = body.Position();
        return;
    }
    const float smoothing = FPSWalkerComponent->parentState ? kPlatformSmoothing : camSmoothSpeed;
    // The smoothing time itself changes gradually: going from 0.075 to 0.025 takes 0.05 s, which
    // avoids a jolt.
    lerpSpeedAmt = MoveTowards(lerpSpeedAmt, smoothing, Time::Delta());
    targetPos = body.Position() + body.Right() * FPSWalkerComponent->leanPos;
    tempLerpPos = SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, Time::Delta());
}

void CameraKick::Place(Vec3 position) {
    object().Parent()->transform().SetPosition(position);
    // Any offset left on the camera itself is dropped, so the parent alone decides the position.
    transform().SetLocalPosition({});
}

void CameraKick::Rock() {
    const auto animation = Get<Animation>();
    // Without a playing clip the last kick amounts would remain and go on turning the view.
    if (!animation || !animation->IsAnyPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;

    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    returnSpeed = Time::SinceSceneLoad() < kSettleTime ? kSettleReturnSpeed : kUsualReturnSpeed;
    // A 0.02 s frame pulls 8% of the way back to level, or 64% while the scene settles. The clamp
    // matters for frames longer than 1/32 s.
    const float pull = Clamp01(Time::Delta() * returnSpeed);
    const float strafeRollAmt = walker.sprintActive ? IronsightsComponent->sprintStrafeRoll
                                                    : IronsightsComponent->walkStrafeRoll;

    Vec3 angles = EulerAngles(Slerp(transform().LocalRotation(), Quat(), pull));
    angles += Vec3(-bobAngles.x, bobAngles.y, -bobAngles.z);
    // A pitch amount of 1 adds 1.5 degrees in a 0.02 s frame, and the pull above works against it.
    angles += Vec3(CameraPitchAmt, CameraYawAmt, CameraRollAmt) * Time::Delta() * kKickRate;
    // Scaled by the same pull as the return to level, so the two balance: a steady leanAmt of 1
    // settles at a roll of about -3 degrees.
    angles.z -= (kLeanRoll * walker.leanAmt + walker.inputX * strafeRollAmt) * pull;
    transform().SetLocalEulerAngles(angles);
}

void CameraKick::DipOnLanding() {
    const bool down =
        FPSWalkerComponent->fallingDistance < kSmallDrop && !FPSWalkerComponent->jumping;
    // landState lets one landing start one dip. It begins as true with a start time in the
    // infinite past, so spawning causes none.
    if (down && !landState) {
        landStartTime = Time::Now();
        landState = true;
    }
    const float landElapsedTime = Time::Now() - landStartTime;
    // Rearmed only in the air and after the dip has run out, so a quick hop does not restart it.
    if (!down && landElapsedTime > landTime) landState = false;

    // A triangle over landTime: with 0.35 s and an amount of 20 it reaches -3.5 at 0.175 s, then
    // returns to 0. Divided by 96 that is about -0.036, and half as much when zoomed.
    const float landValue = landElapsedTime < landTime
                                ? -landAmt * std::min(landElapsedTime, landTime - landElapsedTime)
                                : 0;
    IronsightsComponent->jumpAmt = gunDown =
        landValue / (FPSPlayerComponent->zoomed ? 192.f : 96.f);
}

COMPONENT(GameCamera) {}

void GameCamera::OnCreate() {
    Locator::Add(*this);
}

} // namespace cubeburst
