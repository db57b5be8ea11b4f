#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class WorldRecenter;

/// On the main camera. It glides after the body, and lets kicks, bobbing and landings rock the
/// view.
class CameraKick : public Component {
    DECLARE_COMPONENT(CameraKick, Component);

public:
    Ref<Object> playerObj, weaponObj, gun;
    // Driven by the camera's clips
    float CameraYawAmt = 0, CameraPitchAmt = 0, CameraRollAmt = 0;
    // Written by the bobs
    Vec3 bobAngles;
    float dampOriginX = 0, dampOriginY = 0;

    float camSmoothSpeed = 0.075f; // seconds
    float returnSpeed = 4;
    float landTime = 0.35f; // seconds
    float landAmt = 20;
    /// How far a landing has lowered the weapon.
    float gunDown = 0;
    Vec3 spawnPointParent;

    Quat SpawnRotation() const { return spawnRotation; }
    void Respawn();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;
    void Follow();
    void Place(Vec3 position);
    void Rock();
    void DipOnLanding();

    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<WorldRecenter> WorldRecenterComponent;
    Vec3 tempLerpPos, targetPos, dampVel;
    float lerpSpeedAmt = 0;
    bool landState = true;
    float landStartTime = -kInfinity;
    Quat spawnRotation;
};

/// Lets others find the game's camera in the registry.
class GameCamera : public Component {
    DECLARE_COMPONENT(GameCamera, Component);

private:
    void OnCreate() override;
};

} // namespace cubeburst
