/*
 * Moves the player's rigid body on foot, on ladders and in water. The frame probes ahead and
 * updates stance, camera and jump, while the physics step turns input into velocity. That step
 * reads the ground and the current velocity first, then the input, then the speeds, and only then
 * drives the body, since each stage uses what the earlier ones stored. Slowdowns are kept as
 * separate factors and multiplied together at the end. Death or a restart takes away control and
 * lets the body topple.
 */
#include "player/movement/fps_rigid_body_walker.h"

#include "engine/animation/animation.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "frame/locator.h"
#include "frame/ui/ui_manager.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/camera/world_recenter.h"
#include "player/fps_player.h"
#include "player/input/frame_order.h"
#include "player/input/input_control.h"
#include "player/input/press_latch.h"
#include "player/input/ui_input_manager.h"
#include "player/movement/footsteps.h"
#include "player/movement/movement.h"
#include "player/props/power_up.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr float kBodyHeight = 2;
constexpr float kStandingHeight = 2.2f;
constexpr float kEyeShare = 0.42f; // of the height, above the middle
constexpr float kMovingInput = 0.15f;
constexpr float kPronePitchLimit = 25;
constexpr float kSwimLerpSpeed = 3;
constexpr float kWallLerpSpeed = 128;
constexpr float kRunAcceleration = 12;
constexpr float kWalkAcceleration = 16;
constexpr float kSpeedTolerance = 0.1f;
constexpr float kSteepPush = 2;
constexpr float kStandingFriction = 2;
// Seconds
constexpr float kSettleTime = 0.5f;
constexpr float kAirControlTime = 0.3f;
constexpr float kCameraClipFade = 0.35f;
constexpr float kStaminaRest = 6;

// Moves by 1 a second, so a slowdown to a share of 0.6 takes 0.4 seconds to set in and as long to
// wear off.
void EaseFactor(float& factor, bool reduced, float share) {
    factor = MoveTowards(factor, reduced ? share : 1, Time::Delta());
}

} // namespace

COMPONENT(FPSRigidBodyWalker) {
    FIELDS(mainObj, weaponObj, CameraObj, leanObj, agent, clipMask, forwardCollision, inputX,
           inputY, InputLerpSpeed, moving);
    FIELDS(walkSpeed, m_SlowWalkSpeed, sprintSpeed, swimSpeed, climbSpeed, speed, diagonalStrafeAmt,
           backwardSpeedPercentage, strafeSpeedPercentage, crouchSpeedPercentage,
           proneSpeedPercentage, zoomSpeedPercentage, gravity, maxVelocityChange, slopeLimit,
           stairHeight, velocity);
    FIELDS(sprintMode, limitedSprint, staminaForSprint, staminaForSprintAmt, staminaDepleted,
           sprintRegenWait, catchBreathSound, canRun, sprintActive, cancelSprint);
    FIELDS(crouched, prone, allowProne, playerHeightMod, crouchHeightPercentage, midPos,
           proneCamHeight, leanAmt, leanPos, hideWeapon, lowerGunForClimb, lowerGunForSwim,
           lowerGunForHold);
    FIELDS(grounded, jumping, jumpSpeed, doublejumpSpeed, waterJumpFactor, candoublejump,
           antiBunnyHopFactor, falling, fallDamageThreshold, fallDamageMultiplier);
    FIELDS(inWater, swimming, belowWater, holdingBreath, drowning, holdBreathDuration, drownDamage,
           climbing);
    OPERATIONS(CalculateFallingDamage, Teleport);
    ORDER(PlayerOrder::kWalker);
}

void FPSRigidBodyWalker::OnCreate() {
    Locator::Add(*this);
    rigidbody = Get<Rigidbody>();
    capsule = Get<CapsuleCollider>();
    player = Get<FPSPlayer>();
    InputComponent = Get<InputControl>();
    FootstepsComponent = Get<Footsteps>();
    WorldRecenterComponent = Get<WorldRecenter>();
    movement = Get<Movement>();
    SmoothMouseLookComponent = CameraObj->Get<SmoothMouseLook>();
}

