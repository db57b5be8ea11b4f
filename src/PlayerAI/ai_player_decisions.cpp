/*
 * Moves the bot, aims it and picks its weapon, working from the nearest enemy and pickups already
 * held in the Choice members. stateMachine settles aiState and then acts on it through the
 * trigger, a retreat or a weapon change, while Navigate reads the same state to choose between
 * pursuing and collecting. Movement goes through GoTo to the agent, except on ladders and hops,
 * which place the body themselves. The two halves share seesTarget, isEnemyLocked and
 * virtualPositionSample, so a change to how one is set reaches both. Choice distances and their
 * limits are squared, but distanceToTarget is in plain metres along the path.
 */
#include "PlayerAI/ai_player.h"
#include "PlayerAI/detection_grid.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/drawable.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/climbing.h"
#include "player/props/weapon_pickup.h"
#include "player/weapons/ammo_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

using enum AIPlayer::AIState;
using State = AIPlayer::AIState;

constexpr float kContact = 0.5f; // squared metres
constexpr float kTooClose = 3, kNearSample = 4, kSlowingDistance = 25;
constexpr float kHighestAim = 10, kHighestLock = 5;
constexpr float kCircleRadius = 8;
// The first is both how long an enemy stays hidden before a firing spot is sought and the gap
// between searches. After the second the enemy is set aside.
constexpr float kSightSeconds = 3, kUnseenSeconds = 20;
constexpr std::array kSpotRadii{4.f, 8.f, 12.f, 16.f, 22.f};
// Sixteen steps to a ring, so neighbouring tries lie 22.5 degrees apart.
constexpr int kSpotSteps = 16;
constexpr float kSpotSnap = 2;
// The rise serves twice: an enemy must stand more than this above the bot's feet for a ladder to
// be sought, and a ladder must gain at least this much to count.
constexpr float kLadderReach = 2.5f, kLadderRise = 2, kClimbSpeed = 2.5f;
constexpr float kGiveUpSeconds = 10;
/// A detour goes at least so far, and tries places on rings of these radii.
constexpr float kDetourMetres = 8;
constexpr std::array kDetourRadii{12.f, 24.f};
constexpr int kWellLoaded = 10, kChangeDraw = 9;

bool IsMeleeWeapon(const Weapon& weapon) {
    // The sabers throw light, but the bot counts them with the blades.
    return !weapon.IsRanged() || weapon.id == WeaponID::GreenSaber || weapon.id == WeaponID::Saber;
}

// Hit boxes and head colliders count as well as bodies, because a ray stops at whichever collider
// is in front. Null gives false, so empty grid cells can be passed straight in.
bool IsEnemy(const Ref<Object>& object) {
    return object && (object->HasTag(Tag::Enemy) || object->HasTag(Tag::HitBox) ||
                      Contains(object->name, "HeadshotCollider"));
}

} // namespace

// Only pursuit and collecting steer here. In the other states the agent keeps the destination it
// was last given, such as the one set by Retreat.
void AIPlayer::Navigate() {
    // IsWithin takes squared metres, so a proximity of 10 becomes 100. The limit for cubes is held
    // squared already: 5 means about 2.2 metres.
    const float nearby = PickupProximity * PickupProximity;
    switch (aiState) {
    case Chase:
    case Attack: return Pursue();
    case PickupHealthMode: return Collect(health, nearby);
    case PickupAmmoMode: return Collect(ammo, nearby);
    case PickupWeaponMode: return Collect(weapon, nearby);
    case PickupDroppedCubeMode: return Collect(cube, minimalSquareDistanceToDroppedCube);
    default: return;
    }
}

