#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class InputControl;

/// Turns the camera's parent by the look input and the weapon's recoil. Angles are degrees, and a
/// positive pitch looks up.
class SmoothMouseLook : public Component {
    DECLARE_COMPONENT(SmoothMouseLook, Component);

public:
    float sensitivity = 4;
    /// The one in force, which aiming lowers.
    float sensitivityAmt = 4;
    float minimumX = -360, maximumX = 360, minimumY = -85, maximumY = 85;
    /// The share of the way that it turns in a sixtieth of a second.
    float smoothSpeed = 0.35f;
    float rotationX = 0, rotationY = 0;
    float recoilX = 0, recoilY = 0;
    /// The pitch, recoil included.
    float inputY = 0;
    Quat originalRotation;
    // Set by the aim assist
    bool isSnapping = false;
    Ref<Object> currentEnemy;

    /// Looks along a direction of the world at once.
    void Face(Vec3 direction);
    static float ClampAngle(float angle, float minimum, float maximum);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    virtual bool Snaps() const { return isSnapping; }

private:
    void TakeInput();
    Quat Target() const;

    Ref<InputControl> input;
};

/// The look without aim assist.
class SmoothMouseLookKeyboard : public SmoothMouseLook {
    DECLARE_COMPONENT(SmoothMouseLookKeyboard, SmoothMouseLook);

private:
    void OnStart() override;
    bool Snaps() const override { return false; }
};

/// The aim assist for thumbs and sticks. Its own look goes where the player points, and while that
/// rests on an enemy the camera keeps to the enemy.
class AimingSnap : public Component {
    DECLARE_COMPONENT(AimingSnap, Component);

public:
    Ref<Object> player, cameraObject;
    float snapSensitivity = 0;
    float distanceToCheck = 0;
    LayerMask layerMask;

    void SetOriginalValues();
    void SetPosition();

private:
    void OnStart() override;
    void OnFrame() override;
    Ref<Object> EnemyInSight() const;

    Ref<SmoothMouseLook> smoothMouseLook, thisSmoothMouseLook;
    float originalSensitivity = 0;
    bool hasSeenEnemy = false;
};

} // namespace cubeburst
