#pragma once

#include "engine/physics/physics.h"

namespace cubeburst {

/// An upright capsule that is walked through the world by calls instead of forces. It slides along
/// walls and climbs steps.
class CharacterController : public RoundedCollider {
    DECLARE_COMPONENT(CharacterController, RoundedCollider);

public:
    float slopeLimit = 45;   // degrees
    float stepOffset = 0.6f; // the highest step it climbs
    /// Raised after a move for everything it ran into, with the direction it was moving in.
    Event<const CastHit&, Vec3> collided;

    /// Without gravity.
    void Move(Vec3 motion);
    /// Walks for Time::Delta() at that speed, whose height is ignored, and falls under gravity.
    void SimpleMove(Vec3 speed);
    /// Whether the last move ended on the ground.
    bool IsGrounded() const { return grounded; }
    std::vector<Shape> Shapes() const override { return {CapsuleAlong(1)}; }

private:
    bool grounded = false;
    float fallSpeed = 0;
};

} // namespace cubeburst
