/*
 * Supplies the coroutines that a soldier carries out and the factories that wrap them as
 * Behaviours. PlanOf picks a plain function for a kind, while the factories that take arguments
 * bind them in a lambda, and either way each Run makes a new routine. Travel is the common step
 * for getting somewhere: it ends on arrival or when patience runs out, without telling which, so
 * what follows it must not count on having arrived. The routines find the enemy through
 * myTargetScript and tell the gun whether it may fire through the soldier's stance.
 */
#include "enemies/squad/behaviours.h"

#include "enemies/ranges.h"
#include "enemies/squad/positions.h"
#include "enemies/squad/target_script.h"
#include "engine/navigation/navigation.h"

namespace cubeburst::Vantrel {
namespace {

using Pace = BaseScript::Pace;
using Stance = BaseScript::Stance;
using Route = std::vector<Ref<Transform>>;

// Seconds
constexpr float kLongestWalk = 20; // then it is taken to be stuck
constexpr float kRethink = 0.5f;
constexpr FloatRange kRest{1.5f, 4};
constexpr FloatRange kHeadDown{0.8f, 1.8f}, kHeadUp{2.4f, 3.6f};
constexpr FloatRange kStandAndFire{1.2f, 2.4f};
constexpr float kLongestHiding = 4, kLongestAdvance = 2;
constexpr float kDodgeTime = 0.55f, kStaggerTime = 0.6f;
constexpr float kWindUp = 0.45f, kFollowThrough = 0.35f;
constexpr float kLongestRun = 3;
constexpr float kVaultTime = 0.7f;
constexpr float kDoorSwing = 1;
constexpr float kRunBeyond = 3; // metres past the danger's reach

constexpr int kVolleysFromOneCover = 3;
constexpr int kPlacesToSearch = 3;
constexpr float kSearchRadius = 7;
constexpr float kStrikeReach = 2.6f;

// At least one frame passes before IsMoving is first asked, even if the soldier already stands at
// the point, so a loop that calls this gives way to the rest of the game on each round.
Routine Travel(BaseScript& soldier, Vec3 point, Pace pace, float patience = kLongestWalk) {
    soldier.MoveTo(point, pace);
    Seconds deadline(patience);
    do {
        co_await NextFrame();
    } while (soldier.IsMoving() && deadline.keepWaiting());
}

Routine HoldPost(BaseScript& soldier) {
    co_await Travel(soldier, soldier.home, Pace::Walk);
    co_await Seconds(kRest.Get());
}

Routine Patrol(BaseScript& soldier) {
    // A copy keeps the loop's iterators valid if patrolNodes is changed while the routine is
    // suspended.
    const Route route = soldier.patrolNodes;
    for (const Ref<Transform>& node : route) {
        if (node) co_await Travel(soldier, node->Position(), Pace::Walk);
        // The rest is taken for an empty node too, so a route of nothing but empty nodes still
        // takes time.
        co_await Seconds(kRest.min);
    }
}

Routine Wander(BaseScript& soldier) {
    co_await Seconds(kRest.Get());
    co_await Travel(soldier, PointNear(soldier.home, soldier.wanderRadius), Pace::Walk);
}

Routine MoveToTransform(BaseScript& soldier) {
    // Asks for the position anew every half second, so it follows a transform that moves. Arrival
    // does not end it; only clearing keyTransform does.
    while (soldier.keyTransform) {
        soldier.MoveTo(soldier.keyTransform->Position(), Pace::Run);
        co_await Seconds(kRethink);
    }
}

/// Goes to where the enemy was, looks round there, and gives it up.
Routine Investigate(BaseScript& soldier) {
    // Kept by value, so that the whole search stays around one place even if lastKnownPosition
    // changes meanwhile.
    const Vec3 spot = soldier.myTargetScript->lastKnownPosition;
    co_await Travel(soldier, spot, Pace::Run);
    for (int place = 0; place < kPlacesToSearch; ++place) {
        co_await Seconds(kRest.min);
        co_await Travel(soldier, PointNear(spot, kSearchRadius), Pace::Walk);
    }
    // Reached only when all three places have been tried, which takes at least 4.5 seconds of
    // standing. A search that is broken off leaves the enemy engaged.
    soldier.myTargetScript->Disengage();
}

/// Moves to a place with a view of the enemy, or else closes in, and fires from there.
Routine Skirmish(BaseScript& soldier) {
    const std::optional<Vec3> spot = FindFiringPosition(soldier);
    if (spot) {
        co_await Travel(soldier, *spot, Pace::Run);
        co_await Seconds(kStandAndFire.Get());
    } else {
        // The short patience ends the advance after 2 seconds instead of Travel's usual 20, so
        // that it does not run on for long towards a position that may be out of date.
        co_await Travel(soldier, soldier.myTargetScript->lastKnownPosition, Pace::Run,
                        kLongestAdvance);
    }
}

/// Ducks and fires by turns until the cover is spoilt or stale. In the open it skirmishes.
Routine FightFromCover(BaseScript& soldier) {
    const std::optional<CoverSpot> cover = FindCover(soldier);
    if (!cover) {
        co_await Skirmish(soldier);
        co_return;
    }
    for (int volley = 0; volley < kVolleysFromOneCover; ++volley) {
        co_await Travel(soldier, cover->hiding, Pace::Run);
        // Tested on each return, since the enemy may have moved to where this place no longer
        // hides the soldier.
        if (!IsSheltered(soldier, cover->hiding)) co_return;
        soldier.stance = Stance::Crouched;
        co_await Seconds(kHeadDown.Get());
        // HealthScript clears shouldFireFromCover when a hit exceeds the shields and sets it again
        // once they are full. The limit brings the soldier up even if they never refill: after at
        // most 1.8 + 4 = 5.8 seconds of crouching, give or take a frame.
        Seconds patience(kLongestHiding);
        while (!soldier.shouldFireFromCover && patience.keepWaiting()) co_await NextFrame();

        // Set before the move, because GunScript holds fire while crouched; this way it may
        // already shoot on the way out.
        soldier.stance = Stance::Ready;
        co_await Travel(soldier, cover->firing, Pace::Run);
        co_await Seconds(kHeadUp.Get());
    }
}

Routine Dodge(BaseScript& soldier) {
    // The patience is the length of the dodge: it is over after 0.55 seconds even if the side step
    // is not finished.
    co_await Travel(soldier, SideStep(soldier), Pace::Sprint, kDodgeTime);
}

Routine Stagger(BaseScript& soldier) {
    soldier.stance = Stance::Reeling;
    co_await Seconds(kStaggerTime);
}

Routine StrikeEnemy(BaseScript& soldier) {
    soldier.stance = Stance::Striking;
    co_await Seconds(kWindUp);
    // Looked up after the wind-up, because the enemy may be gone by then. The blow is aimed at
    // where the enemy is now, so one who has stepped back in those 0.45 seconds can escape it.
    if (const Ref<TargetScript> enemy = soldier.myTargetScript->currentEnemyTarget)
        soldier.DealDamage(kStrikeReach, enemy->Middle());
    co_await Seconds(kFollowThrough);
}

Routine ThrowAt(BaseScript& soldier, Vec3 point) {
    soldier.stance = Stance::Striking;
    co_await Seconds(kWindUp);
    soldier.ThrowGrenadeAt(point);
    co_await Seconds(kFollowThrough);
}

/// Straight away from the danger, or to the side where that way is walled off.
Routine RunClear(BaseScript& soldier, Vec3 danger, float clearance) {
    // With the danger at the origin, feet at (4, 0, 0) and a clearance of 6, the distance is 9 and
    // the first goal (13, 0, 0). If that way is blocked, the next goal lies 45 degrees to one
    // side, at about (10.4, 0, -6.4).
    const Vec3 feet = soldier.Feet();
    Vec3 away = Normalized(Flat(feet - danger));
    // Standing right on the danger gives no direction to flee in, so it runs backwards.
    if (away == Vec3()) away = -soldier.transform().Forward();
    const float distance = clearance + kRunBeyond;
    Vec3 goal = feet + away * distance;
    // Each round tests the goal chosen before it. The second diagonal is therefore the last
    // resort, taken without a test when the other two ways are blocked.
    for (const Vec3& side : {Vec3(away.z, 0, -away.x), Vec3(-away.z, 0, away.x)}) {
        if (!Navigation::Raycast(feet, goal)) break;
        goal = feet + Normalized(away + side) * distance;
    }
    co_await Travel(soldier, goal, Pace::Sprint, kLongestRun);
}

Routine UseObject(BaseScript& soldier, Ref<Object> door, Vec3 before) {
    co_await Travel(soldier, before, Pace::Walk);
    soldier.stance = Stance::Striking;
    co_await Seconds(kWindUp);
    // The door may have gone during the walk and the wind-up.
    if (door) door->Send("OpenDoor");
    soldier.stance = Stance::Ready;
    co_await Seconds(kDoorSwing);
}

Routine VaultOver(BaseScript& soldier, Vec3 landing, float top) {
    const Vec3 takeOff = soldier.Feet();
    // The start is fixed before the loop, because Feet changes as the soldier moves along the arc.
    // Progress is the share of 0.7 seconds gone by, so 0.35 seconds gives 0.5.
    for (float time = 0; time < kVaultTime; time += Time::Delta()) {
        soldier.Vault(takeOff, landing, top, time / kVaultTime);
        co_await NextFrame();
    }
    // The loop stops short of 1, and only a progress of 1 sets the soldier down, so this call must
    // follow it.
    soldier.Vault(takeOff, landing, top, 1);
}

/// Strikes the points off as it passes them, so that a dodge does not send it back to the start.
Routine FlankAlong(BaseScript& soldier, std::shared_ptr<Route> route) {
    // A point is erased after its leg, not before, so a leg that was interrupted is run again. One
    // that Travel gave up on is struck off as well.
    for (; !route->empty(); route->erase(route->begin())) {
        if (route->front()) co_await Travel(soldier, route->front()->Position(), Pace::Run);
    }
}

Routine SuppressFrom(BaseScript& soldier, Ref<Transform> position) {
    if (position) co_await Travel(soldier, position->Position(), Pace::Run);
    // Set only after the run. From here GunScript fires without needing to see the enemy, and
    // pauses half as long between bursts.
    soldier.stance = Stance::Suppressing;
    while (soldier.myTargetScript->currentEnemyTarget) co_await Seconds(kRethink);
}

Behaviour::Plan PlanOf(BaseScript::AIBehaviour kind) {
    using enum BaseScript::AIBehaviour;
    switch (kind) {
    case Cover: return FightFromCover;
    case Search:
    // Both kinds head for lastKnownPosition, so a noise draws the soldier to its source only if
    // that place has been stored there.
    case InvestigateSound: return Investigate;
    case Dodging: return Dodge;
    case Patrolling: return Patrol;
    // Inside this function the bare name means the enumerator brought in by the using line, so the
    // routine has to be named through its namespace.
    case Wander: return Vantrel::Wander;
    case MoveToTransform: return Vantrel::MoveToTransform;
    case Skirmish: return Vantrel::Skirmish;
    case Stagger: return Vantrel::Stagger;
    // Kinds such as ThrowGrenade and Parkour end up here because Of has no point or landing to
    // give them; their own factories do.
    default: return HoldPost;
    }
}

} // namespace

std::shared_ptr<Behaviour> Behaviour::Of(AIBehaviour kind) {
    return std::make_shared<Behaviour>(kind, PlanOf(kind));
}

std::shared_ptr<Behaviour> Behaviour::Flank(Route flankPositions) {
    const auto route = std::make_shared<Route>(std::move(flankPositions));
    // The lambda is not a coroutine itself. It passes its captures by value to one, whose frame
    // then holds its own copies and does not depend on the lambda staying alive. The factories
    // below that bind arguments rely on the same thing. Sharing the route lets progress carry over
    // from one run to the next.
    return std::make_shared<Behaviour>(
        AIBehaviour::Custom, [route](BaseScript& soldier) { return FlankAlong(soldier, route); });
}

std::shared_ptr<Behaviour> Behaviour::Suppress(Ref<Transform> position) {
    auto plan = [position = std::move(position)](BaseScript& soldier) {
        return SuppressFrom(soldier, position);
    };
    return std::make_shared<Behaviour>(AIBehaviour::Custom, std::move(plan));
}

std::shared_ptr<Behaviour> Behaviour::Strike() {
    return std::make_shared<Behaviour>(AIBehaviour::Custom, StrikeEnemy);
}

std::shared_ptr<Behaviour> Behaviour::Throw(Vec3 point) {
    return std::make_shared<Behaviour>(AIBehaviour::ThrowGrenade, [point](BaseScript& soldier) {
        return ThrowAt(soldier, point);
    });
}

std::shared_ptr<Behaviour> Behaviour::Use(Ref<Object> door, Vec3 before) {
    return std::make_shared<Behaviour>(AIBehaviour::UseDynamicObject,
                                       [door = std::move(door), before](BaseScript& soldier) {
                                           return UseObject(soldier, door, before);
                                       });
}

std::shared_ptr<Behaviour> Behaviour::Vault(Vec3 landing, float top) {
    return std::make_shared<Behaviour>(AIBehaviour::Parkour, [landing, top](BaseScript& soldier) {
        return VaultOver(soldier, landing, top);
    });
}

std::shared_ptr<Behaviour> Behaviour::RunFrom(Vec3 danger, float clearance) {
    return std::make_shared<Behaviour>(
        AIBehaviour::RunFromGrenade,
        [danger, clearance](BaseScript& soldier) { return RunClear(soldier, danger, clearance); });
}

} // namespace cubeburst::Vantrel