// Tries the ways to an enemy in order of preference: stand and shoot, go through a waiting
// passage, walk to a firing spot, take a ladder, then follow the path or circle below. Each of
// them returns, so a later one runs only when those before it did not apply. It needs a chosen
// enemy.
void AIPlayer::Pursue() {
    // Out of sight for a while, it goes where a shot reaches the enemy.
    const std::optional<Vec3> shot = ShotAt(enemy.closest, fpsPlayer->cameraTransform->Position());
    seesTarget = shot.has_value();
    seenAt = shot.value_or(AimPoint());
    // Any frame with a shot starts the count again, so the limits below measure unbroken time out
    // of sight.
    outOfSight = seesTarget ? 0 : outOfSight + Time::Delta();
    detour.reset();
    const bool isReachable = PathTo(TargetPosition()).status == PathStatus::Complete;
    // Where it has a shot at an enemy that it cannot reach it shoots, rather than walk on to where
    // the path stops short and lose it again.
    if (seesTarget && !isReachable &&
        Distance(fpsPlayer->cameraTransform->Position(), seenAt) <= attackRadius) {
        // Plans made while the enemy was hidden are dropped, or the bot would walk off to them as
        // soon as it lost sight. Its own feet as destination make it stand still.
        firingSpot.reset();
        climb.reset();
        return GoTo(Feet());
    }
    // One that it can neither see nor reach may wait beyond a door that only has to be walked
    // through.
    if (!seesTarget && !isReachable && passage) {
        firingSpot.reset();
        climb.reset();
        return GoTo(passage->place);
    }
    spotSearch -= Time::Delta();
    bool hasSearched = false;
    if (seesTarget) {
        firingSpot.reset();
        climb.reset();
    } else if (outOfSight > kSightSeconds && spotSearch <= 0 && !climb &&
               (!firingSpot || agent->RemainingDistance() <= stopDistance)) {
        // A search may try 160 points, so after one the next waits three seconds. A spot already
        // found is kept until the bot arrives there without seeing the enemy.
        spotSearch = kSightSeconds;
        firingSpot = FindFiringSpot();
        hasSearched = true;
    }
    // A climb under way is exempt, because giving up halfway would leave the bot on the ladder
    // with its agent switched off.
    if (outOfSight > kUnseenSeconds && !climb) {
        // Another enemy may be in reach, and this one may come out later.
        SetAside(enemy.closest);
        enemy.Forget();
        firingSpot.reset();
        // The next enemy gets its own full twenty seconds.
        outOfSight = 0;
        return;
    }
    if (firingSpot) return GoTo(*firingSpot);
    // No place below gives a shot at one up there: a player would take a ladder.
    if (hasSearched && TargetPosition().y > Feet().y + kLadderRise) climb = FindLadder();
    if (climb) return ClimbLadder();

    const Vec3 target = TargetPosition();
    const NavPath& path = PathTo(target);
    if (path.status == PathStatus::Complete) {
        // Closer than 3 metres it backs off by stepBackDistance, straight away from the enemy, to
        // keep room to shoot.
        const bool crowded = Distance(Feet(), target) < kTooClose;
        return GoTo(crowded ? Feet() + Normalized(Feet() - target) * stepBackDistance : target);
    }
    // Right under a tower it would never see who stands on it, so it circles until it does.
    if (const Vec3 away = Flat(Feet() - target);
        !useSniperMode && target.y > transform().Position().y && Length(away) < 2 * kCircleRadius) {
        // Outward plus half as much sideways turns the goal about 27 degrees round the tower from
        // where the bot stands. As the goal is worked out afresh from each new position, it keeps
        // moving ahead and the bot goes round.
        const Vec3 onward = Normalized(Normalized(away) + glm::cross(kUp, Normalized(away)) / 2.f +
                                       kForward / 100.f);
        // The circle's centre is under the enemy but at the bot's own height, so that the goal
        // lies on the ground and not up on the tower.
        const Vec3 below(target.x, Feet().y, target.z);
        return GoTo(isEnemyLocked ? Feet() : below + onward * kCircleRadius, path.status);
    }
    // The last corner is as near as the path gets. Once stored it also changes the decisions:
    // stateMachine no longer attacks on distance alone, and Retreat does nothing.
    if (useSniperMode && !path.corners.empty()) virtualPositionSample = path.corners.back();
    GoTo(virtualPositionSample.value_or(target), path.status);
    if (edgePush && path.status == PathStatus::Partial &&
        agent->RemainingDistance() <= stopDistance)
        Hop();
}

