#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class Camera;
class FPSPlayer;
class FPSRigidBodyWalker;
class HorizontalBob;
class SmoothMouseLook;
class VerticalBob;
class Weapon;

/// How the camera bobs in one stance.
struct BobStance {
    DECLARE_RECORD(BobStance);

    float horizontal = 0, vertical = 0;
    float pitch = 0, roll = 0, yaw = 0;
    float speed = 0; // radians a second
};

/// On the player. It eases the weapon between its poses, sets the field of view and tells the
/// camera's bobs how far to swing.
class Ironsights : public Component {
    DECLARE_COMPONENT(Ironsights, Component);

public:
    enum class zoomType { hold, toggle, both };

    /// Metres; a longer fall ends the sprint pose.
    static constexpr float kShortFall = 0.75f;

    Ref<Camera> WeapCameraObj;
    Ref<SmoothMouseLook> AimingSmoothMouseLookComponent;
    Ref<Weapon> weapon; // the one in the hand

    float defaultFov = 75, sprintFov = 85;
    float weaponCamFovDiff = 20;
    zoomType zoomMode = zoomType::both;
    float zoomSensitivity = 0.5f;
    Asset<Sound> sightsUpSnd, sightsDownSnd;
    BobStance walkBob{0.11f, 0.075f, 0.0175f, 0.01f, 0.01f, 12};
    BobStance crouchBob{0.11f, 0.075f, 0.025f, 0.055f, 0.055f, 8};
    BobStance proneBob{0.25f, 0.075f, 0.04f, 0.03f, 0.1f, 8};
    BobStance zoomBob{0.016f, 0.0075f, 0.001f, 0.008f, 0.008f, 8};
    BobStance sprintingBob{0.135f, 0.16f, 0.12f, 0.075f, 0.075f, 19};
    float gunup = 0.015f; // the lift of the sprint pose

    // For the camera rig
    float sprintStrafeRoll = 2, walkStrafeRoll = 1;
    bool cameraIdleBob = true, cameraSwimBob = true;

    /// The one flag by which everything knows of a running reload.
    bool reloading = false;
    // Offsets of the weapon in metres, which others write
    float switchMove = 0, climbMove = 0, jumpAmt = 0, side = 0, raise = 0;

    /// The camera's look and the aim assist's; either may be empty.
    std::array<Ref<SmoothMouseLook>, 2> Looks() const;

private:
    void OnStart() override;
    void OnFrame() override;

    void Ease();
    bool IsAimed() const;
    bool IsLow() const;
    bool IsInSprintPose() const;
    bool IsSprintingAhead() const;
    bool IsSighted() const;
    void TakeStandingTerms();
    void TakeSprintTerms();
    void TakeWalkingTerms();
    void SetSighted(bool sighted);
    Vec2 Stride() const;
    float Lift() const;
    void PoseSighted();
    void PoseUnsighted();
    void BobTowards(const BobStance& target, float speedFactor);
    void CalmBob();
    void FeedBobs(float upwards, float sideways) const;

    Ref<Camera> mainCamera;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<VerticalBob> verticalBob;
    Ref<HorizontalBob> horizontalBob;

    Vec3 nextPos, newPos, dampVel;
    float yDampSpeed = 0.18f, zDampSpeed = 0.1f;
    float zPosRec = 0, recZDamp = 0; // the recoil's push
    float nextFov = 75, FovSmoothSpeed = 0.15f, dampFOV = 0;
    bool zoomSfxState = true; // the sights are down
    BobStance bob{0.075f, 0.075f, 0.1f, 0.125f, 0.125f, 12};
    float horizontalGunPosAmt = -0.02f, weaponSprintXPositionAmt = 0;
    float gunRunSide = 1, gunRunUp = 1;
    float sprintBob = 96; // divides the stride's swing
    float bobMove = 0, sideMove = 0;
    Vec2 idle;
};

} // namespace cubeburst