// MeasureBody has to run before the jump speed is worked out and before forwardCollision is set,
// as both read the capsule's height.
void FPSRigidBodyWalker::OnStart() {
    if (const auto camera = Camera::Main()) mainCamTransform = &camera->transform();
    rigidbody->freezeRotation = Axes::All();
    rigidbody->useGravity = true;
    sprintRegenTime = kStaminaRest;
    staminaForSprintAmt = staminaForSprint;
    MeasureBody();
    // A taller body jumps faster in proportion: a modifier of 0.5 makes the height 2.5, the
    // divisor 0.8, and a jump speed of 4 becomes 5.
    jumpSpeed = Divide(jumpSpeed, 1 - playerHeightMod / capsule->Height(), jumpSpeed);
    lowpos = position().y;
    sprintDelay = PressLatch::DelayFor(sprintMode);
    forwardCollision.Set(transform(), *capsule);
}

void FPSRigidBodyWalker::ChangeHeight(float heightMod) {
    // The position is the body's middle, so half of the change keeps the feet where they were:
    // going from 0 to 1 lifts it by 0.5. This needs the old modifier, which the next line
    // overwrites.
    transform().Move(kUp * (heightMod - playerHeightMod) / 2.0f);
    playerHeightMod = heightMod;
    MeasureBody();
    midPos = standingCamHeight;
    capsule->SetHeight(standingCapsuleheight);
}

// Derives all sizes from the height modifier. At 0 the body is 2 high with a radius of 0.5, the
// standing capsule 2.2, the standing eye height 0.924 and the ray 2.6. The capsule is left at the
// body height and not at the standing one, which the callers set when they want it.
void FPSRigidBodyWalker::MeasureBody() {
    const float height = kBodyHeight + playerHeightMod;
    capsule->SetHeight(height);
    capsule->SetRadius(height / 4);
    if (const auto leanCol = leanObj ? leanObj->Get<CapsuleCollider>() : nullptr)
        leanCol->SetRadius(capsule->Radius());
    Switch(leanObj, false);

    standingCapsuleheight = kStandingHeight + playerHeightMod;
    crouchingCapsuleHeight = standingCapsuleheight * crouchHeightPercentage * 1.25f;
    standingCamHeight = standingCapsuleheight * kEyeShare;
    crouchingCamHeight = standingCamHeight * crouchHeightPercentage;
    capsuleCastHeight = leanDistance = height * 0.375f;
    rayCastHeight = height * 1.3f;
}

void FPSRigidBodyWalker::OnFrame() {
    if (Time::Scale() <= 0) return;
    // Done before the rest, and its result serves the physics steps until the next frame.
    forwardCollision.Probe();
    limitedSprint = PowerUp::speed == 0;
    UpdateCrouch();
    if (allowProne) UpdateProne();
    SettleCamera();
    moving = std::abs(inputX) > kMovingInput || std::abs(inputY) > kMovingInput;
    UpdateJump();
}

void FPSRigidBodyWalker::OnPhysicsStep() {
    if (UIManager::instance) UIManager::instance->SetStamina(staminaForSprintAmt, staminaForSprint);
    if (Time::Scale() <= 0) return;
    WeaponBehaviorComponent = player->ActiveWeapon();
    UpdateGround();
    // Read before the input, because StepUp and Drive both build the new velocity from this copy.
    velocity = rigidbody->Velocity();

    if (player->hitPoints > 0) ReadMoveInput();
    hideWeapon = (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) ||
                 (holdingObject && lowerGunForHold);
    UpdateFall();
    // In the air the running state and the speed factors stay as they were at take-off.
    if (grounded) {
        ReadSprintButton();
        CheckSprintCancel();
        UpdateRun();
        UpdateSpeeds();
    }
    UpdateSlope();
    TurnWithCamera();
    Drive();
    ApplyGravity();
    Breathe();
}