// Goes outwards ring by ring and stops at the first ring with a usable spot, so the result is the
// shortest walk within that ring, not among all of them.
std::optional<Vec3> AIPlayer::FindFiringSpot() {
    const Vec3 ground = TargetPosition();
    // A shot is tested from where the camera would be if the bot stood on the spot, so its present
    // height above the feet is carried over.
    const float eyeHeight = fpsPlayer->cameraTransform->Position().y - Feet().y;
    std::optional<Vec3> best;
    float shortest = kInfinity;
    // Round where it stands, and round the foot of its tower at the bot's own height
    const std::array centres{ground, Vec3(ground.x, Feet().y, ground.z)};
    for (const float radius : kSpotRadii) {
        // Steps 0 to 15 go round the first centre and 16 to 31 round the second. The angle runs on
        // past a full turn, which gives the same sixteen directions again.
        for (int step = 0; step < kSpotSteps * 2; ++step) {
            const float angle = glm::two_pi<float>() * static_cast<float>(step) / kSpotSteps;
            const auto spot = Navigation::SamplePosition(
                centres[step / kSpotSteps] + Vec3(std::cos(angle), 0, std::sin(angle)) * radius,
                kSpotSnap);
            // A spot this close to the bot is no better than where it already stands without a
            // shot.
            if (!spot || Distance(*spot, Feet()) < kSpotSnap) continue;
            if (!ShotAt(enemy.closest, *spot + kUp * eyeHeight)) continue;
            // Only spots that pass the shot test get a path worked out, and only a complete path
            // counts, since a partial one would end somewhere else.
            const NavPath path = Navigation::CalculatePath(Feet(), *spot);
            if (path.status != PathStatus::Complete || path.Length() >= shortest) continue;
            best = spot, shortest = path.Length();
        }
        if (best) return best;
    }
    return best;
}

// Looks for a ladder whose foot can be walked to and whose top either leads to the enemy or ends
// within 2 metres of its height. Without one it returns nothing, and Pursue goes on to the
// ordinary path.
std::optional<AIPlayer::Climb> AIPlayer::FindLadder() {
    const Vec3 target = TargetPosition();
    std::optional<Climb> best;
    // A ladder from whose top a path leads to the enemy beats one whose top is merely at its
    // height.
    bool leadsThere = false;
    float nearest = kInfinity;
    for (const Ref<Ladder>& ladder : FindAll<Ladder>()) {
        const Ref<Collider> zone = ladder->Get<Collider>();
        if (!zone) continue;
        const Bounds bounds = zone->GetBounds();
        const Vec3 middle = bounds.Center();
        const auto foot =
            Navigation::SamplePosition({middle.x, bounds.min.y, middle.z}, kLadderReach);
        const auto landing =
            Navigation::SamplePosition({middle.x, bounds.max.y, middle.z}, kLadderReach);
        // Both ends must be near the mesh. The rise also rejects a ladder whose two samples landed
        // on the same floor.
        if (!foot || !landing || landing->y < foot->y + kLadderRise) continue;
        const NavPath toFoot = Navigation::CalculatePath(Feet(), *foot);
        if (toFoot.status != PathStatus::Complete) continue;
        const NavPath onward = Navigation::CalculatePath(*landing, target);
        const bool leads = onward.status == PathStatus::Complete;
        if (!leads && std::abs(landing->y - target.y) >= kLadderRise) continue;
        // The climb itself is not counted. From a top with no complete path to the enemy, the
        // straight distance stands in for the walk.
        const float length =
            toFoot.Length() + (leads ? onward.Length() : Distance(*landing, target));
        // Length decides only between ladders of the same sort. One of 60 metres that leads there
        // replaces one of 20 that does not, and is never replaced by it.
        if (leads < leadsThere || (leads == leadsThere && length >= nearest)) continue;
        best = Climb{*foot, *landing};
        leadsThere = leads;
        nearest = length;
    }
    return best;
}

// Walks to the foot, then lifts the body a little each frame until it is level with the landing.
// It needs climb to be set, and clears it at the top.
void AIPlayer::ClimbLadder() {
    if (!climb->isClimbing) {
        GoTo(climb->foot);
        if (Distance(Feet(), climb->foot) > 1) return;
        climb->isClimbing = true;
        // The agent holds the body to the mesh, so it has to be off while the position is set by
        // hand.
        agent->SetEnabled(false);
    }
    Vec3 body = transform().Position();
    // The body's position lies baseOffset above the mesh, so the top is raised by as much.
    const float top = climb->landing.y + agent->baseOffset;
    // Clamping makes the last step land exactly on the top, which the test below relies on. At 2.5
    // metres a second, a rise of 5 metres takes two seconds.
    body.y = std::min(top, body.y + kClimbSpeed * Time::Delta());
    transform().SetPosition(body);
    if (body.y < top) return;
    // The agent comes back on before the warp, which then sets it on the mesh at the landing.
    // Until now the body had only moved upwards.
    agent->SetEnabled(true);
    agent->Warp(climb->landing + kUp * agent->baseOffset);
    climb.reset();
}

