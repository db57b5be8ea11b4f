/*
 * Runs an enemy on foot that stands guard or walks between waypoints until it notices its target.
 * OnEnable starts one routine, Patrol or StandWatch, and either one waits inside AttackPlayer
 * during a fight and carries on afterwards. AttackPlayer approaches and shoots while CanSeeTarget
 * holds, and otherwise heads for the last place seen while search time remains. What CanSeeTarget
 * learns is kept in sawPlayer, heardPlayer and attackRange and widens later sight. MoveTowards
 * goes by speedAmt, so callers set that first.
 */
#include "enemies/older/ai.h"

#include "enemies/cube_burst.h"
#include "enemies/enemy_shot.h"
#include "enemies/older/auto_way_point.h"
#include "enemies/older/character_damage.h"
#include "engine/animation/animation.h"
#include "engine/physics/character_controller.h"
#include "player/camera/camera_kick.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

constexpr std::string_view kIdle = "idle", kWalk = "moveForward", kRun = "run",
                           kRunUnarmed = "runNoWeap";
constexpr std::string_view kAim = "pistolAim", kFire = "pistolFire", kMultiShot = "multiShot",
                           kAtEase = "atEase";
constexpr int kMovementLayer = -1; // below the weapon's clips

constexpr float kLookInterval = 0.75f;
constexpr float kSearchTime = 3;
constexpr float kLongestExtraPause = 0.75f;

// Factors on the sight range
constexpr float kProneSight = 0.75f, kHeardSight = 6, kSeenSight = 3;
constexpr float kFarthestSight = 100'000;

constexpr float kAimDrop = 0.25f;
constexpr float kArrivalDistance = 0.5f;
constexpr float kLeastTurnDistance = 0.1f;
constexpr float kStandingTurnFactor = 10;
constexpr float kSteepestPush = -0.3f;

} // namespace

COMPONENT(AI) {
    FIELDS(playerObj, FPSWalker, controller, animation, randomSpawnChance, runSpeed, walkSpeed,
           walkAnimSpeed, runAnimSpeed, shootAnimSpeed, speedAmt, pushPower, rotationSpeed,
           targetPlayer, shootRange, attackRange, listenRange, shotDuration, attackRangeAmt,
           sneakRangeMod, shootAngle);
    FIELDS(dontComeCloserRange, delayShootTime, eyeHeight, pickNextWaypointDistance, target,
           lastSearchTime, targetDistance, pursueTarget, lastVisiblePlayerPosition, timeout,
           heardPlayer, sawPlayer, doPatrol, patrolOnce, walkOnPatrol, curWayPoint, firstWayPoint,
           countBackwards, Gravity, Mine, Exploded);
    OPERATIONS(Die);
}

void AI::OnEnable() {
    if (!animation) animation = GetInChildren<Animation>();
    timeout = kSearchTime;
    // Drawn at every enabling: with a chance of 0.3, about three in ten stay. One that vanishes
    // gets no animations, player or routine.
    if (Random().Fraction() > randomSpawnChance) return Vanish();

    InitializeAnimations();
    FindPlayer();
    controller = Get<CharacterController>();
    if (controller) controller->collided.Add(*this, &AI::Push);
    attackRangeAmt = attackRange;
    if (!Mine) CrossFade(kIdle);
    if (doPatrol) curWayPoint = firstWayPoint;
    Start(doPatrol ? Patrol() : StandWatch());
    if (!targetPlayer) object().SetLayer(Layer::FallingProp);
}

void AI::OnStart() {
    if (!playerObj) FindPlayer(); // who may come later in the scene
}

void AI::OnDisable() {
    // Enabling starts a fresh routine, so an old one must not live on beside it.
    StopAllRoutines();
    if (controller) controller->collided.Remove(*this);
}

void AI::Vanish() {
    const Ref<CharacterDamage> health = Get<CharacterDamage>();
    // With a CharacterDamage, what it names as the whole goes, not just this object.
    Object& whole = health ? health->Whole() : object();
    whole.SetParent({}); // before the level counts its enemies
    whole.Destroy();
}

void AI::Die() {
    if (const Ref<BombBounty> bounty = GetInChildren<BombBounty>()) bounty->Die();
}

void AI::InitializeAnimations() {
    if (!animation) return;
    animation->wrapMode = WrapMode::Loop;
    for (const std::string_view clip : {kMultiShot, kFire})
        animation->State(clip).wrapMode = WrapMode::Once;
    // The aim clip holds its last pose, so the weapon stays raised between shots.
    animation->State(kAim).wrapMode = WrapMode::ClampForever;
    if (Mine) animation->State(kIdle).wrapMode = WrapMode::Once;
    for (const std::string_view clip : {kIdle, kWalk, kRun, kRunUnarmed})
        animation->State(clip).layer = kMovementLayer;
    animation->State(kWalk).speed = walkAnimSpeed;
    animation->State(kMultiShot).speed = shootAnimSpeed;
    animation->State(kRun).speed = animation->State(kRunUnarmed).speed = runAnimSpeed;
    animation->StopAll();
}