// Velocity and fall are cleared so that a drop begun at the old place is not carried on at the new
// one.
void FPSRigidBodyWalker::Teleport(Vec3 place) {
    LeavePlatform();
    SetPosition(place);
    rigidbody->SetVelocity({});
    falling = false;
}

float FPSRigidBodyWalker::Pitch() const {
    return SmoothMouseLookComponent->inputY;
}

void FPSRigidBodyWalker::PlayCameraClip(std::string_view clip) const {
    const auto animation = CameraObj->GetInChildren<Animation>();
    if (!animation) return;
    // Lets a clip that is still playing start again from its beginning.
    animation->Rewind(clip);
    animation->CrossFade(clip, kCameraClipFade);
}

void FPSRigidBodyWalker::ReadMoveInput() {
    const InputControl& input = *InputComponent;
    // Lying down and looking past the pitch limit holds the player in place, both ahead and
    // sideways.
    const bool pinned = prone && Pitch() > kPronePitchLimit;
    InputXLerpSpeed = InputYLerpSpeed = swimming ? kSwimLerpSpeed : InputLerpSpeed;

    if (forwardCollision.Wall() && grounded && !forwardCollision.Step()) {
        // Against a wall only a pull backwards is taken, and the faster smoothing lets the player
        // come away at once.
        if (input.moveY < 0) inputY = input.moveY;
        InputYLerpSpeed = kWallLerpSpeed;
    } else if (sprintActive || pinned) {
        // A sprint runs straight ahead whatever the stick says, and wins over being pinned.
        // Setting the smoothed value too skips the gradual build-up.
        inputY = inputYSmoothed = sprintActive ? 1 : 0;
    } else {
        inputY = input.moveY;
    }
    // Comes before the smoothing, since StepUp clears inputY for this step.
    if (forwardCollision.Step() && !forwardCollision.Wall() && grounded && !jumping && !climbing)
        StepUp();

    inputX = pinned ? 0 : input.moveX;
    // Closes a share of the gap in each step. At the swimming rate of 3 and steps of 0.02 seconds
    // that is 6 percent, so a full push gives 0.06, then about 0.116.
    inputXSmoothed = pinned ? 0 : Lerp(inputXSmoothed, inputX, Time::Delta() * InputXLerpSpeed);
    inputYSmoothed = Lerp(inputYSmoothed, inputY, Time::Delta() * InputYLerpSpeed);
}

void FPSRigidBodyWalker::StepUp() {
    // The body has moved on since the frame's probe, and may already have taken the stair.
    const std::optional<float> top = forwardCollision.StepTop();
    if (!top) return;
    // Measured from the capsule's lowest point and capped: a top 0.4 above it with a stairHeight
    // of 0.3 lifts the body by 0.3.
    const float rise = std::min(*top - capsule->GetBounds().min.y, stairHeight);
    const Vec3 onwards = transform().TransformDirection(forwardCollision.Axis());
    rigidbody->MovePosition(position() + kUp * rise + onwards * movement->speed * Time::Delta());
    // The stored velocity must lose its upward part as well, because Drive writes it back to the
    // body later in the step.
    inputY = velocity.y = 0;
    rigidbody->SetVelocity(velocity);
}

