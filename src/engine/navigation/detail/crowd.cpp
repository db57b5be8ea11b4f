/*
 * Holds the scene's baked mesh, rebakes the parts where obstacles have come to rest elsewhere, and
 * drives the agents' motors. In Advance the obstacles come first, then the motors catch up and are
 * recorded as neighbours, and only then do they move. A change to the mesh raises the revision, by
 * which the motors notice it. Mesh coordinates are the world's at the time of the bake, and Shift
 * accounts for how far the surface has moved since.
 */
#include "engine/navigation/detail/crowd.h"

#include "engine/physics/character_controller.h"

namespace cubeburst {
namespace {

constexpr float kObstacleInterval = 0.25f; // seconds
constexpr float kObstacleTolerance = 0.02f;
// Shared by the agents that follow a drifting goal; a new destination is planned without asking
// for a turn.
constexpr int kPlansInFrame = 4;

void AppendBlocks(const Collider& collider, Vec3 shift, std::vector<SolidBox>& blocks) {
    if (!collider.IsRunning() || collider.IsTrigger()) return;
    const Vec3 position = collider.transform().Position() - shift;
    const Quat rotation = collider.transform().Rotation();
    for (const Shape& shape : collider.Shapes()) {
        // A rounded shape becomes the box around it: its radius is added to the extents on each
        // axis.
        blocks.push_back({position + rotation * shape.center, rotation,
                          shape.extents + shape.radius, shape.BoundsAt(position, rotation)});
    }
}

// Obstacles are left out because Bake adds them separately, which lets them move later without
// collecting the ground again.
bool IsGround(const Ref<Collider>& collider, LayerMask layers) {
    return layers.Has(collider->GetLayer()) && !collider->Body() &&
           !collider.As<CharacterController>() && !collider->GetInParents<NavMeshAgent>() &&
           !collider->GetInParents<NavMeshObstacle>();
}

// Compares the boxes pair by pair in order, so a different count is a difference and two empty
// lists are the same.
bool SamePlaces(const std::vector<SolidBox>& first, const std::vector<SolidBox>& second) {
    return std::ranges::equal(first, second, [](const SolidBox& a, const SolidBox& b) {
        return Distance(a.bounds.min, b.bounds.min) + Distance(a.bounds.max, b.bounds.max) <
               kObstacleTolerance;
    });
}

} // namespace

void Crowd::Bake(NavMeshSurface& newSurface) {
    surface = &newSurface;
    // This makes Shift zero, so it must come before BlocksOf below, which would otherwise place
    // the obstacles by the old bake.
    bakedAt = newSurface.transform().Position();
    std::vector<SolidBox> ground;
    for (const Ref<Collider>& collider : FindAll<Collider>()) {
        if (IsGround(collider, newSurface.layers)) AppendBlocks(*collider, {}, ground);
    }
    for (Watched& watched : obstacles)
        watched.baked = watched.lastSeen = BlocksOf(watched.obstacle);
    mesh = std::make_unique<NavMesh>(
        std::move(ground), BakedObstacles(),
        BakeSettings{newSurface.agentRadius, newSurface.agentHeight, newSurface.agentClimb});
    ++revision;
}

void Crowd::Forget(const NavMeshSurface& oldSurface) {
    // A surface that another has replaced must not take the new mesh with it.
    if (surface.Last() != &oldSurface) return;
    surface = nullptr;
    mesh.reset();
    ++revision;
}

void Crowd::Watch(NavMeshObstacle& obstacle) {
    if (std::ranges::none_of(obstacles,
                             [&](const Watched& watched) { return watched.obstacle == &obstacle; }))
        obstacles.push_back({&obstacle, {}, {}});
}

std::vector<SolidBox> Crowd::BlocksOf(const Ref<NavMeshObstacle>& obstacle) const {
    std::vector<SolidBox> blocks;
    // An obstacle that is gone or switched off has no blocks, which makes FollowObstacles open the
    // ground it covered.
    if (!obstacle || !obstacle->IsRunning()) return blocks;
    for (const Ref<Collider>& collider : obstacle->object().GetAllInChildren<Collider>())
        AppendBlocks(*collider, Shift(), blocks);
    return blocks;
}

std::vector<SolidBox> Crowd::BakedObstacles() const {
    std::vector<SolidBox> blocks;
    for (const Watched& watched : obstacles)
        std::ranges::copy(watched.baked, std::back_inserter(blocks));
    return blocks;
}

void Crowd::FollowObstacles() {
    std::vector<SolidBox> changed;
    for (Watched& watched : obstacles) {
        std::vector<SolidBox> now = BlocksOf(watched.obstacle);
        // An obstacle is at rest when two checks in a row find it in the same place. A door that
        // moves for 0.6 s is thus baked once, after it stops, rather than at each check. One that
        // vanished need not wait.
        const bool isAtRest = now.empty() || SamePlaces(now, watched.lastSeen);
        if (isAtRest && !SamePlaces(now, watched.baked)) {
            // Both the old and the new place go into the list: the first has to be opened and the
            // second closed.
            std::ranges::copy(std::exchange(watched.baked, now), std::back_inserter(changed));
            std::ranges::copy(now, std::back_inserter(changed));
        }
        watched.lastSeen = std::move(now);
    }
    // Destroyed obstacles may go only after the loop, which has by then listed the ground they
    // leave.
    std::erase_if(obstacles, [](const Watched& watched) { return !watched.obstacle; });
    if (!mesh || changed.empty()) return;
    mesh->Rebake(changed, BakedObstacles());
    ++revision;
}

void Crowd::Advance(float seconds) {
    sinceObstacleCheck += seconds;
    if (sinceObstacleCheck >= kObstacleInterval) {
        sinceObstacleCheck = 0;
        FollowObstacles();
    }

    std::vector<Neighbour> neighbours;
    neighbours.reserve(motors.size());
    // All neighbours are recorded before the first motor moves, so the order of the motors does
    // not decide what they see of each other.
    for (AgentMotor* motor : motors) {
        motor->Refresh();
        neighbours.push_back(motor->AsNeighbour());
    }
    planningTurns = kPlansInFrame;
    for (AgentMotor* motor : motors) motor->Advance(seconds, neighbours);
}

NavPath Crowd::PathBetween(const std::optional<Spot>& from, const std::optional<Spot>& to) const {
    // The mesh is used only if both spots exist. An empty path is the answer when either is
    // missing or no route is found.
    const std::optional<Route> route = from && to ? mesh->FindRoute(*from, *to) : std::nullopt;
    if (!route) return {};
    NavPath path{route->isPartial ? PathStatus::Partial : PathStatus::Complete,
                 mesh->Corners(from->position, route->end, route->polygons)};
    for (Vec3& corner : path.corners) corner += Shift();
    return path;
}

} // namespace cubeburst