std::optional<Vec3> AIPlayer::FindDetour() {
    // The farthest place that it can walk to, to try the set-aside enemies from there later.
    std::optional<Vec3> best;
    // Starting from the minimum instead of zero means that nothing is returned when every
    // reachable place is too near.
    float farthest = kDetourMetres;
    for (const float radius : kDetourRadii) {
        for (int step = 0; step < kSpotSteps; ++step) {
            const float angle = glm::two_pi<float>() * static_cast<float>(step) / kSpotSteps;
            const auto spot = Navigation::SamplePosition(
                Feet() + Vec3(std::cos(angle), 0, std::sin(angle)) * radius, kSpotSnap);
            // Distance is measured straight, not along the path. A spot from the ring of 24, moved
            // by up to 2 metres, still beats one from the ring of 12: at least 22 against at most
            // 14.
            if (!spot || Distance(*spot, Feet()) <= farthest ||
                Navigation::CalculatePath(Feet(), *spot).status != PathStatus::Complete)
                continue;
            best = spot, farthest = Distance(*spot, Feet());
        }
    }
    return best;
}

void AIPlayer::Wander() {
    // The stored path end belonged to an enemy that is gone. Left in place, it would hold back
    // attacks on the next one.
    virtualPositionSample.reset();
    if (passage) return GoTo(passage->place);
    if (!detour) return;
    GoTo(*detour);
    // Collecting sets stopDistance to 0, so at least a metre is allowed, or the detour might never
    // count as reached.
    if (Distance(Feet(), *detour) <= std::max(stopDistance, 1.f)) detour.reset();
}

void AIPlayer::Hop() {
    const std::optional<NavEdge> edge = Navigation::FindClosestEdge(Feet());
    // Away from an edge there is nothing to hop off, so it acts only within a metre of one.
    if (!edge || edge->distance >= 1) return;
    // Only onto the mesh: beside it the agent would never move again.
    const Vec3 aim = Feet() + kUp * jumpForceY + transform().Forward() * jumpForceZ;
    if (const auto landing = Navigation::SamplePosition(aim, jumpForceY + jumpForceZ))
        agent->Warp(*landing + kUp * agent->baseOffset);
}

// Walks to a pickup of one kind and returns to Idle when it is gone or less than a metre of path
// is left. One beyond the limit is forgotten, so that the next search can choose afresh.
void AIPlayer::Collect(Choice& choice, float squaredLimit) {
    // Pickups are taken by touching them, so the bot must not stop short.
    stopDistance = 0;
    if (!choice.IsWithin(squaredLimit)) {
        choice.Forget();
    } else if (const Vec3 place = choice.closest->transform().Position();
               &choice == &cube ||
               Navigation::CalculatePath(Feet(), place).status == PathStatus::Complete) {
        GoTo(place);
    } else if (&choice == &weapon) {
        // The time adds up over frames in which no complete path leads to the weapon. After ten
        // seconds the weapon is switched off, so that it cannot hold the bot any longer.
        pickupTimer += Time::Delta();
        if (pickupTimer >= kGiveUpSeconds) {
            pickupTimer = 0;
            choice.closest->SetActive(false);
        }
    }
    if (!choice.Exists() || agent->RemainingDistance() < 1) aiState = Idle;
}

// The status changes nothing about the walk; it only picks the colour of the marker. SetPace
// measures its path to that marker, so moving it here matters beyond display.
void AIPlayer::GoTo(Vec3 point, PathStatus status) {
    agent->SetDestination(point);
    if (!useDummyTarget || !dummyObject) return;
    dummyObject->transform().SetPosition(point);
    if (const Ref<Drawable> shape = dummyObject->Get<Drawable>())
        shape->color = dummyTargetColor[static_cast<std::size_t>(status)];
}

