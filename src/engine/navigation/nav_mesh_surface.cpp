/*
 * Reports surfaces and obstacles to the current crowd: a surface is baked when it starts and
 * forgotten when destroyed, an obstacle is watched once enabled.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/detail/crowd.h"

namespace cubeburst {

COMPONENT(NavMeshSurface) {
    FIELDS(layers, agentRadius, agentHeight, agentClimb);
    ORDER(Class::kEngineOrder);
}

void NavMeshSurface::OnStart() {
    Crowd::Current().Bake(*this);
}

void NavMeshSurface::OnDestroy() {
    Crowd::Current().Forget(*this);
}

COMPONENT(NavMeshObstacle) {}

void NavMeshObstacle::OnEnable() {
    Crowd::Current().Watch(*this);
}

} // namespace cubeburst
