/*
 * Runs a tank that patrols, chases, fires, searches and dies. TankStateController picks the state
 * from distance and health, and TankAIController acts on it each frame through the idle, movement
 * and attack components. When the gun loses sight of the player, AttackController starts a
 * countdown that ends in the searching state, and TankIdle leaves that state on arrival at the
 * last known position or after a time limit. TankDamaged reports its health to the state
 * controller only once it is used up, which brings on the wreck and the burst.
 */
#include "enemies/vehicles/tank.h"

#include "enemies/red_flash.h"
#include "enemies/vehicles/tank_turret.h"
#include "enemies/vehicles/vehicle_tools.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "levels/economy/cube_pickup_manager.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

using State = TankStateController::AIStates;

constexpr float kStandOff = 45; // metres that a fighting tank keeps from the player
constexpr float kWaypointReach = 5;
constexpr float kSearchReach = 4;
constexpr float kSearchTime = 10;
constexpr float kTurretReturnRate = 8; // radians a second
constexpr float kDrivingCone = 30;     // degrees off its goal at which it still drives
constexpr float kWreckTime = 0.3f;

// Follows first children downwards: depth 0 is the object itself, depth 3 its first child's first
// child's first child. An empty Ref on the way gives an empty result, so depth 0 also serves as a
// Get that accepts null.
template <class T>
Ref<T> GetBelow(const Ref<Object>& object, int depth) {
    if (!object) return {};
    return depth == 0 ? object->Get<T>() : GetBelow<T>(object->Child(0), depth - 1);
}

} // namespace

COMPONENT(TankStateController) {
    FIELDS(myAIState, player, fireRange, attackRange, health, isSearching);
    OPERATIONS(CheckHealth);
}

void TankStateController::OnStart() {
    myAIState = State::_Initialized;
    _attackController = Get<AttackController>();
    _tankDamaged = Get<TankDamaged>();
    _agent = Get<NavMeshAgent>();
    health = _tankDamaged->GetHealth();
    if (!player) player = FindObject(VehicleObject::kPlayer);
}

void TankStateController::OnFrame() {
    fireRange = _attackController->GetFireRange();
    attackRange = _attackController->GetAttackRange();
    if (player) ChooseByDistance(Distance(player->transform().Position(), transform().Position()));
    // Checked after the distance so that death overrides whatever state was just chosen. It holds
    // on every later frame too, which is why TankDisabled and Burst ignore repeated calls.
    if (health > 0) return;
    myAIState = State::_Death;
    _agent->isStopped = true;
    _tankDamaged->TankDisabled();
}

// With a fire range of 60 and an attack range of 100, a player at 50 is fired at, one at 80 is
// chased and one at 120 leaves the tank idle. A search is left alone until EndSearch clears the
// flag.
void TankStateController::ChooseByDistance(float distance) {
    if (isSearching) return;
    if (distance != fireRange && distance < std::max(fireRange, attackRange)) {
        myAIState = distance < fireRange ? State::_Firing : State::_Attacking;
        _agent->stoppingDistance = kStandOff;
    } else if (!_attackController->isPlayerLost) {
        myAIState = State::_Idle;
        _agent->stoppingDistance = 0;
    }
}

COMPONENT(TankAIController) {
    FIELDS(player, audioFX, CubeManager, deathEffect);
}

void TankAIController::OnStart() {
    _tankStateController = Get<TankStateController>();
    _tankIdle = Get<TankIdle>();
    _attackController = Get<AttackController>();
    _tankMovement = Get<TankMovement>();
    player = _tankStateController->player;
    meshRenderer = GetBelow<MeshRenderer>(&object(), 1);
    idleSound = Get<AudioSource>();
    idleSound->loop = true;
    RunEngine(Noise::IdleEngine);
}

// A list shorter than the enum gives null for the missing entries: with two sounds, MovingEngine,
// index 3, has none.
Asset<Sound> TankAIController::SoundOf(Noise noise) const {
    const auto index = static_cast<std::size_t>(noise);
    return index < audioFX.size() ? audioFX[index] : nullptr;
}

void TankAIController::RunEngine(Noise noise) {
    const Asset<Sound> sound = SoundOf(noise);
    // This is called frame after frame, and playing the clip unconditionally would start it over
    // each time.
    if (idleSound->clip != sound || !idleSound->IsPlaying()) idleSound->PlayClip(sound);
}

