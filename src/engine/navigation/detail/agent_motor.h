#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include "engine/navigation/detail/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace cubeburst {

class Crowd;

/// What agents know of each other when they steer.
struct Neighbour {
    Vec3 position; // including the base offset
    Vec3 velocity;
    float radius = 0;
    float height = 0;
    int priority = 0;
    const AgentMotor* motor = nullptr;
};

/// The moving parts of a running agent. It keeps its places in the mesh's coordinates, so that
/// nothing changes for it when the whole world is shifted.
class AgentMotor {
public:
    AgentMotor(NavMeshAgent& agent, Crowd& crowd);
    ~AgentMotor();

    /// Catches up with a new mesh and with what others did to the transform.
    void Refresh();
    bool SetDestination(Vec3 worldTarget);
    void DropPath();
    /// Drops the path and stands at once.
    void Halt();
    void Advance(float seconds, std::span<const Neighbour> neighbours);

    bool IsOnMesh() const { return onMesh; }
    bool HasPath() const;
    Vec3 Velocity() const { return velocity; }
    Vec3 Destination() const;
    float RemainingDistance() const;
    NavPath PathTo(Vec3 worldTarget) const;
    Neighbour AsNeighbour() const;

private:
    /// Where it is heading next.
    struct Leg {
        Vec3 direction;
        float remaining = kInfinity; // to the end, once that is only a few corners away
        bool isLast = false;
    };

    bool Flies() const;
    Spot Here() const;
    Vec3 PathEnd() const;
    bool IsPathStillGood();
    void Land();
    void StandAt(const Spot& spot);
    void Slide(Vec3 to);
    std::optional<Spot> FindGoal(Vec3 target) const;
    bool Plan();
    void FollowGoal(float seconds);
    Leg NextLeg();
    Vec3 Steer(float seconds, std::span<const Neighbour> neighbours);
    Vec3 Sidestep(Vec3 direction, float reach, std::span<const Neighbour> neighbours) const;
    Vec3 Separation(float seconds, std::span<const Neighbour> neighbours) const;
    bool Minds(const Neighbour& other) const;
    void WriteTransform(float seconds);

    NavMeshAgent& agent;
    Crowd& crowd;
    dtPathCorridor corridor;
    int meshRevision = -1;
    bool onMesh = false;
    Vec3 foot;    // eases over steps, where the corridor's position jumps
    Vec3 written; // where the transform was last seen or put
    Vec3 velocity;

    std::optional<Vec3> goal; // as asked for; it outlasts the arrival
    Vec3 plannedGoal;
    bool isPartial = false;
    float planAge = 0;
};

} // namespace cubeburst
