#pragma once

#include "engine/physics/detail/simulation.h"

namespace cubeburst {

/// Keeps the space and the simulation in step with the scene. Colliders report their changes, and
/// the work is done when the next question is asked, for those colliders alone.
class Mirror {
public:
    static Mirror& Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Queue(ColliderProxy& proxy);
    void QueueRebuild(ColliderProxy& proxy);
    void SetLayersCollide(Layer a, Layer b, bool collide);

    /// The colliders as they stand now.
    const Space& Refresh();
    void Step();
    /// Puts the dynamic bodies' transforms between their last two steps; 1 is the true place.
    void ShowBodies(float blend);

private:
    static BodyProxy* FindBody(const Collider& collider);
    void Update(ColliderProxy& proxy);
    void Build(ColliderProxy& proxy);
    void Clear(ColliderProxy& proxy);
    void Place(ColliderProxy& proxy);
    void FollowKinematicSwitch(BodyProxy& body);
    void ShowAdopted(float blend);

    Space space;
    Simulation simulation{space};
    Touches touches;
    // Each in the order of switching on
    std::vector<ColliderProxy*> colliders;
    std::vector<BodyProxy*> bodies;
    std::vector<ColliderProxy*> queue;
    int nextId = 0;
};

} // namespace cubeburst