void AI::FindPlayer() {
    const Ref<CameraKick> camera = FindFirst<CameraKick>();
    // The player is found by way of the camera. Without a CameraKick in the scene there is none.
    playerObj = camera ? camera->playerObj : nullptr;
    if (!playerObj) return;
    FPSWalker = playerObj->Get<FPSRigidBodyWalker>();
    // A target assigned beforehand is kept.
    if (!target && targetPlayer) target = &playerObj->transform();
}

void AI::OnPhysicsStep() {
    // The same step each time, so it sinks at a steady speed and does not accelerate.
    if (controller && controller->IsEnabled() && !controller->IsGrounded())
        controller->Move(-kUp * Gravity * Time::Delta());
}

Routine AI::Patrol() {
    while (curWayPoint) {
        const Vec3 goal = curWayPoint->transform().Position();
        if (Distance(transform().Position(), goal) < pickNextWaypointDistance) {
            // A patrol that is walked once ends at the last waypoint and turns into standing
            // watch.
            if (patrolOnce && curWayPoint->IsLast()) break;
            // `goal` still holds the old waypoint, so the new one is headed for from the next step
            // on.
            curWayPoint = PickNextWaypoint(curWayPoint);
        }
        if (SpotsTarget()) co_await AttackPlayer();
        // Set again in every step, because a fight leaves another speed behind.
        speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
        MoveTowards(goal);
        co_await NextPhysicsStep();
    }
    co_await StandWatch();
}

Ref<AutoWayPoint> AI::PickNextWaypoint(const Ref<AutoWayPoint>& current) {
    // Turns round at either end: three waypoints are walked 1, 2, 3, 2, 1, 2. The numbers must
    // therefore start at 1 and have no gaps.
    if (countBackwards ? current->waypointNumber == 1 : current->IsLast())
        countBackwards = !countBackwards;
    const int wanted = current->waypointNumber + (countBackwards ? -1 : 1);
    for (const Ref<AutoWayPoint>& waypoint : current->connected) {
        if (waypoint && waypoint->waypointNumber == wanted) return waypoint;
    }
    // No connected waypoint has the wanted number, so it keeps to the current one.
    return current;
}

Routine AI::StandWatch() {
    while (true) {
        if (!Mine) CrossFade(kIdle);
        if (SpotsTarget()) co_await AttackPlayer();
        co_await NextPhysicsStep();
    }
}

bool AI::SpotsTarget() {
    // The routines ask in every physics step, but a look is taken at most every 0.75 seconds, and
    // only with the feet on the ground.
    if (!controller || !controller->IsGrounded() || Time::Now() < lastSearchTime + kLookInterval)
        return false;
    lastSearchTime = Time::Now();
    return CanSeeTarget();
}

bool AI::CanSeeTarget() {
    if (!target || Exploded) return false;
    // Worked out afresh from attackRange. With a range of 20 and a sneakRangeMod of 0.4, a
    // crouching player is seen at 8 and a prone one at 6. Once he has been seen, these become 24
    // and 18.
    attackRangeAmt = attackRange * PostureFactor() * (sawPlayer ? kSeenSight : 1);
    targetDistance = Distance(transform().Position(), target->Position());
    if (!heardPlayer && targetDistance < listenRange && IsPlayerFiringAloud()) {
        // Lets the widening happen once; repeated, it would multiply the range by 6 each time.
        heardPlayer = true;
        // Changes attackRange, not the attackRangeAmt computed above, so the wider sight counts
        // from the next look.
        WidenSight(kHeardSight);
    }
    if (targetDistance > attackRangeAmt) return false;

    const Vec3 eye = transform().Position() + kUp * eyeHeight;
    const auto hit = Physics::Raycast(eye, LeanPosition() - eye, attackRangeAmt,
                                      Physics::kCastLayers.Without(Layer::NPCs), Triggers::Ignore);
    if (!hit) return false;
    // True for whatever else the ray met, even a wall. It has meaning only when this function
    // answers true: then the ray met leanObj instead of the target itself.
    pursueTarget = &hit->object() != &target->object();
    const bool seen = !pursueTarget || (FPSWalker && FPSWalker->leanObj == &hit->object());
    sawPlayer |= seen;
    return seen;
}

void AI::WidenSight(float factor) {
    // The cap bounds the range however large it was to begin with: 20 becomes 120, but 50,000
    // becomes 100,000.
    attackRange = std::min(attackRange * factor, kFarthestSight);
}

float AI::PostureFactor() const {
    if (!FPSWalker) return 1;
    return FPSWalker->crouched ? sneakRangeMod : FPSWalker->prone ? sneakRangeMod * kProneSight : 1;
}

