/*
 * Moves the drone by flags: the methods that start a state set and clear them, and OnFrame runs
 * the steps whose flags are set. Patrol and search share a cycle in which RotateToPoint turns to a
 * point, forward flight follows, and MustTurn tells when to turn again. The take-off has to come
 * first, since it records the cruising height and lets the state controller begin. AvoidObstacles
 * runs beside these, with routines that climb and sink. On the figure of eight, canShoot passes
 * between here and the state controller to place the bursts.
 */
#include "enemies/vehicles/drone_movement.h"

#include "enemies/vehicles/drone.h"
#include "enemies/vehicles/vehicle_tools.h"
#include "engine/prelude.h"

namespace cubeburst {
namespace {

constexpr float kLookFurther = 10; // metres, while passing over an obstacle
constexpr float kEightEntryReach = 5;

// An empty list or a counter outside it gives null, so callers have to test the result.
Ref<Transform> PointAt(const std::vector<Ref<Transform>>& points, int index) {
    return index >= 0 && index < std::ssize(points) ? points[index] : nullptr;
}

} // namespace

COMPONENT(FlyingMovementController) {
    FIELDS(takeOffSpeed, takeOffDistanceLimit, landingSpeed, movementSpeed, rotationSpeed,
           waypointsList, searchingWaypointsList, searchingWaypointsParent, distanceToWaypoint);
    FIELDS(pointToStartDetection, rangeToDetect, obstaclesLayerMask, playerTransform, size,
           eightMovementSpeed, followObject, offsetFollow, minorXValueForShoot,
           maximumXValueForShoot);
    FIELDS(t, heigth, waypointCounter, searchingWaypointCounter, avoidingState, canShoot,
           attackType);
    FIELDS(startTakingOff, startLanding, startMoving, startRotatingToPoint, startCheckingObstacles,
           startChasingPlayer, startSearching, startRotatingToSearchPoint, setParent,
           startEightMovement, startAttacking);
    OPERATIONS(StartFlightState, StartChaseState, StartAttackState, StartSearchState,
               StopEverything, SetParentToSearchingWaypoints, SetSearchingWaypointsToOriginalParent,
               SetCanShoot);
}

// The state controller asks for the player in its own OnStart, which may run before this
// component's, so the player is looked up on demand.
const Ref<Transform>& FlyingMovementController::GetPlayer() {
    FindPlayerIfUnset(playerTransform);
    return playerTransform;
}

void FlyingMovementController::OnStart() {
    originalPosition = transform().Position();
    flyingObjectAnimations = Get<FlyingObjectAnimations>();
    flyingObjectStatesController = Get<FlyingObjectStatesController>();
    for (const Ref<Transform>& point : searchingWaypointsList)
        searchingWaypointsPositionsArray.push_back(point->LocalPosition());
}

void FlyingMovementController::OnFrame() {
    if (Time::Delta() == 0) return;
    if (std::exchange(startTakingOff, false)) Start("TakeOff", TakeOff());
    if (std::exchange(startLanding, false)) Start("Landing", SinkTo(originalPosition.y));
    if (startMoving) MoveTowardsWaypoint();
    // Looked up after the move, which may have advanced waypointCounter, so this frame's turn is
    // already towards the new point.
    if (const auto waypoint = PointAt(waypointsList, waypointCounter);
        waypoint && startRotatingToPoint)
        RotateToPoint(waypoint->Position(), false, false);
    if (startCheckingObstacles) AvoidObstacles();
    if (startChasingPlayer && playerTransform) ChasePlayer();
    if (startSearching) SearchPlayer();
    if (const auto point = PointAt(searchingWaypointsList, searchingWaypointCounter);
        point && startRotatingToSearchPoint)
        RotateToPoint(point->Position(), false, true);
    if (std::exchange(setParent, false)) SetParentToSearchingWaypoints();
    if (startEightMovement && playerTransform) EightMovement();
    if (startAttacking && playerTransform) StartAttacking();
}

void FlyingMovementController::StartFlightState() {
    startRotatingToPoint = true;
    startChasingPlayer = startSearching = startRotatingToSearchPoint = startAttacking = false;
}

void FlyingMovementController::StartChaseState() {
    startChasingPlayer = true;
    startMoving = startRotatingToPoint = startSearching = startRotatingToSearchPoint =
        startAttacking = false;
}

void FlyingMovementController::StartAttackState(int type) {
    // A switch of attack comes through here again, so a new figure of eight gets a fresh entry
    // point.
    startAttacking = firstMovementToEight = getFirstPositionTiEight = true;
    startMoving = startRotatingToPoint = startChasingPlayer = startSearching =
        startRotatingToSearchPoint = false;
    attackType = type;
    flyingObjectAnimations->StartFrontTilt();
}

void FlyingMovementController::StartSearchState() {
    startRotatingToSearchPoint = true;
    startMoving = startRotatingToPoint = startAttacking = false;
}

void FlyingMovementController::StopEverything() {
    startAttacking = startMoving = startRotatingToPoint = startCheckingObstacles = false;
    startChasingPlayer = startSearching = startRotatingToSearchPoint = false;
    SetSearchingWaypointsToOriginalParent();
}

void FlyingMovementController::SetParentToSearchingWaypoints() {
    Log::Debug("PARENTS");
    SetParents(searchingWaypointsList, &searchingWaypointsParent->object());
}

void FlyingMovementController::SetSearchingWaypointsToOriginalParent() {
    // The parent has to change first, as the saved positions are relative to the drone.
    SetParents(searchingWaypointsList, &object());
    for (std::size_t i = 0; i < searchingWaypointsPositionsArray.size(); ++i)
        searchingWaypointsList[i]->SetLocalPosition(searchingWaypointsPositionsArray[i]);
}

Routine FlyingMovementController::TakeOff() {
    flyingObjectAnimations->StartBackTilt();
    while (transform().Position().y < originalPosition.y + takeOffDistanceLimit) {
        transform().MoveLocally(kUp * takeOffSpeed * Time::Delta());
        co_await EndOfFrame();
    }
    // Sinking after an obstacle returns to this height, so it is recorded before the obstacle
    // checks are switched on.
    flyingPosition = transform().Position();
    flyingObjectAnimations->StopTilts();
    startCheckingObstacles = true;
    flyingObjectStatesController->SetStartState(true);
}

Routine FlyingMovementController::FlyUp() {
    // Has no end of its own: AvoidObstacles stops the routine by name once the way ahead is clear.
    for (;;) {
        transform().MoveLocally(kUp * takeOffSpeed * Time::Delta());
        co_await EndOfFrame();
    }
}

Routine FlyingMovementController::SinkTo(float height) {
    // Serves both the landing and the descent after an obstacle. It can end up to one frame's step
    // below the height, as nothing snaps it into place.
    while (transform().Position().y > height) {
        transform().MoveLocally(-kUp * landingSpeed * Time::Delta());
        co_await EndOfFrame();
    }
}

void FlyingMovementController::Advance() {
    transform().MoveLocally(kForward * movementSpeed * Time::Delta());
}

void FlyingMovementController::RotateToPoint(Vec3 point, bool chaseMode, bool searchMode) {
    const Vec3 direction = point - transform().Position();
    // In a chase the difference in height is dropped, so the drone stays level instead of diving
    // at the player.
    if (!EaseTowards(transform(), chaseMode ? Flat(direction) : direction, rotationSpeed)) return;
    (searchMode ? startRotatingToSearchPoint : startRotatingToPoint) = false;
    // A search flies on through SearchPlayer and a patrol through MoveTowardsWaypoint, hence the
    // opposite flags.
    startSearching |= searchMode;
    startMoving = !searchMode;
    flyingObjectAnimations->StartFrontTilt();
}

bool FlyingMovementController::MustTurn(const std::vector<Ref<Transform>>& points, int& counter) {
    const Ref<Transform> point = PointAt(points, counter);
    // Without a point the patrol stops and asks for a turn that OnFrame skips, so the drone
    // hovers.
    if (!point) return true;
    const Vec3 ahead = point->Position() - transform().Position();
    const bool reached = SquaredLength(ahead) <= Square(distanceToWaypoint);
    // A point that is out of reach but behind was missed: the drone turns back to it with the
    // counter unchanged. Within reach the counter moves on and wraps, so with four points 3 is
    // followed by 0.
    if (!reached && Dot(ahead, transform().Forward()) >= 0) return false;
    if (reached) counter = (counter + 1) % static_cast<int>(points.size());
    flyingObjectAnimations->StopTilts();
    return true;
}

void FlyingMovementController::MoveTowardsWaypoint() {
    Advance();
    // A waypoint that it passes while after the player must not turn it away.
    if (startChasingPlayer || startAttacking || !MustTurn(waypointsList, waypointCounter)) return;
    startMoving = false;
    startRotatingToPoint = true;
}

bool FlyingMovementController::IsBlocked(Vec3 direction, float distance) const {
    return Physics::Raycast(pointToStartDetection->Position(), direction, distance,
                            obstaclesLayerMask)
        .has_value();
}

// Goes round four states: look ahead, climb until the way is clear, fly on until something lies
// below, and sink back once that has passed.
void FlyingMovementController::AvoidObstacles() {
    const Vec3 ahead = pointToStartDetection->Forward();
    const Vec3 below = -pointToStartDetection->Up();
    switch (avoidingState) {
    case AvoidingState::startChecking:
        if (!IsBlocked(ahead, rangeToDetect)) break;
        startMoving = false;
        avoidingState = AvoidingState::foundObstacle;
        StopRoutine("FlyDown"); // or the two would cancel out for ever
        Start("FlyUp", FlyUp());
        break;
    case AvoidingState::foundObstacle:
        if (IsBlocked(ahead, rangeToDetect)) break;
        StopRoutine("FlyUp");
        avoidingState = AvoidingState::passingObstacle;
        startMoving = true;
        break;
    case AvoidingState::passingObstacle:
        // With a range of 8 this looks 18 ahead. Another obstacle there leads back to the first
        // state without sinking, and the climb starts again when it is within 8.
        if (IsBlocked(ahead, rangeToDetect + kLookFurther)) {
            avoidingState = AvoidingState::startChecking;
        } else if (IsBlocked(below, rangeToDetect)) {
            avoidingState = AvoidingState::aboveObject;
        }
        break;
    case AvoidingState::aboveObject:
        Log::Debug("ABove object");
        if (IsBlocked(below, rangeToDetect)) break;
        Start("FlyDown", SinkTo(flyingPosition.y));
        avoidingState = AvoidingState::startChecking;
        break;
    }
}

void FlyingMovementController::ChasePlayer() {
    Advance();
    RotateToPoint(playerTransform->Position(), true, false);
}

void FlyingMovementController::SearchPlayer() {
    const Ref<Transform> first = PointAt(searchingWaypointsList, 0);
    if (!first) return;
    // Points that are still children of the drone would travel with it and stay out of reach, so
    // they change parent before the search moves off.
    if (first->object().Parent() == &object()) return SetParentToSearchingWaypoints();
    Advance();
    // startSearching stays set, so the drone keeps flying while it turns, whereas a patrol halts
    // for the turn.
    if (!MustTurn(searchingWaypointsList, searchingWaypointCounter)) return;
    startMoving = false;
    startRotatingToSearchPoint = true;
}

void FlyingMovementController::StartAttacking() {
    if (attackType == 0) {
        EaseTowards(transform(), Flat(playerTransform->Position() - transform().Position()),
                    rotationSpeed);
    } else if (attackType == 1) {
        if (std::exchange(getFirstPositionTiEight, false)) GetFirstPositionToEight();
        EightMovement();
    }
}

// Both offsets vanish at 0 and pi, where the curve crosses over the player. With a size of 10,
// pi/4 gives 5 in x and about 7.07 in z, and pi/2 gives 0 and 10. The centre is read anew in each
// call, so the figure moves along with the player.
Vec3 FlyingMovementController::PointOfEight(float parameter) const {
    const Vec3 player = playerTransform->Position();
    const float swing = size * std::sin(parameter);
    return {player.x + swing * std::cos(parameter), transform().Position().y, player.z + swing};
}

void FlyingMovementController::EightMovement() {
    heigth = transform().Position().y;
    if (firstMovementToEight) {
        transform().LookAt(firstPositionToEight);
        Advance();
        firstMovementToEight =
            Distance(transform().Position(), firstPositionToEight) > kEightEntryReach;
        return;
    }

    t += eightMovementSpeed * Time::Delta();
    // The lead of offsetFollow marks a spot further along the curve for the drone to face, so its
    // nose follows the path.
    followObject->SetPosition(PointOfEight(t + offsetFollow));
    const float across = std::sin(t) * std::cos(t);
    // The turn to shoot is passed on while the swing is rising inside the window. With limits of
    // 0.1 and 0.4, going from 0.2 to 0.25 passes it on, and going from 0.25 to 0.2 does not.
    if (canShoot && across > std::max(minorXValueForShoot, xValue) &&
        across < maximumXValueForShoot) {
        canShoot = false;
        flyingObjectStatesController->canShoot = true;
    }
    xValue = across;
    transform().SetPosition(PointOfEight(t));
    transform().LookAt(followObject->Position());
}

} // namespace cubeburst
