#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;
class HorizontalBob;
class Weapon;

/// Keeps the weapon holder at the camera, and lets the weapon lag behind the turns of the view.
class GunSway : public Component {
    DECLARE_COMPONENT(GunSway, Component);

public:
    Ref<Object> playerObj;
    float dampSpeed = 0.001f; // seconds
    float swayAmount = 1, rollSwayAmount = 1;
    // Degrees for each metre of the camera's sideways bob
    float gunBobRoll = 10, gunBobYaw = 16;
    // 0..1
    float walkBobYawAmount = 1, walkBobRollAmount = 1, sprintBobYawAmount = 1,
          sprintBobRollAmount = 1;

private:
    struct Swing {
        float swingAmt; // the farthest, in metres
        float swingSpeed;
        float rollSpeed;
    };

    void OnStart() override;
    void OnAfterFrame() override;
    Swing SwingOf(const Weapon& weapon) const;
    void Sway(const Swing& swing, Vec3 view);
    void FollowGait();

    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<HorizontalBob> horizontalBob;
    Ref<Transform> cameraTransform;
    Vec3 lastView, lagging, dampVelocity; // angles
    float localRoll = 0;
};

} // namespace cubeburst
