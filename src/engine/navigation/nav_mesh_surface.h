#pragma once

#include "engine/scene/transform.h"

namespace cubeburst {

/// Gives its scene a navigation mesh, baked at load from the solid colliders that have no body. The
/// mesh moves with this object, so it follows when the world is shifted.
class NavMeshSurface : public Component {
    DECLARE_COMPONENT(NavMeshSurface, Component);

public:
    LayerMask layers{Layer::Default, Layer::World};
    // In metres
    float agentRadius = 0.5f;
    float agentHeight = 1.9f;
    float agentClimb = 0.6f;

private:
    void OnStart() override;
    void OnDestroy() override;
};

/// Marks a door, a gate or a breakable wall. The solid colliders of its object and its children bar
/// the way wherever they come to rest, and free it when they are switched off or destroyed.
class NavMeshObstacle : public Component {
    DECLARE_COMPONENT(NavMeshObstacle, Component);

private:
    void OnEnable() override;
};

} // namespace cubeburst
