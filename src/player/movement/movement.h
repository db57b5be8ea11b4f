#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSRigidBodyWalker;
class Rigidbody;

/// Notices an obstacle ahead that is taller than a step, for Movement to glance off.
class BounceEffect : public Component {
    DECLARE_COMPONENT(BounceEffect, Component);

public:
    float offset = 0; // lifts the low box clear of the ground
    float distance = 0.5f;
    LayerMask layerMask;

    bool IsBouncing() const { return isBouncing; }
    Vec3 Normal() const { return normal; }

private:
    void OnCreate() override;
    void OnFrame() override;
    bool BoxCast();
    bool StairBoxCast() const;

    Ref<FPSRigidBodyWalker> physics;
    bool isBouncing = false;
    Vec3 normal, direction;
};

/// Drives the body where the joystick points, at the speed that the walker sets.
class Movement : public Component {
    DECLARE_COMPONENT(Movement, Component);

public:
    /// The joystick plus the keys.
    struct Axis {
        // How much the keys count
        inline static float horizontal = 1;
        inline static float vertical = 1;

        static float Horizontal();
        static float Vertical();
        /// Never longer than 1, so that no direction is faster than another.
        static Vec3 Both();
    };

    Ref<Rigidbody> _rigidbody;
    float speed = 0;
    bool dashing = false;

    Vec3 velocity() const;
    void SetVelocity(Vec3 value);
    Vec3 TransformDirection(Vec3 direction) const {
        return transform().TransformDirection(direction);
    }
    /// Adds the target until its speed over the ground is reached. It never slows the body.
    static Vec3 VectorClamp(Vec3 current, Vec3 target);
    /// Tells the HUD where the joystick points.
    static void InputControls();

private:
    void OnStart() override;
    void OnFrame() override { InputControls(); }
    void OnPhysicsStep() override;

    Ref<FPSRigidBodyWalker> physics;
    Ref<BounceEffect> bounce;
};

} // namespace cubeburst
