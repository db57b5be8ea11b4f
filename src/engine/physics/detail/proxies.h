#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/convex.h"
#include "engine/physics/rigidbody.h"

// What the physics keeps for each running collider and body.
namespace cubeburst {

class Mirror;

/// One convex part of a collider.
struct Piece {
    ColliderProxy* owner = nullptr;
    std::unique_ptr<btConvexShape> shape;
    Vec3 offset; // from its object, along the object's axes
    Convex convex;
    Bounds bounds;
    btDbvtNode* leaf = nullptr;
    /// Its stand-in in the simulation, unless it is a trigger or part of a dynamic body.
    std::unique_ptr<btCollisionObject> obstacle;
};

struct ColliderProxy final : TransformWatcher {
    ColliderProxy(Mirror& mirror, Collider& collider, int id)
        : TransformWatcher(collider.transform()), mirror(mirror), collider(collider), id(id) {}

    void OnMoved() override;

    Mirror& mirror;
    Collider& collider;
    const int id; // rises in the order of switching on
    bool isQueued = false;
    bool needsRebuild = true;
    bool mayHaveOtherBody = false;

    // As they were when the pieces were built
    BodyProxy* body = nullptr;
    Layer layer = Layer::Default;
    bool isTrigger = false;
    bool isMobile = false; // it has a body or is a character mover
    Vec3 scale;
    Pose inBody;

    Pose pose;
    std::vector<Piece> pieces;
};

/// Carries a body's state between its component, its transform and Bullet.
struct BodyProxy {
    explicit BodyProxy(Rigidbody& body);

    /// Makes the Bullet body from the solid pieces of its colliders.
    void Assemble();
    /// Hands the pose, the settings, the velocities and the gathered forces to Bullet.
    void BeginStep();
    void EndStep();
    /// Takes over what others did to the transform since it was last written.
    void AdoptTransform();
    /// Writes a pose between the last two steps to the transform; 1 is the true one. False when
    /// the transform held it already.
    bool Show(float blend);
    /// Starts afresh from where the transform is.
    void Restart();
    void MoveTo(Vec3 position);
    /// Whether it moves further in a step than it is thick.
    bool IsFlying() const {
        return !pieces.empty() && Length(body.Velocity()) * Time::kPhysicsStep > thickness;
    }
    Vec3 CenterOfMass() const { return current.Apply(localCenter); }

    Rigidbody& body;
    bool isKinematic;
    std::vector<ColliderProxy*> colliders;

    // Only while it is assembled
    std::unique_ptr<btCollisionShape> compound;
    std::unique_ptr<btRigidBody> simulated;
    std::vector<const Piece*> pieces; // by child index
    Vec3 localCenter;
    Vec3 unitInertia;
    float thickness = 0; // the radius of a ball that fits inside

    Pose previous;
    Pose current;
    std::optional<Vec3> moveTarget; // for the next step

private:
    void ApplySettings();
    void NoteTransform();

    Pose shown;
    std::uint32_t shownVersion = 0;
    Vec3 shownLocalPosition;
    bool wasPlaced = true;
};

} // namespace cubeburst