void TankAIController::OnFrame() {
    // The copy made in OnStart is empty if the state controller had not found the player by then.
    if (!player) player = FindWithTag(Tag::Player);
    // A reference, so the change from _Initialized to _Idle is written into the state controller
    // itself.
    State& state = _tankStateController->myAIState;
    // These two states dereference the player; the others, death included, can go on without one.
    if (!player && (state == State::_Attacking || state == State::_Firing)) return;

    switch (state) {
    case State::_Initialized: state = State::_Idle; break;
    case State::_Idle:
        _tankIdle->IsAIIdle();
        _attackController->StopTurretSound();
        _attackController->SetLostFalse();
        break;
    case State::_Attacking:
        _attackController->IsAiming(player->transform().Position());
        _tankMovement->DriveTowards(*player);
        _attackController->SetLostFalse();
        break;
    case State::_Firing:
        _attackController->IsAiming(player->transform().Position());
        _attackController->FireProjectile(player->transform().Position());
        RunEngine(Noise::IdleEngine);
        break;
    case State::_Searching: _tankIdle->IsAISearching(); break;
    case State::_Damaged: break;
    case State::_Death: Burst(); break;
    }
}

void TankAIController::Burst() {
    if (std::exchange(hasBurst, true)) return;
    BlowUp(transform().Position() + kUp, CubeManager,
           meshRenderer ? meshRenderer->GetMaterial() : nullptr, 1, deathEffect);
}

COMPONENT(TankIdle) {
    FIELDS(wayPoints, lastIndex, waitingToFoundTarget);
    OPERATIONS(IsAIIdle);
}

void TankIdle::OnStart() {
    _agent = Get<NavMeshAgent>();
    _attackController = Get<AttackController>();
    _tankStateController = Get<TankStateController>();
    _tankHead = &_attackController->head->transform();
    lastIndex = 0;
}

void TankIdle::IsAIIdle() {
    Patrol();
    IsNotAiming();
}

void TankIdle::Patrol() {
    // With no waypoints the index 0 is already out of range, and the tank stays where it is.
    if (lastIndex < 0 || lastIndex >= std::ssize(wayPoints) || !wayPoints[lastIndex]) return;
    if (Distance(transform().Position(), wayPoints[lastIndex]->Position()) < kWaypointReach) {
        lastIndex = Random().Range(0, static_cast<int>(wayPoints.size()));
    }
    // Tested again because the index may just have moved to another entry, which can be empty.
    if (wayPoints[lastIndex]) Get<TankMovement>()->DriveTowards(wayPoints[lastIndex]->object());
}

void TankIdle::IsNotAiming() {
    // The turret sits behind the tank's middle.
    SteerTowards(*_tankHead, transform().Position() - _tankHead->Position(), kTurretReturnRate);
}

void TankIdle::IsAISearching() {
    // A fighting tank stops 45 metres short, which would keep it from ever coming within the 4
    // metres that end the search.
    _agent->stoppingDistance = 0;
    Get<TankMovement>()->GoToLastKnownPosition();
    if (Distance(transform().Position(), _attackController->GhostObject2->Position()) <
        kSearchReach)
        EndSearch();
    // This runs every frame; the flag keeps a second timer from starting while one is waiting.
    if (!std::exchange(waitingToFoundTarget, true)) Start("ReturnToIdle", ReturnToIdle());
}

// The three values belong together: isSearching blocks the choice by distance, and isPlayerLost
// would keep FireProjectile from starting a new countdown.
void TankIdle::EndSearch() {
    _tankStateController->isSearching = false;
    _tankStateController->myAIState = State::_Idle;
    _attackController->isPlayerLost = false;
}

Routine TankIdle::ReturnToIdle() {
    co_await Seconds(kSearchTime);
    EndSearch();
    waitingToFoundTarget = false;
}

COMPONENT(TankMovement) {
    FIELDS(tankMovementSpeed, tankRotationSpeed, tankRotationSpeed2, destiny, isRotating,
           isChasing);
    OPERATIONS(GoToLastKnownPosition, setChasing);
}

void TankMovement::OnStart() {
    _tankAIController = Get<TankAIController>();
    navMAgent = Get<NavMeshAgent>();
    navMAgent->speed = tankMovementSpeed;
    navMAgent->angularSpeed = tankRotationSpeed;
}

// Uses the goal and the flag from the last DriveTowards call, at a rate separate from the agent's
// own turning speed.
void TankMovement::OnFrame() {
    if (isRotating && destiny)
        SteerTowards(transform(), destiny->transform().Position() - transform().Position(),
                     tankRotationSpeed2);
}

