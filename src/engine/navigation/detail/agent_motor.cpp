/*
 * An agent walks along a Detour path corridor, which holds its place on the mesh and the polygons
 * that lead to its goal. Crowd calls Refresh, which takes in outside moves and mesh changes, and
 * then Advance, which steers, slides the corridor's position and writes the transform. The
 * corridor is the truth about the place on the mesh; foot follows it with an eased height, and
 * written remembers the transform so that outside moves can be told from its own. Places are kept
 * without the crowd's shift, which is taken off on the way in and added on the way out.
 */
#include "engine/navigation/detail/agent_motor.h"

#include "engine/navigation/detail/crowd.h"
#include "engine/physics/rigidbody.h"

namespace cubeburst {
namespace {

// How far the mesh may be from an agent, from a goal, and from either as a last resort
const Vec3 kStandingReach{1.5f, 2.5f, 1.5f};
const Vec3 kGoalReach{2, 4, 2};
const Vec3 kFarReach{32, 64, 32};

/// A goal that moves less than this at once is the same quarry, and the path's end just follows it.
constexpr float kGoalJump = 2;
// How far the goal must have strayed from where the path was planned to before a new search is
// worth it.
constexpr float kGoalDrift = 0.5f;
constexpr float kReplanInterval = 0.5f;
constexpr float kShortcutRange = 16;
constexpr int kCornersAhead = 4;
constexpr float kArrived = 0.02f;
constexpr float kMoved = 0.002f;

// The share of a difference that goes in a second, as an exponential rate
constexpr float kGrip = 10;
constexpr float kStepRate = 18;
constexpr float kFlyingStepRate = 1.5f;
constexpr float kSeparationRate = 8;

constexpr float kLookAhead = 2.5f; // metres in which it starts to go round another agent

// Exponential, so the result does not depend on the frame rate: two half steps leave the same rest
// as one whole step. With rate 10 and a sixtieth of a second it gives about 0.15.
float Share(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

Vec3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

// The crowd keeps a plain pointer to this motor, so the destructor must take it out again. As
// meshRevision starts at -1 and the crowd counts up from 0, the first Refresh always sees a new
// mesh and lands the agent.
AgentMotor::AgentMotor(NavMeshAgent& agent, Crowd& crowd) : agent(agent), crowd(crowd) {
    corridor.init(NavMesh::kLongestRoute + 1);
    crowd.Add(*this);
}

AgentMotor::~AgentMotor() {
    crowd.Remove(*this);
}

bool AgentMotor::Flies() const {
    return agent.baseOffset > agent.height;
}

Spot AgentMotor::Here() const {
    return {corridor.getFirstPoly(), FromDetour(corridor.getPos())};
}

Vec3 AgentMotor::PathEnd() const {
    return FromDetour(corridor.getTarget());
}

void AgentMotor::Refresh() {
    const Vec3 found = agent.transform().Position() - crowd.Shift();
    const Vec3 moved = found - written;
    // Both sides of the comparison are needed: the exchange stores the new revision and hands back
    // the old one.
    const bool isNewMesh = std::exchange(meshRevision, crowd.Revision()) != crowd.Revision();
    if (!isNewMesh && SquaredLength(moved) < Square(kMoved)) return;

    written = found;
    // A small push keeps the path: the corridor's position slides along the mesh to the new place.
    // If the mesh does not let it come within 2 cm, measured flat, the agent is landed afresh
    // below. The foot may lag here, since Advance takes it from the corridor.
    if (onMesh && !isNewMesh && Length(moved) < kStandingReach.x) {
        const Vec3 to = found - kUp * agent.baseOffset;
        Slide(to);
        if (Length(Flat(Here().position - to)) < kArrived) return;
    }
    // Only a changed mesh leads here without a move, and then a path whose polygons are all still
    // valid is kept, which spares a search for agents far from the change.
    if (SquaredLength(moved) < Square(kMoved) && IsPathStillGood()) return;
    Land();
    // Landing resets the corridor to a single polygon, so a goal that is still wanted needs a new
    // route. Off the mesh Plan fails and the goal is given up.
    if (goal && !Plan()) DropPath();
}

bool AgentMotor::IsPathStillGood() {
    const NavMesh* mesh = crowd.Mesh();
    // A partial path counts as spoilt when the agent repaths by itself, because the new mesh may
    // open the rest of the way.
    if (!mesh || !onMesh || (isPartial && agent.autoRepath)) return false;
    return corridor.isValid(NavMesh::kLongestRoute, &mesh->query, &mesh->filter);
}

void AgentMotor::Land() {
    foot = written - kUp * agent.baseOffset;
    std::optional<Spot> spot;
    if (const NavMesh* mesh = crowd.Mesh()) {
        // Spawn points lie on the ground, while a running agent stands its base offset above it.
        spot = mesh->Nearest(foot, kStandingReach);
        if (!spot) spot = mesh->Nearest(written, kStandingReach);
        if (!spot)
            spot = mesh->Nearest(
                foot, Flies() ? kFarReach : Vec3(kStandingReach.x, kFarReach.y, kStandingReach.z));
        // Lower ground beside a perch that is too small for the mesh is not where it stands.
        if (spot && !Flies() &&
            std::abs(spot->position.y - foot.y) > kStandingReach.y + agent.baseOffset &&
            Length(Flat(spot->position - foot)) > kArrived)
            spot.reset();
    }
    onMesh = spot.has_value();
    // Off the mesh the foot stays right below the transform, so WriteTransform finds nothing to
    // move.
    if (!spot) return;
    StandAt(*spot);
    foot = spot->position;
}

void AgentMotor::StandAt(const Spot& spot) {
    // Detour reads three floats from this address, so the members of Vec3 must lie next to each
    // other in the order x, y, z. The same holds for the other calls that pass an address of x.
    corridor.reset(spot.polygon, &spot.position.x);
}

void AgentMotor::Slide(Vec3 to) {
    const NavMesh& mesh = *crowd.Mesh();
    // The move goes along the surface and stops at the mesh's edge, so a step against a wall ends
    // at the wall.
    corridor.movePosition(&to.x, &mesh.query, &mesh.filter);
}

void AgentMotor::Halt() {
    DropPath();
    velocity = {};
}

// The corridor shrinks to the polygon underfoot, which puts the path's end where the agent stands.
// The velocity is left alone, so a moving agent brakes in Steer; Halt clears it too.
void AgentMotor::DropPath() {
    goal.reset();
    isPartial = false;
    if (onMesh) StandAt(Here());
}

std::optional<Spot> AgentMotor::FindGoal(Vec3 target) const {
    const std::optional<Spot> near = crowd.Mesh()->Nearest(target, kGoalReach);
    return near ? near : crowd.Mesh()->Nearest(target, kFarReach);
}

// The jump is measured from the goal of the last call, not from the planned one. A quarry that
// moves 0.1 m per call therefore only drags the corridor's end along, and FollowGoal searches anew
// once the sum of such moves matters. Asking again for the same target costs next to nothing.
bool AgentMotor::SetDestination(Vec3 worldTarget) {
    if (!onMesh || !IsFinite(worldTarget)) return false;
    const Vec3 target = worldTarget - crowd.Shift();
    const std::optional<Vec3> before = std::exchange(goal, target);
    if (!before || Distance(*before, target) > kGoalJump) {
        if (!Plan()) DropPath();
    } else if (*before != target) {
        corridor.moveTargetPosition(&target.x, &crowd.Mesh()->query, &crowd.Mesh()->filter);
    }
    return goal.has_value();
}

// The goal stays set after arrival, so it does not prove that there is way left. Height is ignored
// in the distance.
bool AgentMotor::HasPath() const {
    return goal && (corridor.getFirstPoly() != corridor.getLastPoly() ||
                    Length(Flat(PathEnd() - Here().position)) > kArrived);
}

bool AgentMotor::Plan() {
    const std::optional<Spot> end = onMesh ? FindGoal(*goal) : std::nullopt;
    const std::optional<Route> route = end ? crowd.Mesh()->FindRoute(Here(), *end) : std::nullopt;
    // A failure leaves the goal and the corridor as they were; the callers drop the path. On
    // success the route begins at the current polygon, as the corridor expects, and its end may
    // fall short of the goal if it is partial.
    if (!route) return false;
    corridor.setCorridor(&route->end.x, route->polygons.data(),
                         static_cast<int>(route->polygons.size()));
    plannedGoal = *goal;
    isPartial = route->isPartial;
    planAge = 0;
    return true;
}

void AgentMotor::FollowGoal(float seconds) {
    planAge += seconds;
    if (planAge < kReplanInterval || Distance(*goal, plannedGoal) < kGoalDrift) return;
    // The order matters: a turn is used up only by a motor that needs one. If none is left,
    // planAge keeps growing, so the motor asks again next frame and follows its old path
    // meanwhile.
    if (crowd.TakePlanningTurn() && !Plan()) DropPath();
}

AgentMotor::Leg AgentMotor::NextLeg() {
    const NavMesh& mesh = *crowd.Mesh();
    std::array<Vec3, kCornersAhead> corners;
    std::array<unsigned char, kCornersAhead> flags{};
    std::array<dtPolyRef, kCornersAhead> polygons{};
    const int count = corridor.findCorners(&corners[0].x, flags.data(), polygons.data(),
                                           kCornersAhead, &mesh.query, &mesh.filter);
    // No corners means that it stands at the end already.
    if (count == 0) return {{}, 0, true};
    // The search goes by the middles of polygons, which leaves detours that a look ahead removes.
    if (count > 1)
        corridor.optimizePathVisibility(
            &corners[1].x, std::min(kShortcutRange, Length(Flat(corners[1] - Here().position))),
            &mesh.query, &mesh.filter);

    Leg leg{Normalized(Flat(corners[0] - Here().position))};
    // The end is flagged only when it is among the corners found. Otherwise remaining stays
    // infinite and the agent does not brake yet. With corners 3 m and then 4 m further on,
    // remaining is 7.
    if (flags[count - 1] & DT_STRAIGHTPATH_END) {
        leg.remaining = Length(Flat(corners[0] - Here().position));
        for (int i = 1; i < count; ++i) leg.remaining += Length(Flat(corners[i] - corners[i - 1]));
        leg.isLast = count == 1;
    }
    return leg;
}

// Gives the step for this frame and updates the velocity. Without a goal, when stopped or inside
// the stopping distance, wanted stays zero and the agent slows down at its acceleration.
Vec3 AgentMotor::Steer(float seconds, std::span<const Neighbour> neighbours) {
    Vec3 wanted;
    if (goal && !agent.isStopped) {
        const Leg leg = NextLeg();
        const float left = leg.remaining - agent.stoppingDistance;
        // The end is within this frame's reach: at 3 m/s and a sixtieth of a second that is 0.05 +
        // 0.02 m. Going there directly avoids overshooting and circling round it. The zero step
        // keeps Advance from adding the same way twice.
        if (leg.isLast && agent.stoppingDistance <= kArrived &&
            leg.remaining <= Length(velocity) * seconds + kArrived) {
            Slide(PathEnd());
            if (agent.autoBraking) velocity = {};
            return {};
        }
        if (left > 0) {
            // The highest speed from which it can still stop in time, from v² = 2as: with an
            // acceleration of 8 and 1 m left it is 4 m/s.
            const float brakingSpeed = std::sqrt(2 * std::max(agent.acceleration, 0.01f) * left);
            // Limiting the reach to the way left keeps it from dodging agents that stand beyond
            // its own stop. A full swerve of 1 turns the heading by 45 degrees.
            const Vec3 heading = Normalized(
                leg.direction + Sidestep(leg.direction, std::min(left, kLookAhead), neighbours));
            wanted =
                heading * (agent.autoBraking ? std::min(agent.speed, brakingSpeed) : agent.speed);
            // Feet do not skid: without this it would swing wide of every corner.
            if (!Flies() || leg.isLast)
                velocity -= ProjectOnPlane(velocity, heading) *
                            Share(Flies() ? kFlyingStepRate : kGrip, seconds);
        }
    }
    velocity = MoveTowards(velocity, wanted, agent.acceleration * seconds);
    return velocity * seconds;
}

// A lower number is more important: an agent gives way to equal or lower numbers, so two equals
// both give way. Agents on different storeys are ignored, as their heights must overlap.
bool AgentMotor::Minds(const Neighbour& other) const {
    return other.motor != this && other.priority <= agent.avoidancePriority &&
           std::abs(other.position.y - written.y) < (agent.height + other.height) / 2;
}

Vec3 AgentMotor::Sidestep(Vec3 direction, float reach,
                          std::span<const Neighbour> neighbours) const {
    const Vec3 right = Cross(kUp, direction);
    float swerve = 0;
    for (const Neighbour& other : neighbours) {
        const Vec3 offset = other.position - foot;
        const float ahead = Dot(offset, direction);
        const float aside = Dot(offset, right);
        const float clearance = agent.radius + other.radius;
        if (ahead <= 0 || ahead > reach || std::abs(aside) >= clearance || !Minds(other)) continue;
        if (Dot(other.velocity, direction) > agent.speed * 0.8f) continue; // it is getting away
        // Two that meet head on both keep to their right.
        swerve += (aside > kArrived ? -1.0f : 1.0f) * (1 - ahead / (kLookAhead + clearance));
    }
    return right * Clamp(swerve, -1.0f, 1.0f);
}

Vec3 AgentMotor::Separation(float seconds, std::span<const Neighbour> neighbours) const {
    Vec3 push;
    bool isPastSelf = false;
    for (const Neighbour& other : neighbours) {
        // This must be updated before the skip below. When two agents stand on the same spot there
        // is no direction between them, so the shared list's order decides: the earlier one goes
        // right, the later one left, and they part.
        isPastSelf = isPastSelf || other.motor == this;
        const Vec3 away = Flat(foot - other.position);
        const float clearance = agent.radius + other.radius;
        if (SquaredLength(away) >= Square(clearance) || !Minds(other)) continue;
        const Vec3 direction = Length(away) > kMoved ? Normalized(away)
                               : isPastSelf          ? kRight
                                                     : -kRight;
        push += direction * (clearance - Length(away));
    }
    // An overlap of 0.4 m shrinks by about an eighth, 0.05 m, in a sixtieth of a second. The limit
    // keeps a dense crowd from throwing an agent further than its radius.
    return ClampLength(push, agent.radius) * Share(kSeparationRate, seconds);
}

void AgentMotor::Advance(float seconds, std::span<const Neighbour> neighbours) {
    const Ref<Rigidbody> body = agent.Get<Rigidbody>();
    // Without a path a dynamic body belongs to the physics, so the transform is not written.
    // Refresh picks up where it went.
    if (body && !body->isKinematic && !HasPath()) {
        velocity = {};
        return;
    }
    if (onMesh) {
        // The empty list switches off both the sidestep and the separation.
        if (agent.obstacleAvoidanceType == ObstacleAvoidance::None) neighbours = {};
        if (goal) FollowGoal(seconds);
        const Vec3 step = Steer(seconds, neighbours) + Separation(seconds, neighbours);
        // The place is read again here because Steer may have moved it to the path's end.
        if (step != Vec3()) Slide(Here().position + step);

        const Vec3 floor = crowd.Mesh()->OnFloor(Here().position);
        // Only the height is eased, so that stairs do not jerk: a walker covers about 26% of the
        // difference in a sixtieth of a second, a flyer about 2.5%.
        foot = {floor.x,
                Lerp(foot.y, floor.y, Share(Flies() ? kFlyingStepRate : kStepRate, seconds)),
                floor.z};
    }
    WriteTransform(seconds);
}

void AgentMotor::WriteTransform(float seconds) {
    Transform& transform = agent.transform();
    const Vec3 position = foot + kUp * agent.baseOffset;
    // Moves that are too small to write are not lost, since written keeps the last place set and
    // the difference adds up.
    if (SquaredDistance(position, written) > Square(kMoved / 10)) {
        transform.SetPosition(position + crowd.Shift());
        written = position;
    }
    if (agent.angularSpeed > 0 && SquaredLength(velocity) > Square(kArrived)) {
        transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(velocity),
                                            agent.angularSpeed * seconds));
    }
}

Vec3 AgentMotor::Destination() const {
    // With a goal this is the path's end on the mesh, which may differ from the point that was
    // asked for.
    return (goal ? crowd.Mesh()->OnFloor(PathEnd()) : written) + crowd.Shift();
}

float AgentMotor::RemainingDistance() const {
    if (!HasPath()) return 0;
    const std::span polygons(corridor.getPath(), corridor.getPathCount());
    return NavPath{PathStatus::Complete,
                   crowd.Mesh()->Corners(Here().position, PathEnd(), polygons)}
        .Length();
}

// Only asks: the agent's own corridor and goal stay as they are.
NavPath AgentMotor::PathTo(Vec3 worldTarget) const {
    return onMesh ? crowd.PathBetween(Here(), FindGoal(worldTarget - crowd.Shift())) : NavPath();
}

Neighbour AgentMotor::AsNeighbour() const {
    return {written, velocity, agent.radius, agent.height, agent.avoidancePriority, this};
}

} // namespace cubeburst
