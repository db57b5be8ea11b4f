/*
 * Moves the weapon and the field of view towards targets, then works out the targets for the next
 * frame. The gait (standing, sprinting or walking) sets the terms first: offsets, stride factors
 * and perhaps a wider view. The sighted or unsighted pose then adds those terms to the offsets
 * that GunSway and PlayerWeapons write, and picks the smoothing times. Last, the pose eases the
 * current bob towards its stance and passes it to the camera's two bobs, whose movement comes back
 * into the weapon through the stride.
 */
#include "player/weapons/ironsights.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "player/camera/bob.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr float kNarrowestFov = 5;
constexpr float kSprintShiftSpeed = 16, kCreepSpeed = 0.25f; // a second
constexpr float kLowSideMove = -0.0125f;

/// The bobs count time in hundredths of a second.
float Hundredths() {
    return 100 * Time::Delta();
}

} // namespace

RECORD(BobStance) {
    FIELDS(horizontal, vertical, pitch, roll, yaw, speed);
}

COMPONENT(Ironsights) {
    FIELDS(WeapCameraObj, AimingSmoothMouseLookComponent, weapon, defaultFov, sprintFov,
           weaponCamFovDiff, zoomMode, zoomSensitivity, sightsUpSnd, sightsDownSnd);
    FIELDS(walkBob, crouchBob, proneBob, zoomBob, sprintingBob, gunup, sprintStrafeRoll,
           walkStrafeRoll, cameraIdleBob, cameraSwimBob, reloading);
}

void Ironsights::OnStart() {
    mainCamera = Camera::Main();
    FPSPlayerComponent = Get<FPSPlayer>();
    FPSWalker = Get<FPSRigidBodyWalker>();
    verticalBob = Get<VerticalBob>();
    horizontalBob = Get<HorizontalBob>();
}

std::array<Ref<SmoothMouseLook>, 2> Ironsights::Looks() const {
    return {FPSPlayerComponent->MouseLookComponent, AimingSmoothMouseLookComponent};
}

void Ironsights::OnFrame() {
    if (Time::Delta() <= 0 || !weapon || !mainCamera) return;
    // Eases towards the targets of the frame before, so it must run before nextFov is reset. A
    // sprint or the sights may then replace the default.
    Ease();
    nextFov = defaultFov;
    if (!FPSWalker->moving)
        TakeStandingTerms();
    else if (IsInSprintPose())
        TakeSprintTerms();
    else
        TakeWalkingTerms();
    horizontalGunPosAmt =
        weapon->weaponNormalPosition.x + (FPSWalker->moving ? weaponSprintXPositionAmt : 0);

    const bool sighted = IsSighted();
    SetSighted(sighted);
    sighted ? PoseSighted() : PoseUnsighted();
}

void Ironsights::Ease() {
    constexpr float kPushTime = 0.1f, kPushSmoothing = 0.25f;
    const float delta = Time::Delta();
    for (int axis = 0; axis < 3; ++axis) {
        newPos[axis] = SmoothDamp(newPos[axis], nextPos[axis], dampVel[axis],
                                  axis == 2 ? zDampSpeed : yDampSpeed, delta);
    }
    const float push =
        FPSPlayerComponent->zoomed ? weapon->kickBackAmtZoom : weapon->kickBackAmtUnzoom;
    // The kick is the target for only 0.1 seconds after a shot, and the smoothing time is longer,
    // so the weapon starts back before it has taken the full push. It is added on top of newPos to
    // keep the recoil out of the pose's own damping.
    const float zPosRecNext = Time::Now() < weapon->shootStartTime + kPushTime ? push : 0;
    zPosRec = SmoothDamp(zPosRec, zPosRecNext, recZDamp, kPushSmoothing, delta);
    weapon->transform().SetLocalPosition(newPos + kForward * zPosRec);

    mainCamera->fieldOfView =
        SmoothDamp(mainCamera->fieldOfView, nextFov, dampFOV, FovSmoothSpeed, delta);
    // With the default difference of 20, a view of 75 gives the weapon camera 55, and a view of 20
    // stops at the floor of 5.
    if (WeapCameraObj)
        WeapCameraObj->fieldOfView =
            std::max(mainCamera->fieldOfView - weaponCamFovDiff, kNarrowestFov);
}

bool Ironsights::IsAimed() const {
    return FPSPlayerComponent->zoomed && weapon->IsRanged();
}

bool Ironsights::IsLow() const {
    // The height test keeps the weapon low while the camera is still down, even when the crouch
    // flag is already clear.
    return FPSWalker->crouched || FPSWalker->midPos < 0.85f * FPSWalker->standingCamHeight;
}

bool Ironsights::IsInSprintPose() const {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    if (walker.crouched || walker.fallingDistance >= kShortFall || FPSPlayerComponent->zoomed)
        return false;
    const bool upright = walker.midPos >= walker.standingCamHeight && walker.proneRisen;
    // An upright sprint holds this pose even through a reload. Otherwise a reload ends it, and
    // without one a crawl or a cancelled sprint counts too; TakeSprintTerms tells those apart.
    return (walker.sprintActive && upright && !walker.cancelSprint) ||
           (!reloading && (walker.prone || walker.sprintActive));
}