void FPSRigidBodyWalker::UpdateSpeeds() {
    const float boost = PowerUp::speed > 0 ? 1 + PowerUp::speedIncreasePercentage : 1;
    // Later lines win, so sprinting beats swimming and swimming beats walking. The boost leaves
    // the slow walk alone; with a percentage of 0.5 a walk of 4 becomes 6.
    float target = UIInputManager::GetFastWalk() ? walkSpeed * boost : m_SlowWalkSpeed;
    if (swimming) target = swimSpeed * boost;
    if (canRun) target = sprintSpeed * boost;
    // Small differences are left alone, so the speed may rest up to 0.1 away from its target.
    if (std::abs(target - movement->speed) > kSpeedTolerance)
        movement->speed =
            MoveTowards(movement->speed, target,
                        (canRun ? kRunAcceleration : kWalkAcceleration) * Time::Delta());

    // Has to be read before midPos is put back to the standing height below, or it would be false.
    const bool low = midPos < standingCamHeight;
    EaseFactor(zoomSpeedAmt, zoomSpeed, zoomSpeedPercentage);
    EaseFactor(crouchSpeedAmt, crouched || low, crouchSpeedPercentage);
    EaseFactor(proneSpeedAmt, prone && low, proneSpeedPercentage);
    EaseFactor(speedAmtY, inputY < 0, backwardSpeedPercentage);
    // Only for pure sideways movement; a diagonal is handled in Drive.
    EaseFactor(speedAmtX, inputX != 0 && inputY == 0, strafeSpeedPercentage);

    if (Time::SinceSceneLoad() > kSettleTime) {
        midPos = standingCamHeight;
        capsule->SetHeight(standingCapsuleheight);
    }
}

// Takes the heading alone, so that looking up or down does not tilt the body. Drive relies on it,
// as it turns the input into world directions by the body's own heading.
void FPSRigidBodyWalker::TurnWithCamera() {
    transform().SetEulerAngles({0, CameraObj->transform().EulerAngles().y, 0});
}

void FPSRigidBodyWalker::Drive() {
    const bool inControl = player->hitPoints > 0 && !player->restarting;
    rigidbody->freezeRotation = inControl ? Axes::All() : Axes::None();
    if (!inControl) {
        SmoothMouseLookComponent->SetEnabled(false);
        return;
    }
    rigidbody->SetAngularVelocity({});
    // The body slides along walls while it moves, and holds on to a slope while it stands.
    const bool standing = groundBelow && !jumping && Movement::Axis::Both() == Vec3();
    capsule->friction = standing && !rayTooSteep ? kStandingFriction : 0;

    // Steering still works for a moment after airTime, and after that the body keeps its course.
    if (!grounded && Time::Now() > airTime + kAirControlTime) return;
    // Both tests must agree that the ground is too steep. The body is then pressed down by 2
    // metres a second in each step and gets no drive, so it cannot walk up.
    if (capsuleTooSteep && rayTooSteep && !climbing && !swimming) {
        rigidbody->AddForce(-kUp * kSteepPush, ForceMode::VelocityChange);
        return;
    }
    // Two full inputs together are about 1.41 long, so a diagonalStrafeAmt near 0.71 keeps a
    // diagonal as fast as walking straight.
    const float limitStrafeSpeed =
        std::abs(inputX) > 0.5f && std::abs(inputY) > 0.5f ? diagonalStrafeAmt : 1;
    // The factors combine: crouching at 0.5 while backing at 0.6 leaves 0.3 of the speed.
    const float share =
        limitStrafeSpeed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt;
    moveDirection =
        transform().TransformDirection({inputXSmoothed, 0, inputYSmoothed}) * speed * share;

    // At once, since Movement tops up what is left in this same step.
    const Vec3 limit(static_cast<float>(maxVelocityChange));
    // The height is left out, so jumps and falls are not disturbed. Each axis is limited by
    // itself: from rest, with a limit of 5, a wanted 6 gives 5 in this step.
    const Vec3 velocityChange = glm::clamp(Flat(moveDirection - velocity), -limit, limit);
    rigidbody->SetVelocity(velocity + velocityChange);
    if (agent) agent->Warp(position());
}

// On foot this pull is added to the engine's own gravity, and multiplying by mass makes it the
// same acceleration for any weight. Climbing and swimming turn both off, and climbing goes first
// when both apply. The flag is set in each step, so gravity returns by itself afterwards.
void FPSRigidBodyWalker::ApplyGravity() {
    rigidbody->useGravity = !climbing && !swimming;
    if (climbing) {
        Climb();
    } else if (swimming) {
        Swim();
    } else {
        rigidbody->AddForce(-kUp * rigidbody->mass * static_cast<float>(gravity));
    }
}

} // namespace cubeburst
