#pragma once

#include <memory>

#include "engine/navigation/navigation.h"
#include "engine/scene/transform.h"

namespace cubeburst {

class AgentMotor;

/// Every kind but None steers round other agents in the same way.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

/// Walks its object over the navigation mesh, round walls and other agents. Off the mesh it stands
/// still and takes no destination. Every field may be changed at any time, and so may the
/// transform. With a Rigidbody that is not kinematic it leaves the object to the physics while it
/// has no path.
class NavMeshAgent : public Component {
    DECLARE_COMPONENT(NavMeshAgent, Component);

public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // In metres, whatever the object's scale
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0; // the object's height above the mesh

    float speed = 3.5f;
    float angularSpeed = 120; // degrees a second; 0 leaves the turning to others
    float acceleration = 8;
    float stoppingDistance = 0;
    bool autoBraking = true;
    /// Halts it and keeps the destination.
    bool isStopped = false;
    /// Whether a partial path is planned again when a way opens.
    bool autoRepath = true;
    ObstacleAvoidance obstacleAvoidanceType = ObstacleAvoidance::High;
    /// Agents with a higher number give way.
    int avoidancePriority = 50;

    // Kept for stored snapshots: the mesh has one kind of area and no links.
    bool autoTraverseOffMeshLink = true;
    int areaMask = -1;

    /// Heads for the point of the mesh nearest to `target`; false when there is no path at all. It
    /// is cheap enough to call in every frame.
    bool SetDestination(Vec3 target);
    /// The end of its path; without one, its own place.
    Vec3 Destination() const;
    void ResetPath();
    bool HasPath() const;
    /// Along the path. Exactly 0 once it has arrived, and without a path.
    float RemainingDistance() const;
    /// Exactly zero while it stands.
    Vec3 Velocity() const;

    /// Puts it there at once and drops its path; false when that is off the mesh.
    bool Warp(Vec3 position);
    bool IsOnNavMesh() const;
    /// The path that it would take, without taking it.
    NavPath CalculatePath(Vec3 target) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Up to date with the mesh and the transform; null while it is not running.
    AgentMotor* Motor() const;

    std::unique_ptr<AgentMotor> motor;
};

} // namespace cubeburst