bool Ironsights::IsSprintingAhead() const {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    // Forwards or backwards, with a diagonal counted only when it is mostly along the view: an
    // inputY of 0.8 passes beside a sideways 0.5, but 0.7 does not.
    const bool ahead =
        walker.inputY != 0 && (walker.inputX == 0 || std::abs(walker.inputY) >= 0.75f);
    return walker.sprintActive && ahead && !walker.cancelSprint && !walker.prone && !IsLow() &&
           !FPSPlayerComponent->zoomed && !walker.InputComponent->fireHold;
}

bool Ironsights::IsSighted() const {
    const FPSPlayer& player = *FPSPlayerComponent;
    // Being zoomed is not enough. During a reload or until readyTime has passed since a switch,
    // the weapon stays in the unsighted pose although zoomed remains set.
    return IsAimed() && player.hitPoints > 1 && !reloading && weapon->id != WeaponID::Unarmed &&
           !weapon->IsInLastShell() && weapon->SprintPose() < Weapon::kRaised &&
           Time::Now() > player.weaponManager->switchTime + weapon->readyTime;
}

void Ironsights::TakeStandingTerms() {
    if (weaponSprintXPositionAmt > 0) weaponSprintXPositionAmt -= kCreepSpeed * Time::Delta();
    sprintBob = 96;
    const bool tucked = !reloading && IsLow() && !FPSPlayerComponent->zoomed;
    bobMove = tucked ? -0.005f : 0;
    sideMove = tucked ? kLowSideMove : 0;
    // It divides a sine, so a larger number means a calmer hand: at most 0.00125 metres at 800 and
    // about 0.0002 at 4800. Only standing updates the drift; on the move its last value stays in
    // the pose.
    const float steadiness = IsAimed() ? 4800 : FPSWalker->swimming ? 400 : 800;
    idle = Vec2(std::sin(Time::Now() * 1.25f), std::sin(Time::Now() * 1.5f)) / steadiness;
}

void Ironsights::TakeSprintTerms() {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    sprintBob = 128;
    // These cases keep the walking stride and return before the view can widen or the weapon shift
    // to its sprint position.
    if (walker.cancelSprint || reloading || walker.jumping) {
        gunRunSide = gunRunUp = 1;
        bobMove = -0.01f;
        if (!walker.prone) switchMove = 0;
        return;
    }
    if (walker.inputY != 0 && !walker.prone) nextFov = sprintFov;
    weaponSprintXPositionAmt = MoveTowards(weaponSprintXPositionAmt, weapon->weaponSprintPosition.x,
                                           kSprintShiftSpeed * Time::Delta());
    gunRunSide = 2;
    // The upward swing builds slowly: from 1 to 1.4 at 0.25 a second takes 1.6 seconds.
    gunRunUp = MoveTowards(gunRunUp, 1.4f, kCreepSpeed * Time::Delta());
    bobMove = gunup + weapon->weaponSprintPosition.y;
}

void Ironsights::TakeWalkingTerms() {
    gunRunSide = gunRunUp = 1;
    weaponSprintXPositionAmt =
        MoveTowards(weaponSprintXPositionAmt, 0, kSprintShiftSpeed * Time::Delta());
    sprintBob = !reloading && IsAimed() ? 96 : 216;
    const bool steady = reloading || IsAimed();
    bobMove = steady ? 0 : IsLow() ? -0.01f : -0.005f;
    sideMove = !steady && IsLow() ? kLowSideMove : 0;
}

void Ironsights::SetSighted(bool sighted) {
    FPSWalker->zoomSpeed = sighted;
    for (const Ref<SmoothMouseLook>& look : Looks()) {
        // Worked out from the base sensitivity each time, so the zoom factor does not pile up from
        // frame to frame.
        if (look) look->sensitivityAmt = look->sensitivity * (sighted ? zoomSensitivity : 1);
    }
    // The flag is true while the sights are down, so equality marks a change: raising them plays
    // one sound and clears it, and the next sighted frame no longer matches.
    if (zoomSfxState == sighted && weapon->IsRanged() && !weapon->unarmed) {
        Audio::PlayOneShot(sighted ? sightsUpSnd : sightsDownSnd);
        zoomSfxState = !sighted;
    }
}

/// How far the steps swing the weapon.
Vec2 Ironsights::Stride() const {
    const Vec2 amount = FPSWalker->canRun ? Vec2(weapon->sprintBobAmountX, weapon->sprintBobAmountY)
                                          : Vec2(weapon->walkBobAmountX, weapon->walkBobAmountY);
    const Vec2 swing{gunRunSide * horizontalBob->translateChange,
                     gunRunUp * verticalBob->translateChange};
    const float bobDir = horizontalBob->waveslice != 0 ? 1 : -1;
    // FeedBobs scales the bobs by the frame time, and this divides by it, which is why OnFrame
    // turns away a zero delta. At 60 frames a second the factor is 0.075 for a sprintBob of 96 and
    // 0.033 for 216.
    return swing * amount * (bobDir * 0.12f / Time::Delta() / sprintBob);
}