// Meant to be called again each frame, since it measures the angle afresh and follows a moving
// goal. At 40 degrees off, the agent is halted and OnFrame turns the tank; at 29 the agent is
// released and given the destination.
void TankMovement::DriveTowards(Object& goal) {
    destiny = &goal;
    // Level, or a goal up a slope could never be faced.
    isRotating = Angle(Flat(transform().Forward()),
                       Flat(goal.transform().Position() - transform().Position())) >= kDrivingCone;
    navMAgent->isStopped = isRotating;
    if (!isRotating) navMAgent->SetDestination(goal.transform().Position());
    _tankAIController->RunEngine(TankAIController::Noise::MovingEngine);
}

void TankMovement::GoToLastKnownPosition() {
    DriveTowards(Get<AttackController>()->GhostObject2->object());
}

COMPONENT(TankDamaged) {
    FIELDS(health, damageDealt);
    OPERATIONS(ApplyDamage, TankDisabled);
}

void TankDamaged::OnStart() {
    const Ref<Object>& head = Get<AttackController>()->head;
    tankRenderer = GetInChildren<MeshRenderer>();
    cannonRenderer = GetBelow<MeshRenderer>(head, 1);
    barrelRenderer = GetBelow<MeshRenderer>(head, 3);
    if (tankRenderer) OriginalColour = tankRenderer->color;
}

void TankDamaged::ApplyDamage(int damage) {
    Log::Debug("Taking damage");
    // With damageDealt at 3, a hit of 20 takes 60, so a health of 100 goes to 40 and then to -20.
    if (health > 0) health -= static_cast<float>(damage) * static_cast<float>(damageDealt);
    // Stopped on the fatal hit as well, or the flash could recolour the renderers that
    // TankDisabled blackens.
    flashCorountine.Stop();
    if (health <= 0) return Get<TankStateController>()->CheckHealth(health);
    flashCorountine =
        Start(RedFlashAll({tankRenderer, cannonRenderer, barrelRenderer}, OriginalColour));
}

void TankDamaged::TankDisabled() {
    if (std::exchange(disabled, true)) return;
    Tint({tankRenderer, cannonRenderer, barrelRenderer}, Color::black);
    // The delay leaves frames in which TankAIController can see _Death and call Burst, whichever
    // of the two components runs first.
    object().DestroyAfter(kWreckTime);
}

COMPONENT(GetVelocity) {
    FIELDS(player, velocity, linearVelocity);
}

// Without a player the last values remain.
void GetVelocity::OnFrame() {
    if (!player) return;
    velocity = player->Velocity();
    linearVelocity = Length(velocity);
}

COMPONENT(GetTankReferences) {
    OPERATIONS(SetTankReferences);
}

void GetTankReferences::SetTankReferences() {
    _gv = Get<GetVelocity>();
    _tsc = GetBelow<TankStateController>(object().Child(1), 0);
    _taic = GetBelow<TankAIController>(object().Child(1), 0);
    Log::Debug("Setting Tank References");

    Ref<Object> player;
    // Other objects may carry the player's tag, so only one with an FPSPlayer counts, and the last
    // of several wins. If there is none, the references below are set to empty.
    for (int index = 0; const Ref<Object>& tagged : FindAllWithTag(Tag::Player)) {
        Log::Debug("name: {0}, index: {1}", tagged->name, index++);
        if (tagged->Get<FPSPlayer>()) player = tagged;
    }
    if (_gv) _gv->player = GetBelow<Rigidbody>(player, 0);
    if (_tsc) _tsc->player = player;
    if (_taic)
        _taic->CubeManager = GetBelow<CubePickupManager>(FindObject(VehicleObject::kCubePool), 0);

    if (!_gv) Log::Debug("GetVelocity component not found");
    if (!_tsc) Log::Debug("TankStateController component not found");
    if (!_taic) Log::Debug("Tank AI Controller component not found");
}

COMPONENT(FindAllVehicles) {
    FIELDS(vehicles);
}

// The list is built once, so children added later are not in it. The waypoints share the parent
// but are no vehicles.
void FindAllVehicles::OnCreate() {
    instance = this;
    vehicles = object().Children();
    std::erase_if(vehicles, [](const Ref<Object>& child) { return child->name == "WayPoints"; });
}

} // namespace cubeburst
