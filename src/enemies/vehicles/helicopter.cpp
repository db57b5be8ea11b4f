/*
 * Runs a helicopter as a four-state machine over one navigation agent. Each frame the controller
 * picks a state from the player's distance, unless a search or a bomb run holds the present one,
 * and on a change it stops the other behaviours before starting the new one. Patrol, chase and
 * search then steer from their own frame steps through the shared agent, whose stopped flag passes
 * from one to the next. Height is separate: named routines glide the agent's base offset. The
 * search reports a sighting or a timeout back to the controller, which acts on it in its next
 * frame.
 */
#include "enemies/vehicles/helicopter.h"

#include "enemies/vehicles/helicopter_attacks.h"
#include "enemies/vehicles/helicopter_body.h"
#include "enemies/vehicles/vehicle_tools.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/prelude.h"

namespace cubeburst {
namespace {

// At this rate the change between the usual heights of 18 and 24 metres takes half a second.
constexpr float kClimbRate = 12; // metres a second, up or down
constexpr float kSearchPointReach = 10;

} // namespace

// A null root gives an empty list, so the result of a failed lookup can be passed straight in.
std::vector<Ref<Transform>> DescendantsNamed(const Ref<Object>& root, std::string_view namePart) {
    if (!root) return {};
    std::vector<Ref<Transform>> found = root->GetAllInChildren<Transform>();
    std::erase_if(found, [&](const Ref<Transform>& each) {
        // The root is dropped even when its own name matches.
        return root == &each->object() || !Contains(each->object().name, namePart);
    });
    return found;
}

// Works on the caller's own counter, so the wrap is kept: with 4 points, a counter of 4 becomes 0,
// and so does a negative one. An unset entry leaves the agent with the destination it had.
void HeadFor(NavMeshAgent& agent, const std::vector<Ref<Transform>>& loop, int& counter) {
    if (counter < 0 || counter >= std::ssize(loop)) counter = 0;
    if (!loop.empty() && loop[counter]) agent.SetDestination(loop[counter]->Position());
}

COMPONENT(HelicopterStatesController) {
    FIELDS(currentState, chaseDistance, attackDistance, secondsToStopLooking,
           secondsToChangeAttackType);
    FIELDS(toFly, toChase, toAttack, toSearch, secondaryAttackActivated, attackType);
    OPERATIONS(FromAttackToSearch, FromSearchToChase, FromSearchToFly, FromChaseToFly,
               StopSecondaryAttack, InitializeObjects, SetupHelicopter);
}

void HelicopterStatesController::InitializeObjects() {
    helicopterMovement = Get<HelicopterMovement>();
    helicopterChase = Get<HelicopterChase>();
    helicopterAttack = Get<HelicopterAttack>();
    helicopterSecondaryAttack = Get<HelicopterSecondaryAttack>();
    helicopterSearch = Get<HelicopterSearch>();
    helicopterAnimations = Get<HelicopterAnimations>();
    helicopterDamage = Get<HelicopterDamage>();
}

// Goes through the references that InitializeObjects fills in, so that has to run first.
void HelicopterStatesController::SetupHelicopter() {
    chaseDistance = 60;
    attackDistance = 40;
    secondsToStopLooking = 12;
    secondsToChangeAttackType = 10;
    helicopterMovement->SetupHelicopterMovement();
    helicopterChase->SetUpHelicopterchase();
    helicopterAttack->SetUpHelicopterAttack();
    helicopterSecondaryAttack->SetUpHelicopterSecondaryAttack();
    helicopterSearch->SetUpHelicopterSearch();
    helicopterAnimations->SetUpHelicopterAnimations();
    helicopterDamage->SetUpHelicopterDamage();
}

void HelicopterStatesController::OnStart() {
    InitializeObjects();
    playerTransform = helicopterChase->GetPlayerTransform();
}

void HelicopterStatesController::OnFrame() {
    if (!playerTransform) return;
    StatesController();
    StatesMachine();
}

// Compares squared distances, nearest band first. With the usual 60 and 40, a player 50 metres
// away gives 2500, which is over 1600 but within 3600, so the state is CHASING.
void HelicopterStatesController::StatesController() {
    // A search lasts until FromSearchToChase or FromSearchToFly ends it. A bomb run likewise stays
    // in ATTACKING when the player moves out of attackDistance, until the timer in
    // AttackingManager brings the gun back.
    if (currentState == States::SEARCHING || secondaryAttackActivated) return;
    const float squared = SquaredDistance(playerTransform->Position(), transform().Position());
    currentState = squared <= Square(attackDistance)  ? States::ATTACKING
                   : squared <= Square(chaseDistance) ? States::CHASING
                                                      : States::FLYING;
}

// Acts only when the present state's permit is set, which makes entering a state a single event
// although this runs every frame. At the start toFly is false, so the first FLYING does nothing
// here and the take-off begins the patrol itself.
void HelicopterStatesController::StatesMachine() {
    // The order must match the enumerators of States, since the state's value is the index.
    const std::array permits{&toFly, &toChase, &toAttack, &toSearch};
    bool* const own = permits.at(static_cast<std::size_t>(currentState));
    if (!*own) return;
    // Entering CHASING, for example, clears toChase and sets the other three, so the chase cannot
    // be entered again before another state has been.
    for (bool* permit : permits) *permit = permit != own;

    // Everything else stops first, since each of them halts the agent.
    if (currentState != States::FLYING) helicopterMovement->StopFlying();
    if (currentState != States::CHASING) helicopterChase->StopChasing();
    if (currentState != States::SEARCHING) helicopterSearch->StopSearching();
    if (currentState != States::ATTACKING) {
        helicopterAttack->StopAttackingMode();
        // This also puts attackType back to 0, so each new attack opens with the gun.
        StopSecondaryAttack();
    }
    // A swap timer left over from an earlier attack would otherwise flip attackType later and make
    // the next attack open with bombs.
    StopRoutine("AttackingManager");

    switch (currentState) {
    case States::FLYING: helicopterMovement->ContinueFlying(); break;
    case States::CHASING: helicopterChase->StartChasing(); break;
    case States::ATTACKING: EnterAttack(); break;
    case States::SEARCHING: helicopterSearch->StartSearching(); break;
    }
}

// Runs on the first entry and again at each swap of weapon. The gun branch leaves the agent
// stopped, so the helicopter hangs in place while it fires; the bomb branch sets the agent moving
// again.
void HelicopterStatesController::EnterAttack() {
    Start("AttackingManager", AttackingManager());
    secondaryAttackActivated = attackType != 0;
    if (secondaryAttackActivated) {
        helicopterAttack->StopAttackingMode();
        helicopterSecondaryAttack->StartAttack();
    } else {
        helicopterSecondaryAttack->StopAttack();
        helicopterAttack->StartAttackingMode();
    }
}

void HelicopterStatesController::StopSecondaryAttack() {
    helicopterSecondaryAttack->StopAttack();
    secondaryAttackActivated = false;
    attackType = 0;
}

Routine HelicopterStatesController::AttackingManager() {
    co_await Seconds(secondsToChangeAttackType);
    // The state is still ATTACKING, so only a renewed permit makes StatesMachine enter it again,
    // this time with the other weapon. That entry starts the next timer, and with the usual 10
    // seconds gun and bombs take turns of 10 seconds.
    toAttack = true;
    attackType = attackType == 0 ? 1 : 0;
}

// Leaving SEARCHING hands the choice back to the distances, and a player 30 metres away would be
// attacked again at once. The blind period prevents this: with both distances at 0,
// StatesController keeps to FLYING for secondsToStopLooking unless the two positions coincide.
void HelicopterStatesController::FromSearchToFly() {
    currentState = States::FLYING;
    // A second blind period would take the zeroed distances for the real ones.
    if (!IsRoutineRunning("StopCheckingForPlayer"))
        Start("StopCheckingForPlayer", StopCheckingForPlayer());
}

Routine HelicopterStatesController::StopCheckingForPlayer() {
    const float chase = std::exchange(chaseDistance, 0.f);
    const float attack = std::exchange(attackDistance, 0.f);
    co_await Seconds(secondsToStopLooking);
    chaseDistance = chase;
    attackDistance = attack;
}

COMPONENT(HelicopterMovement) {
    FIELDS(takeOffDistanceLimit, movementSpeed, rotationSpeed, waypointsList, distanceToGoDown,
           stopMoving, startMoving, waypointsCounter);
    OPERATIONS(StartTakingOff, SetNextWaypoint, StopFlying, ContinueFlying, GoDownToAttack,
               GoUpAgain, SetupHelicopterMovement);
}

void HelicopterMovement::SetupHelicopterMovement() {
    const Ref<Object> aux = FindObject(kHelicopterAuxObjects);
    // The patrol points come from under the first child of the aux object; without that object the
    // list is empty.
    waypointsList = DescendantsNamed(aux ? aux->Child(0) : nullptr, "");
    takeOffDistanceLimit = 24;
    movementSpeed = 10;
    rotationSpeed = 100;
    distanceToGoDown = 18;
}

void HelicopterMovement::OnStart() {
    navMeshAgent = Get<NavMeshAgent>();
    navMeshAgent->speed = movementSpeed;
    navMeshAgent->angularSpeed = rotationSpeed;
    StartTakingOff();
}

void HelicopterMovement::OnFrame() {
    // The patrol turns only when no distance is left, unlike the search, which turns within
    // kSearchPointReach.
    if (startMoving && navMeshAgent->RemainingDistance() == 0) {
        ++waypointsCounter;
        SetNextWaypoint();
    }
    if (std::exchange(stopMoving, false)) StopFlying();
}

// Climbs to the cruising height before the patrol begins. From then on the search points and the
// bomb course hang under the helicopter and travel with it until a search or a bomb run detaches
// them.
Routine HelicopterMovement::TakeOff() {
    Get<HelicopterAnimations>()->StartBackTilt();
    co_await GlideTo(takeOffDistanceLimit);
    startMoving = true;
    Get<HelicopterAnimations>()->StopTilts();
    Get<HelicopterSearch>()->SetWaypointsAsChildren();
    Get<HelicopterSecondaryAttack>()->SetPointsAsChildren();
    SetNextWaypoint();
    // Carries out a descent that GoDownToAttack put off during the climb.
    if (std::exchange(descentWaits, false)) ChangeHeight("GoDown", distanceToGoDown);
}

Routine HelicopterMovement::GlideTo(float height) {
    // The loop ends on exact equality, so it relies on the last step landing on the height itself.
    // At the right height already, it ends without waiting a frame.
    while (navMeshAgent->baseOffset != height) {
        co_await NextFrame();
        navMeshAgent->baseOffset =
            MoveTowards(navMeshAgent->baseOffset, height, kClimbRate * Time::Delta());
    }
}

// Both routines are stopped, whichever is asked for, since two glides at once would pull the base
// offset opposite ways.
void HelicopterMovement::ChangeHeight(std::string_view routineName, float height) {
    StopRoutine("GoUp");
    StopRoutine("GoDown");
    Start(routineName, GlideTo(height));
}

// The take-off glides the same base offset, so a descent asked for meanwhile is only noted, and
// TakeOff starts it at the end. GoUpAgain withdraws the note, because the climb under way already
// leads to the cruising height.
void HelicopterMovement::GoDownToAttack() {
    descentWaits = IsRoutineRunning("TakeOff");
    if (!descentWaits) ChangeHeight("GoDown", distanceToGoDown);
}

void HelicopterMovement::GoUpAgain() {
    descentWaits = false;
    if (!IsRoutineRunning("TakeOff")) ChangeHeight("GoUp", takeOffDistanceLimit);
}

void HelicopterMovement::SetNextWaypoint() {
    HeadFor(*navMeshAgent, waypointsList, waypointsCounter);
}

void HelicopterMovement::StopFlying() {
    navMeshAgent->isStopped = true;
    startMoving = false;
}

// The counter is left as it was, so the patrol resumes towards the point it was making for when it
// was interrupted.
void HelicopterMovement::ContinueFlying() {
    SetNextWaypoint();
    startMoving = true;
    navMeshAgent->isStopped = false;
}

COMPONENT(HelicopterChase) {
    FIELDS(playerTransform, layerMask, chaseDistance, startChasing);
    OPERATIONS(StartChasing, StopChasing, SetUpHelicopterchase);
}

void HelicopterChase::SetUpHelicopterchase() {
    playerTransform = FindTransform(VehicleObject::kPlayer);
}

const Ref<Transform>& HelicopterChase::GetPlayerTransform() {
    FindPlayerIfUnset(playerTransform);
    return playerTransform;
}

void HelicopterChase::OnStart() {
    helicopterStates = Get<HelicopterStatesController>();
    navMeshAgent = Get<NavMeshAgent>();
    turretPointTransform = Get<HelicopterAttack>()->GetTurretPointTransform();
    // A copy taken once, so the zeroed distances of the blind period do not shorten this
    // component's view.
    chaseDistance = helicopterStates->GetChasingDistance();
}

void HelicopterChase::OnFrame() {
    if (!startChasing || !playerTransform) return;
    const auto hit =
        LookFor(playerTransform->Position(), *turretPointTransform, chaseDistance, layerMask);
    if (hit && !IsPlayerHit(hit)) helicopterStates->FromChaseToFly();
    // Sent anew each frame, because the destination is a position and the player moves on.
    navMeshAgent->SetDestination(playerTransform->Position());
}

void HelicopterChase::StartChasing() {
    navMeshAgent->SetDestination(playerTransform->Position());
    navMeshAgent->isStopped = false;
    startChasing = true;
}

void HelicopterChase::StopChasing() {
    startChasing = false;
    navMeshAgent->isStopped = true;
}

COMPONENT(HelicopterSearch) {
    FIELDS(searchingWaypointsList, searchingWaypointsParentTransform, layerMask,
           secondsToStopSearching, waypointsCounter, startFlying);
    OPERATIONS(StartSearching, StopSearching, SetWaypointsAsChildren, RemoveWaypoints, StartedToFly,
               SetUpHelicopterSearch);
}

// Looks under the aux object, where the points hang before the take-off moves them to the
// helicopter.
void HelicopterSearch::SetUpHelicopterSearch() {
    searchingWaypointsList.clear();
    for (const Ref<Transform>& point :
         DescendantsNamed(FindObject(kHelicopterAuxObjects), "SearchingWaypoint")) {
        // The parent's name contains the search text too, so it turns up among the points and has
        // to be sorted out, or it would become a stop on the loop.
        if (point->object().name == "SearchingWaypointsParent") {
            searchingWaypointsParentTransform = point;
        } else {
            searchingWaypointsList.push_back(point);
        }
    }
    secondsToStopSearching = 15;
}

void HelicopterSearch::OnStart() {
    helicopterStates = Get<HelicopterStatesController>();
    navMeshAgent = Get<NavMeshAgent>();
    playerTransform = Get<HelicopterChase>()->GetPlayerTransform();
    turretPointTransform = Get<HelicopterAttack>()->GetTurretPointTransform();
    chaseDistance = helicopterStates->GetChasingDistance();
}

void HelicopterSearch::OnFrame() {
    if (!startFlying || !playerTransform) return;
    if (navMeshAgent->RemainingDistance() <= kSearchPointReach) {
        ++waypointsCounter;
        SetNextWaypoint();
    }
    const auto hit =
        LookFor(playerTransform->Position(), *turretPointTransform, chaseDistance, layerMask);
    if (hit) Log::Debug("{}", NameOf(hit->object().tag));
    // This mainly releases the hold that SEARCHING has on the state. StatesController then goes by
    // distance, so a player seen at 30 metres is attacked, not chased.
    if (IsPlayerHit(hit)) helicopterStates->FromSearchToChase();
}

void HelicopterSearch::StartSearching() {
    // While they are children of the helicopter the points move with it, and it could never close
    // in on them.
    RemoveWaypoints();
    SetNextWaypoint();
    startFlying = true;
    Start("StopSearchingByTime", StopSearchingByTime());
}

void HelicopterSearch::StopSearching() {
    SetWaypointsAsChildren();
    navMeshAgent->isStopped = true;
    startFlying = false;
    // Without this, the timer of a search that ended in a sighting would still run out and send
    // the helicopter back to patrol, blind to the player.
    StopRoutine("StopSearchingByTime");
}

void HelicopterSearch::SetNextWaypoint() {
    HeadFor(*navMeshAgent, searchingWaypointsList, waypointsCounter);
    navMeshAgent->isStopped = false;
    const Vec3 destination = navMeshAgent->Destination();
    Log::Debug("Destination: ({:.1f}, {:.1f}, {:.1f})", destination.x, destination.y,
               destination.z);
}

Routine HelicopterSearch::StopSearchingByTime() {
    co_await Seconds(secondsToStopSearching);
    helicopterStates->FromSearchToFly();
}

void HelicopterSearch::SetWaypointsAsChildren() {
    SetParents(searchingWaypointsList, &object());
}

void HelicopterSearch::RemoveWaypoints() {
    SetParents(searchingWaypointsList, &searchingWaypointsParentTransform->object());
}

} // namespace cubeburst