void AIPlayer::LookAround() {
    const bool isFighting = aiState == Chase || aiState == Attack;
    // Height limits the aim so that the bot does not stare up at an enemy on another floor: 10
    // metres while fighting, 5 otherwise. A clear shot, a sniper position or an enemy in the
    // grid's centre cell lifts the limit.
    const bool aims = enemy.Exists() && (virtualPositionSample || seesTarget ||
                                         deltaYpos < (isFighting ? kHighestAim : kHighestLock) ||
                                         IsEnemy(grid->detectionArray[DetectionGrid::kCentre]));
    fpsPlayer->MouseLookComponent->Face(aims ? Normalized((seesTarget ? seenAt : AimPoint()) -
                                                          fpsPlayer->cameraTransform->Position())
                                             : transform().Forward());
}

void AIPlayer::SetPace() {
    const bool slows = isEnemyLocked && enemy.Exists() && dummyObject &&
                       PathLength(dummyObject->transform().Position()) < kSlowingDistance;
    agent->speed = slows ? speed * enemy.squaredDistance / kSlowingDistance : speed;
    // Written on each call, so that values changed while the game runs reach the agent.
    agent->angularSpeed = angularSpeed;
    agent->acceleration = acceleration;
    agent->stoppingDistance = stopDistance;
}

// Works in passes, each able to overrule the one before: distance, pickups, danger, then range and
// ammunition. Act comes last and carries out whatever state is left.
void AIPlayer::stateMachine() {
    // The checks below read the held weapon without testing it.
    if (!playerWeapon->activeWeapon) return;
    if (enemy.Exists()) distanceToTarget = agent->RemainingDistance();
    // The argument is squared. With safeMinimumDistance at 400, passing it plain means 20 metres,
    // while passing its square means 400.
    const auto enemyWithin = [this](float squared) {
        return !virtualPositionSample && enemy.IsWithin(squared);
    };

    if (enemy.IsWithin(kContact)) aiState = State::Retreat;
    if (enemyWithin(safeMinimumDistance)) aiState = Attack;
    ChoosePickup();
    // Comes after ChoosePickup so that danger wins: a near enemy, or a recent hit while there is
    // an enemy, cancels a pickup chosen a moment ago.
    if (enemyWithin(safeMinimumDistance * safeMinimumDistance) || (getHit && enemy.Exists()))
        aiState = Attack;
    if (HoldsMelee() && playerWeapon->Count() > 1 && aiState != Attack) GetBestWeapon();
    if (!IsCollecting() && aiState != State::Retreat && enemy.Exists()) Engage();
    Act();
}

void AIPlayer::ChoosePickup() {
    const float nearby = PickupProximity * PickupProximity;
    const bool isSafeToPickup = !enemy.IsWithin(safeMinimumDistance * safeMinimumDistance);
    // With only a blade in hand a weapon is worth fetching even with enemies about, so this is
    // tested before safety. It holds until WeaponsStatus first draws a loaded weapon.
    if (HoldsMelee() && isFirstTimeWeapon && weapon.IsWithin(nearby)) {
        aiState = PickupWeaponMode;
    } else if (getHit || !isSafeToPickup || aiState == Attack) {
        return;
    } else if (health.IsWithin(nearby)) {
        aiState = PickupHealthMode;
    } else if (cube.IsWithin(minimalSquareDistanceToDroppedCube)) {
        aiState = PickupDroppedCubeMode;
    } else if (weapon.IsWithin(nearby)) {
        // A higher ammoType ranks as the better weapon. One that is no better still ends the
        // chain, so ammunition is not considered in that frame.
        if (weapon.closest->Get<WeaponPickupC17>()->ammoType > playerWeapon->activeWeapon->ammoType)
            aiState = PickupWeaponMode;
    } else if (ammo.IsWithin(nearby)) {
        aiState = PickupAmmoMode;
    }
    if (IsCollecting()) LowerWeapon();
}

void AIPlayer::Engage() {
    // At or beyond listenRadius the state stays as it is. That covers the infinite distance which
    // RetreatTime sets.
    if (distanceToTarget >= listenRadius) return;
    if (distanceToTarget <= attackRadius) return EngageInRange();
    if (fpsPlayer->hitPoints > static_cast<float>(minimumHealth) || checkAmmo())
        aiState = Chase;
    else if (Random().Range(0, rechargeWeapon) == 0)
        aiState = CicleWeapons;
}