Vec3 AI::LeanPosition() const {
    return FPSWalker && FPSWalker->leanObj ? FPSWalker->leanObj->transform().Position()
                                           : target->Position();
}

Routine AI::AttackPlayer() {
    while (target && !Exploded) {
        if (CanSeeTarget()) {
            lastVisiblePlayerPosition =
                (pursueTarget ? LeanPosition() : target->Position()) - kUp * kAimDrop;
            speedAmt = runSpeed;
            // Each sighting refills the search time.
            timeout = kSearchTime;
            // Within this distance it stops coming closer and only turns, ten times as fast as on
            // the move.
            if (targetDistance > dontComeCloserRange) {
                MoveTowards(lastVisiblePlayerPosition);
            } else {
                RotateTowards(lastVisiblePlayerPosition);
            }
            const Vec3 ahead = Flat(lastVisiblePlayerPosition - transform().Position());
            // The shot is waited for, so the enemy neither moves nor looks until it is over.
            if (targetDistance < shootRange && Angle(transform().Forward(), ahead) < shootAngle)
                co_await Shoot();
        } else if (timeout > 0) {
            // Shoot leaves speedAmt at 0, with which the search would not move.
            speedAmt = runSpeed;
            SearchPlayer(lastVisiblePlayerPosition);
        } else {
            break;
        }
        co_await NextFrame();
    }
    speedAmt = walkSpeed;
    CrossFade(kAtEase);
}

void AI::SearchPlayer(Vec3 position) {
    CrossFade(kAtEase);
    if (!MoveTowards(position)) timeout -= Time::Delta();
}

Routine AI::Shoot() {
    CrossFade(kAim);
    speedAmt = 0;
    SetSpeed(0);
    co_await Seconds(delayShootTime);
    if (Mine) {
        // The flag allows a single blast, and also ends the loop in AttackPlayer and blinds
        // CanSeeTarget.
        if (!std::exchange(Exploded, true)) object().Broadcast("Explode");
        co_return;
    }

    object().Broadcast("Fire");
    if (animation) animation->Play(kFire);
    const float recoil = animation ? animation->State(kFire).Length() : 0;
    // The delay before the shot is taken off the pause after it. A fire clip of 0.5, a delay of
    // 0.35 and a shotDuration of 1 give a wait of 1.15 to 1.9 seconds.
    co_await Seconds(recoil - delayShootTime +
                     Random().Range(shotDuration, shotDuration + kLongestExtraPause));
    CrossFade(kAim);
}

bool AI::MoveTowards(Vec3 position) {
    const Vec3 offset = Flat(position - transform().Position());
    if (Length(offset) < kArrivalDistance) {
        SetSpeed(0);
        return true;
    }
    Turn(offset, rotationSpeed);
    const Vec3 forward = transform().Forward();
    // It slows down while it faces away from its goal: half speed at 60 degrees off, none from 90
    // degrees on. This keeps it from running in wide arcs.
    const float speed = speedAmt * Clamp01(Dot(forward, Normalized(offset)));
    // An explosive switches the mover off as it goes up.
    if (controller && controller->IsEnabled()) controller->SimpleMove(forward * speed);
    SetSpeed(speed);
    return false;
}

void AI::RotateTowards(Vec3 position) {
    SetSpeed(0);
    const Vec3 offset = Flat(position - transform().Position());
    // So close by, the direction would swing wildly with each small movement.
    if (Length(offset) >= kLeastTurnDistance) Turn(offset, rotationSpeed * kStandingTurnFactor);
}

void AI::Turn(Vec3 direction, float rate) {
    const Quat turned =
        Slerp(transform().Rotation(), LookRotation(direction), rate * Time::Delta());
    // Only the turn about the vertical axis is kept, so the body stays upright.
    transform().SetEulerAngles({0, EulerAngles(turned).y, 0});
}

void AI::SetSpeed(float speed) {
    // Goes by the actual speed, so a runner still turning may show the walk: with speeds of 4 and
    // 8, at 60 degrees off it moves at 4 and walks.
    CrossFade(speed > walkSpeed ? kRun : speed > 0 ? kWalk : kIdle);
}

void AI::CrossFade(std::string_view clip) {
    if (animation) animation->CrossFade(clip);
}

void AI::Push(const CastHit& hit, Vec3 moveDirection) {
    // Leaves alone what physics does not move, the player, and what lies underfoot, where the
    // movement points down by more than 0.3.
    const Ref<Rigidbody> body = hit.Body();
    if (!body || body->isKinematic || body->object().GetLayer() == Layer::Player ||
        moveDirection.y < kSteepestPush)
        return;
    // Replaces the body's velocity, so contact over several frames does not build up speed.
    body->SetVelocity(Flat(moveDirection) * pushPower);
}

} // namespace cubeburst