/// What raises or lowers the weapon in any pose.
float Ironsights::Lift() const {
    constexpr float kLongFall = 1.25f, kTakeOffTime = 0.175f;
    const FPSRigidBodyWalker& walker = *FPSWalker;
    float jumpmove = 0;
    if (walker.jumping || walker.fallingDistance > kLongFall) {
        // The zoom comes first; otherwise the weapon rises for 0.175 seconds after airTime and
        // sinks for the rest of the jump or fall.
        jumpmove = FPSPlayerComponent->zoomed                    ? -0.01f
                   : Time::Now() < walker.airTime + kTakeOffTime ? 0.015f
                                                                 : -0.025f;
    }
    return jumpmove + jumpAmt + climbMove + switchMove + bobMove;
}

void Ironsights::PoseSighted() {
    nextFov = weapon->fov();
    FovSmoothSpeed = yDampSpeed = 0.09f;
    zDampSpeed = 0.15f;
    nextPos = weapon->weaponZoomPosition +
              Vec3(idle + Vec2(side, raise) / 1.5f + Stride() + Vec2(0, Lift()), 0);
    BobTowards(zoomBob, FPSWalker->swimming ? 0.5f : 1);
    FeedBobs(bob.vertical, bob.horizontal);
}

void Ironsights::PoseUnsighted() {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    FovSmoothSpeed = 0.18f;
    yDampSpeed = FPSPlayerComponent->weaponManager->switching ? 0.2f : 0.18f;
    zDampSpeed = 0.1f;
    const bool crawling = walker.allowProne && walker.prone && walker.moving &&
                          walker.midPos <= walker.crouchingCamHeight;
    const Vec2 proneSway = !crawling                  ? Vec2(1)
                           : weapon->PistolSprintAnim ? Vec2(1.5f, 2.5f)
                                                      : Vec2(3.5f, 4.5f);
    const float depth = weapon->weaponNormalPosition.z; // it serves as the height too
    const Vec2 held{side + sideMove + horizontalGunPosAmt + walker.leanAmt / 60,
                    raise + Lift() + depth};
    nextPos = Vec3(held + idle + Stride() * proneSway, depth);

    const bool sprinting = IsSprintingAhead();
    if (!walker.grounded) {
        CalmBob();
    } else if (sprinting) {
        BobTowards(sprintingBob, 1);
    } else if (walker.prone) {
        BobTowards(proneBob, 1);
        nextPos.z = std::max(std::abs(walker.inputX), std::abs(walker.inputY)) > 0.15f ? 0.02f : 0;
    } else if (walker.crouched) {
        BobTowards(crouchBob, 1);
    } else {
        // A copy, so that doubling the roll in water leaves the configured stance alone.
        BobStance stance = walkBob;
        if (walker.swimming) stance.roll *= 2;
        BobTowards(stance, walker.swimming ? 0.5f : 1);
    }
    // It stands after the chain because a sprint that has left the ground needs this depth too.
    if (sprinting) nextPos.z = weapon->weaponSprintPosition.z;
    // The upward amount comes first, so outside a sprint the stance's horizontal value drives the
    // vertical bob: walkBob gives 0.11 upwards and 0.075 sideways.
    sprinting ? FeedBobs(bob.vertical, bob.horizontal) : FeedBobs(bob.horizontal, bob.vertical);
}

void Ironsights::BobTowards(const BobStance& target, float speedFactor) {
    // This comes to 0.5 a second, and 0.75 for the angles, at any frame rate. Going from 0.11 to
    // 0.016 takes about 0.19 seconds, while the speed below changes at once.
    for (const auto amount : {&BobStance::horizontal, &BobStance::vertical})
        bob.*amount = MoveTowards(bob.*amount, target.*amount, 0.005f * Hundredths());
    for (const auto angle : {&BobStance::pitch, &BobStance::roll, &BobStance::yaw})
        bob.*angle = MoveTowards(bob.*angle, target.*angle, 0.0075f * Hundredths());
    bob.speed = target.speed * speedFactor;
}

void Ironsights::CalmBob() {
    for (float* amount : {&bob.horizontal, &bob.vertical})
        *amount = MoveTowards(*amount, 0, 0.01f * Hundredths());
    for (float* angle : {&bob.pitch, &bob.roll, &bob.yaw})
        *angle = MoveTowards(*angle, 0, 0.02f * Hundredths());
}

void Ironsights::FeedBobs(float upwards, float sideways) const {
    const float frame = Hundredths();
    verticalBob->bobbingSpeed = bob.speed;
    verticalBob->bobbingAmount = upwards * frame;
    verticalBob->rollingAmount = bob.roll * frame;
    verticalBob->yawingAmount = bob.yaw * frame;
    verticalBob->pitchingAmount = bob.pitch * frame;
    // Half the speed gives one sideways swing for every two upward ones.
    horizontalBob->bobbingSpeed = bob.speed / 2;
    horizontalBob->bobbingAmount = sideways * frame;
}

} // namespace cubeburst
