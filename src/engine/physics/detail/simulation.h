#pragma once

#include "engine/physics/detail/touches.h"

namespace cubeburst {

/// Bullet's world: the dynamic bodies, and every other solid piece as an obstacle. An obstacle that
/// moves has no velocity: it shoves bodies aside, and carries only those that are its children.
class Simulation {
public:
    explicit Simulation(const Space& space);
    ~Simulation();

    /// Adds the piece's obstacle, or moves it to where the piece is now.
    void PlaceObstacle(Piece& piece);
    void RemoveObstacle(Piece& piece);
    void Assemble(BodyProxy& body);
    /// Must come before any of the body's pieces changes.
    void Dismantle(BodyProxy& body);
    void WakeAround(const Bounds& area) const;

    void Step();
    /// Pulls a body back to the first thing that it passed through in the last step.
    void CatchTunnelling(BodyProxy& body) const;
    void CollectContacts(Touches& touches) const;

private:
    class Dynamics;

    static btDefaultCollisionConstructionInfo PoolSizes();

    const Space& space;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<Dynamics> dynamics;
};

} // namespace cubeburst
