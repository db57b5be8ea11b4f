#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class CameraKick;
class FPSRigidBodyWalker;

/// The wave that a stride sends through the camera.
class Bob : public Component {
    DECLARE_COMPONENT(Bob, Component);

public:
    Ref<Object> playerObj;
    float bobbingSpeed = 0; // radians a second
    float bobbingAmount = 0;
    float timer = 0;
    float waveslice = 0;
    float translateChange = 0;
    float dampOrg = 0;

protected:
    Bob() = default;

    void OnStart() override;
    bool IsStriding() const;
    /// Moves the wave on; true when that completes a stride.
    bool Advance();
    /// 0..1, by how hard the player pushes.
    float TotalAxes() const;
    /// The wave's offset in this frame.
    float Swing();
    float Damp(float dampTo, float seconds);

    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<CameraKick> CameraKickComponent;

private:
    float dampVelocity = 0;
};

/// Sways the camera from side to side.
class HorizontalBob : public Bob {
    DECLARE_COMPONENT(HorizontalBob, Bob);

private:
    void OnFrame() override;
};

/// Lifts and rocks the camera, and plays a footstep for each stride.
class VerticalBob : public Bob {
    DECLARE_COMPONENT(VerticalBob, Bob);

public:
    float rollingAmount = 0, yawingAmount = 0, pitchingAmount = 0;
    float translateChangeRoll = 0, translateChangePitch = 0, translateChangeYaw = 0;

private:
    void OnStart() override;
    void OnFrame() override;
    Vec3 Rock();
    float IdleBob() const;

    float timerRoll = 0;
    Vec3 dampVelocity2;
};

} // namespace cubeburst