void AIPlayer::EngageInRange() {
    if (HoldsMelee()) {
        aiState = Attack;
    } else if (virtualPositionSample) {
        // The lock is refreshed first, because the choice of state on the next line depends on it.
        raycastTarget();
        aiState = isEnemyLocked || Distance(Feet(), *virtualPositionSample) <= kNearSample ? Attack
                                                                                           : Chase;
    } else if (checkAmmo()) {
        aiState =
            fpsPlayer->hitPoints < static_cast<float>(minimumHealth) ? State::FindItems : Attack;
    } else {
        // The better the empty weapon, the longer it hopes for ammunition.
        rechargeWeapon = kChangeDraw;
        // Type 0 changes on any draw below 6, type 3 only on one below 3.
        if (Random().Range(0, kChangeDraw) < 6 - playerWeapon->activeWeapon->ammoType)
            aiState = CicleWeapons;
    }
}

void AIPlayer::Act() {
    switch (aiState) {
    case Idle:
    case Chase: TargetNoLocked = false; return SetTrigger(false);
    // Remembering the weapon lets a later Chase or Idle release the trigger of the one that was
    // fired, even if another has been drawn since.
    case Attack: activeWeapon = playerWeapon->activeWeapon; return raycastTarget();
    case State::Retreat: Retreat(); return raycastTarget();
    case State::FindItems: FindItems(); return LowerWeapon();
    case CicleWeapons: LowerWeapon(); return GetBestWeapon();
    default: return;
    }
}

void AIPlayer::raycastTarget() {
    const Transform& eye = *fpsPlayer->cameraTransform;
    // Liquid is left out of the mask so that a water surface does not hide an enemy behind it.
    const auto hit =
        Physics::Raycast(eye.Position(), eye.Forward(), kInfinity,
                         playerWeapon->activeWeapon->bulletMask.Without(Layer::Liquid));
    if (!hit) return;
    // Not all enemies carry the tags, so parts of the chosen one are accepted too.
    isEnemyLocked = IsEnemy(&hit->object()) || IsTargetPart(&hit->object());
    const auto& cells = grid->detectionArray;
    SetTrigger(
        isEnemyLocked ||
        IsEnemy(
            cells[cells[DetectionGrid::kFront] ? DetectionGrid::kFront : DetectionGrid::kCentre]));
}

void AIPlayer::SetNoTarget() {
    if (enemy.Exists()) deltaYpos = std::abs(TargetPosition().y - transform().Position().y);
    // An enemy 5 metres or more above or below does not count towards a retreat, since a few steps
    // aside would not bring it into line.
    if (aiState != Attack || deltaYpos >= kHighestLock) return;
    timeNoLock = TargetNoLocked ? timeNoLock + Time::Delta() : 0;
    if (timeNoLock > timeNoLockMax) aiState = State::Retreat;
}

void AIPlayer::Retreat() {
    if (virtualPositionSample) return;
    fpsPlayer->InputComponent->zoomHold = false;
    // Called in every frame of the state, but only the first call starts a walk and a timer.
    // RetreatTime opens the way for the next.
    if (!std::exchange(canRetreat, false)) return;
    const auto& cells = grid->detectionArray;
    // An empty cell means a free side, and left is tried first. With both taken it goes diagonally
    // along the world's axes, about 7 metres for a retreatMaxDistance of 5.
    const Vec3 way = !cells[DetectionGrid::kLeftSide] ? -transform().Right()
                     : !cells[DetectionGrid::kRightSide]
                         ? transform().Right()
                         : Vec3(Random().Chance(0.5f) ? 1 : -1, 0, -1);
    GoTo(Feet() + way * retreatMaxDistance);
    Start(RetreatTime());
}

Routine AIPlayer::RetreatTime() {
    co_await Seconds(retreatMaxTime);
    distanceToTarget = kInfinity;
    // The enemy may have died during the wait, so it is checked now and not before.
    if (enemy.Exists()) GoTo(TargetPosition());
    aiState = Idle;
    // Without this no further retreat could start, so the routine has to run to its end.
    canRetreat = true;
}

void AIPlayer::UnderAttack() {
    getHit = true;
    // The old timer would otherwise end the new alarm early. With hits at 0 and 1.5 seconds,
    // getHit lasts until 3.5 and not 2.
    underAttack.Stop();
    underAttack = Start(ImUnderAttack());
}

Routine AIPlayer::ImUnderAttack() {
    co_await Seconds(UnderAttackTime);
    getHit = false;
}

