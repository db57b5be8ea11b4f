#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class CapsuleCollider;
class Joystick;

/// Feels for a wall and for a step where the joystick points. Heights count from the body's middle.
struct ForwardCollision {
    DECLARE_RECORD(ForwardCollision);

    void Set(Transform& body, CapsuleCollider& bodyCapsule);
    void SetJoystick();
    void Probe();
    bool WallDetection() const;
    bool StepDetection() const { return StepTop().has_value(); }
    /// The height in the world of the step ahead, if there is one.
    std::optional<float> StepTop() const;

    bool Wall() const { return wall; }
    bool Step() const { return step; }
    Vec3 Axis() const;
    float capsuleHeightNormalize() const;

    float wallHeight = 1;
    float wallDistance = 1;
    float stepHeight = 1;
    float stepDistance = 0.5f;
    float stepOffset = 0.05f; // anything lower is no step
    LayerMask layerMask;

    bool wall = false;
    bool step = false;
    Vec3 direction; // in the world
    float capsuleStartHeight = 0;
    Ref<CapsuleCollider> capsule;
    Ref<Transform> transform;
    Ref<Joystick> joystick;
};

} // namespace cubeburst
