/*
 * Passes an agent's calls on to an AgentMotor, which exists only between OnEnable and OnDisable.
 * Without one the methods give harmless answers: false, zero, an invalid path or the object's own
 * position. Most questions go through Motor(), which refreshes the motor first, so that they see
 * the current mesh and transform.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/detail/crowd.h"

namespace cubeburst {

COMPONENT(NavMeshAgent) {
    lister.StoredName("AI.NavMeshAgent");
    FIELDS(radius, height, baseOffset, speed, angularSpeed, acceleration, stoppingDistance,
           autoBraking, isStopped, autoRepath, obstacleAvoidanceType, avoidancePriority,
           autoTraverseOffMeshLink, areaMask);
    READOUT(destination, Destination);
    READOUT(remainingDistance, RemainingDistance);
    READOUT(velocity, Velocity);
    READOUT(isOnNavMesh, IsOnNavMesh);
    OPERATIONS(SetDestination, Warp);
    ORDER(Class::kEngineOrder);
}

NavMeshAgent::NavMeshAgent() = default;

// Defined here because destroying the motor needs the complete AgentMotor, which the header only
// declares.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    motor = std::make_unique<AgentMotor>(*this, Crowd::Current());
}

void NavMeshAgent::OnDisable() {
    motor.reset();
}

AgentMotor* NavMeshAgent::Motor() const {
    if (motor) motor->Refresh();
    return motor.get();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    // The motor is tested first, since Motor() returns null without one.
    return motor && Motor()->SetDestination(target);
}

Vec3 NavMeshAgent::Destination() const {
    return motor ? Motor()->Destination() : transform().Position();
}

void NavMeshAgent::ResetPath() {
    if (motor) motor->DropPath();
}

bool NavMeshAgent::HasPath() const {
    return motor && Motor()->HasPath();
}

float NavMeshAgent::RemainingDistance() const {
    return motor ? Motor()->RemainingDistance() : 0;
}

Vec3 NavMeshAgent::Velocity() const {
    return motor ? motor->Velocity() : Vec3();
}

// The move comes first, so that the refresh inside IsOnNavMesh judges the new place. A disabled
// agent is still moved, but gets false.
bool NavMeshAgent::Warp(Vec3 position) {
    if (position != transform().Position()) transform().SetPosition(position);
    if (motor) motor->Halt();
    return IsOnNavMesh();
}

bool NavMeshAgent::IsOnNavMesh() const {
    return motor && Motor()->IsOnMesh();
}

NavPath NavMeshAgent::CalculatePath(Vec3 target) const {
    return motor ? Motor()->PathTo(target) : NavPath();
}

} // namespace cubeburst
