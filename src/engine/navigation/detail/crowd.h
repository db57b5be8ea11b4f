#pragma once

#include "engine/navigation/detail/agent_motor.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace cubeburst {

/// The scene's mesh, the obstacles on it and the agents that walk it.
class Crowd {
public:
    static Crowd& Current();

    void Bake(NavMeshSurface& newSurface);
    void Forget(const NavMeshSurface& oldSurface);
    void Watch(NavMeshObstacle& obstacle);
    void Add(AgentMotor& motor) { motors.push_back(&motor); }
    void Remove(AgentMotor& motor) { std::erase(motors, &motor); }
    void Advance(float seconds);

    /// Null in a scene without one.
    const NavMesh* Mesh() const { return mesh.get(); }
    /// Changes whenever the mesh does.
    int Revision() const { return revision; }
    /// From the mesh's coordinates to the world's.
    Vec3 Shift() const { return surface ? surface->transform().Position() - bakedAt : Vec3(); }
    /// In the world's coordinates.
    NavPath PathBetween(const std::optional<Spot>& from, const std::optional<Spot>& to) const;
    /// Whether this frame can afford another search that is not urgent.
    bool TakePlanningTurn() { return planningTurns-- > 0; }

private:
    struct Watched {
        Ref<NavMeshObstacle> obstacle;
        std::vector<SolidBox> baked;
        std::vector<SolidBox> lastSeen;
    };

    std::vector<SolidBox> BlocksOf(const Ref<NavMeshObstacle>& obstacle) const;
    std::vector<SolidBox> BakedObstacles() const;
    void FollowObstacles();

    Ref<NavMeshSurface> surface;
    Vec3 bakedAt;
    std::unique_ptr<NavMesh> mesh;
    int revision = 0;
    std::vector<Watched> obstacles;
    float sinceObstacleCheck = 0;
    std::vector<AgentMotor*> motors;
    int planningTurns = 0;
};

} // namespace cubeburst
