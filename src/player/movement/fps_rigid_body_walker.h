#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "player/movement/forward_collision.h"

namespace cubeburst {

class CapsuleCollider;
class FPSPlayer;
class Footsteps;
class InputControl;
class Movement;
class NavMeshAgent;
class Rigidbody;
class SmoothMouseLook;
class Weapon;
class WorldRecenter;

struct CastHit;

/// The player's body: posture, sprint, jumps, stairs, falls, swimming and climbing. It sets the
/// speed at which Movement then drives the body.
class FPSRigidBodyWalker : public Component {
    DECLARE_COMPONENT(FPSRigidBodyWalker, Component);

public:
    enum class sprintType { hold, toggle, both };

    // Set by the scene
    Ref<Object> mainObj, weaponObj, CameraObj, leanObj;
    Ref<NavMeshAgent> agent; // optional; kept at the body's place
    LayerMask clipMask;      // what counts as ground and ceiling
    ForwardCollision forwardCollision;

    // Found by itself
    Ref<Rigidbody> rigidbody;
    Ref<CapsuleCollider> capsule;
    Ref<FPSPlayer> player;
    Ref<InputControl> InputComponent;
    Ref<Footsteps> FootstepsComponent;
    Ref<WorldRecenter> WorldRecenterComponent;
    Ref<Movement> movement;
    Ref<SmoothMouseLook> SmoothMouseLookComponent;
    Ref<Weapon> WeaponBehaviorComponent;
    Ref<Transform> mainCamTransform;

    float inputX = 0, inputY = 0; // -1..1
    float inputXSmoothed = 0, inputYSmoothed = 0;
    float InputLerpSpeed = 3;
    bool moving = false;

    // Metres a second
    float walkSpeed = 4, m_SlowWalkSpeed = 2, sprintSpeed = 9, swimSpeed = 4, climbSpeed = 4;
    /// The walker's own drive, beneath Movement's. It eases the body to a halt.
    float speed = 0;
    // Shares of that drive
    float diagonalStrafeAmt = 0.7071f, backwardSpeedPercentage = 0.6f, strafeSpeedPercentage = 0.8f;
    float crouchSpeedPercentage = 0.35f, proneSpeedPercentage = 0.45f, zoomSpeedPercentage = 0.6f;
    bool zoomSpeed = false; // set while aiming
    int gravity = 15;       // on top of the world's
    int maxVelocityChange = 5;
    int slopeLimit = 50; // degrees
    float stairHeight = 1;
    Vec3 moveDirection, velocity;

    sprintType sprintMode = sprintType::both;
    bool limitedSprint = true;
    float staminaForSprint = 5; // a sprint uses up 2 a second
    float staminaForSprintAmt = 0;
    bool staminaDepleted = false;
    bool sprintRegenWait = true;
    float sprintRegenTime = 3;
    bool catchBreathSound = true;
    bool canRun = false; // true while running
    bool sprintActive = false;
    bool cancelSprint = false;
    float sprintStopTime = 0;

    bool crouched = false, prone = false, proneMove = false, allowProne = false, proneRisen = false;
    float playerHeightMod = 0;
    float crouchHeightPercentage = 0.5f;
    // Worked out at the start
    float standingCapsuleheight = 0, crouchingCapsuleHeight = 0;
    float standingCamHeight = 0, crouchingCamHeight = 0;
    float capsuleCastHeight = 0, rayCastHeight = 0, leanDistance = 0;
    // For the camera rig
    float midPos = 0.9f, proneCamHeight = -0.3f, camDampSpeed = 0.1f;
    float leanAmt = 0, leanPos = 0;

    bool hideWeapon = false, holdingObject = false;
    bool lowerGunForClimb = true, lowerGunForSwim = true, lowerGunForHold = true;

    bool grounded = false, rayTooSteep = false, capsuleTooSteep = false;
    bool parentState = false; // riding a platform
    float jumpSpeed = 3, doublejumpSpeed = 4;
    /// A leap out of deep water has the whole body to lift onto the bank.
    float waterJumpFactor = 1;
    bool jumping = false, candoublejump = false, doublejumping = false;
    bool jumpBtn = true;              // the next press may jump
    float antiBunnyHopFactor = 0.35f; // seconds between a landing and the next jump
    float landStartTime = 0;
    Asset<Sound> landfx;

    bool falling = false;
    float airTime = 0; // when the feet last left the ground
    float fallStartLevel = 0, fallingDistance = 0;
    float fallDamageThreshold = 5.5f, fallDamageMultiplier = 2;

    // Written by the water and climbing volumes
    bool inWater = false, swimming = false, belowWater = false, holdingBreath = false;
    bool canWaterJump = true;
    float swimStartTime = 0, diveStartTime = 0;
    bool climbing = false, noClimbingSfx = false;

    bool drowning = false;
    float holdBreathDuration = 15, drownDamage = 7;

    Vec3 position() const { return transform().Position(); }
    void SetPosition(Vec3 place) { transform().SetPosition(place); }
    /// Puts the body somewhere at rest, and forgets any fall.
    void Teleport(Vec3 place);
    float RayCastHeight() const { return rayCastHeight; }
    void CalculateFallingDamage(float fallDistance);

    /// Sets `playerHeightMod` in play. The feet stay where they are.
    void ChangeHeight(float heightMod);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactStay(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

    void MeasureBody();
    float Pitch() const;
    void PlayCameraClip(std::string_view clip) const;
    void ReadMoveInput();
    void StepUp();
    void UpdateSpeeds();
    void TurnWithCamera();
    void Drive();
    void ApplyGravity();

    bool HasRoomFor(float height) const;
    void StandUp();
    void UpdateCrouch();
    void UpdateProne();
    void SettleCamera();
    void UpdateJump();
    bool CanJump() const;
    void Leap(float strength);

    void ReadSprintButton();
    void CheckSprintCancel();
    void UpdateRun();
    void RecoverStamina();

    std::optional<CastHit> ProbeGround() const;
    void UpdateGround();
    void UpdateSlope();
    void UpdateFall();
    void LeavePlatform();
    void SetVerticalSpeed(float verticalSpeed);
    void Swim();
    void Float();
    void Breathe();
    void Climb();

    float InputXLerpSpeed = 0, InputYLerpSpeed = 0;
    float speedAmtX = 1, speedAmtY = 1, crouchSpeedAmt = 1, proneSpeedAmt = 1, zoomSpeedAmt = 1;
    float sprintStart = -2, sprintEnd = 0, sprintDelay = 0;
    bool sprintStartState = false, sprintEndState = false, sprintStopState = true;
    bool breathFxState = false;
    bool crouchState = false, proneState = false; // the button was down in the last frame
    bool crouchRisen = false;
    bool groundBelow = false; // unlike `grounded`, false in deep water and on a ladder
    // The tops of the ground last stood on and of the ground left at the start of a fall: the
    // body is already sliding off an edge when the probe loses it, and not yet down when the probe
    // finds the new ground, so a drop is measured between the two grounds.
    float groundLevel = 0, groundLeftLevel = 0;
    float lowpos = 0; // the lowest contact
    float jumpTimer = 0, drownStartTime = 0;
    float swimmingVerticalSpeed = 0, verticalSpeedAmt = 4;
};

} // namespace cubeburst