void AIPlayer::FindItems() {
    stopDistance = 0;
    const Weapon& held = *playerWeapon->activeWeapon;
    const bool isHurt = fpsPlayer->hitPoints < static_cast<float>(minimumHealth);
    // The loaded rounds are compared with a share of the spare ones: at 10 percent, 90 spare ask
    // for 9 loaded. The default of 0 asks for none, so an unhurt bot goes straight back to the
    // chase.
    if (!isHurt && held.bulletsLeft >= held.ammo * minimumAmmoPercentage / 100) {
        aiState = Chase;
    } else if (const Choice& wanted = isHurt          ? health
                                      : ammo.Exists() ? ammo
                                                      : weapon;
               wanted.Exists()) {
        GoTo(wanted.closest->transform().Position());
    }
}

void AIPlayer::GetBestWeapon() {
    const Ref<AmmoManager> pools = AmmoManager::instance;
    if (!playerWeapon || !playerWeapon->activeWeapon || !pools || IsTaught()) return;
    // The order must match the numbers of ammoType, because the index of the largest stock is
    // compared with it.
    const std::array stocks{pools->ammoMelee, pools->ammoBows, pools->ammoMechAndCross,
                            pools->ammoMagic};
    // Searching backwards finds the last of equal stocks. For 5, 9, 9, 2 the distance to rend is
    // 3, and less one gives index 2.
    const auto best =
        stocks.rend() - std::max_element(stocks.rbegin(), stocks.rend()) - 1; // the last of equals
    const Weapon& held = *playerWeapon->activeWeapon;
    const bool isUnarmed = held.id == WeaponID::Unarmed;
    // Bare hands share a type with some weapons, so they alone do not count as already holding the
    // right kind.
    if (!isUnarmed && held.ammoType == best) return;

    // Carried weapons come before picked-up ones. If neither list has a match, the weapon in hand
    // stays.
    for (const auto* list : {&playerWeapon->weapons, &playerWeapon->pickUpWeapons}) {
        for (const Ref<Weapon>& candidate : *list) {
            if (!candidate || candidate->ammoType != best || candidate->id == held.id) continue;
            Log::Debug("Best weapon: {}", candidate->object().name);
            return playerWeapon->SelectWeapon(candidate->id);
        }
    }
}

void AIPlayer::GetBestWeaponTime() {
    timerBestWeapon += Time::Delta();
    // The timer runs on during a lock, so a change that fell due in a fight comes as soon as the
    // lock ends.
    const bool isDue = timerBestWeapon >= getBestWeaponTimeCount && !isEnemyLocked;
    if (isDue) timerBestWeapon = 0;
    if (isDue || Input::KeyPressed("Z")) GetBestWeapon();
}

void AIPlayer::WeaponsStatus() {
    if (!playerWeapon->activeWeapon || playerWeapon->switching || (checkAmmo() && !HoldsMelee()) ||
        IsTaught())
        return;
    // The highest slot with enough ammunition wins. A bow with 1 arrow loaded and 10 spare has 11,
    // just over the limit.
    for (int index = playerWeapon->Count() - 1; index >= 0; --index) {
        const Ref<Weapon>& candidate = playerWeapon->weapons[index];
        // A bow's clip is a single arrow, so the spare ammunition counts too.
        if (!candidate || IsMeleeWeapon(*candidate) ||
            candidate->bulletsLeft + candidate->ammo <= kWellLoaded)
            continue;
        // A loaded weapon is now to hand, so ChoosePickup no longer fetches one in the face of
        // enemies.
        isFirstTimeWeapon = false;
        return playerWeapon->SelectWeapon(index);
    }
}

bool AIPlayer::checkAmmo() const {
    return playerWeapon->activeWeapon->ammo > 0 || playerWeapon->activeWeapon->bulletsLeft > 0;
}

bool AIPlayer::HoldsMelee() const {
    return IsMeleeWeapon(*playerWeapon->activeWeapon);
}

void AIPlayer::SetTrigger(bool down) {
    if (!activeWeapon) return;
    // Single shots and bursts need a new pull each, and a release long enough for a physics step to
    // see.
    const bool releases =
        (activeWeapon->semiAuto || activeWeapon->burstFire) && Time::Frame() % 6 < 2;
    activeWeapon->aiFire = down && !releases;
}

void AIPlayer::LowerWeapon() {
    fpsPlayer->InputComponent->zoomHold = false;
    SetTrigger(false);
}

} // namespace cubeburst
