#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace cubeburst {

struct BodyProxy;

enum class ForceMode {
    Force,          // acts for one physics step
    Impulse,        // divided by the mass
    VelocityChange, // whatever the mass
};

/// A choice among the world's axes. Content writes `true`, `false` or a list such as `[x, z]`.
struct Axes {
    bool x = false;
    bool y = false;
    bool z = false;

    static constexpr Axes All() { return {true, true, true}; }
    static constexpr Axes None() { return {}; }

    bool operator==(const Axes&) const = default;
};

DECLARE_CODEC(Axes);

/// Lets the physics move its object. Every field may be changed at any time, and so may the
/// transform, which puts the body there. Inside a physics step the transform holds the body's true
/// place; in a frame it is blended between the last two steps. No body is too fast for a wall.
class Rigidbody : public Component {
    DECLARE_COMPONENT(Rigidbody, Component);

public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1; // kilograms
    // The share of its speed that it loses in a second
    float drag = 0;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7; // radians a second
    bool useGravity = true;
    /// Only its transform moves a kinematic body. It has no velocity and takes no forces.
    bool isKinematic = false;
    Axes freezePosition;
    Axes freezeRotation;

    Vec3 Velocity() const { return isKinematic ? Vec3() : velocity; }
    void SetVelocity(Vec3 value);
    /// Radians a second about the world's axes.
    Vec3 AngularVelocity() const { return isKinematic ? Vec3() : angularVelocity; }
    void SetAngularVelocity(Vec3 value);
    /// In the world.
    Vec3 CenterOfMass() const;
    /// Puts it somewhere nearby in the next step. Unlike setting the transform, this is drawn as a
    /// movement.
    void MovePosition(Vec3 position);

    // Forces are gathered and take effect in the next physics step, on top of any velocity set.

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Along its own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes away from `center`, fading to nothing at `radius` (0 never fades). The push seems to
    /// come from `upwardsModifier` metres lower, which throws the body up.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

private:
    friend struct BodyProxy;
    friend class Mirror;

    void OnEnable() override;
    void OnDisable() override;
    Vec3 ToImpulse(Vec3 force, ForceMode mode) const;
    float SafeMass() const;

    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 impulse;
    Vec3 angularImpulse;
    std::unique_ptr<BodyProxy> proxy;
};

/// Pulls a point of its object's body towards a point of another body, or of the world.
class SpringJoint : public Component {
    DECLARE_COMPONENT(SpringJoint, Component);

public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor;          // in its own object's space
    Vec3 connectedAnchor; // in the connected body's space, or else in the world
    float spring = 10;    // newtons for each metre of stretch
    float damper = 0.2f;
    float maxDistance = 0; // the slack

private:
    void OnPhysicsStep() override;
};

} // namespace cubeburst
