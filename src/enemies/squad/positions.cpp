/*
 * Finds places for a soldier to hide, shoot from or leap to, judged against the enemy's last known
 * position and not its real one. Candidates come from marked nodes, the edges of the walkable
 * ground or random samples. Distance and line of sight are tested first, and the path is worked
 * out last, for places that passed. Nothing is remembered between calls. The soldier must have its
 * myTargetScript, which is used without a check.
 */
#include "enemies/squad/positions.h"

#include "enemies/squad/base_script.h"
#include "enemies/squad/target_script.h"
#include "engine/navigation/navigation.h"

namespace cubeburst::Vantrel {
namespace {

constexpr int kSamples = 24;

// Metres
constexpr float kSnapDistance = 3;
constexpr float kCoverRadius = 14, kSkirmishRadius = 8;
constexpr float kShelterHeight = 0.7f, kShelterDepth = 2;
constexpr float kPeekStep = 1.6f, kDodgeStep = 3, kLeastMove = 2.5f;
constexpr float kElbowRoom = 2;
constexpr float kLongestDetour = 24;

Vec3 Threat(const BaseScript& soldier) {
    return soldier.myTargetScript->lastKnownPosition;
}

/// A level unit vector across the line to the enemy.
Vec3 Across(const BaseScript& soldier, Vec3 feet) {
    return Normalized(Cross(kUp, Threat(soldier) - feet));
}

bool HasView(const BaseScript& soldier, Vec3 feet) {
    return soldier.myTargetScript->IsInViewFrom(feet, Threat(soldier));
}

bool IsTaken(const BaseScript& soldier, Vec3 feet) {
    if (!ControllerScript::instance) return false;
    // The search radius applies to where allies stand now, and the elbow room to their posts. An
    // ally 10 m away whose post is 1 m from here therefore takes the place before reaching it. The
    // list holds just those with a BaseScript, so the lookup below needs no null check.
    const auto allies = ControllerScript::instance->GetCurrentAIsWithinRadius(
        {soldier.myTargetScript->myTeamID}, kLongestDetour, feet);
    return std::ranges::any_of(allies, [&](const Ref<TargetScript>& ally) {
        return ally != soldier.myTargetScript &&
               Distance(ally->Get<BaseScript>()->post, feet) < kElbowRoom;
    });
}

bool IsAtFightingDistance(const BaseScript& soldier, Vec3 feet) {
    const float distance = Distance(feet, Threat(soldier));
    return distance >= soldier.minCombatDistance && distance <= soldier.maxCombatDistance;
}

/// Free, and not too long a walk.
bool IsAvailable(const BaseScript& soldier, Vec3 feet) {
    if (IsTaken(soldier, feet)) return false;
    // Measured along the walk: a place 5 m off behind a long wall may need 30 m and is refused, as
    // is one that can be reached only in part.
    const NavPath path = Navigation::CalculatePath(soldier.Feet(), feet);
    return path.status == PathStatus::Complete && path.Length() < kLongestDetour;
}

std::optional<CoverSpot> CoverAt(const BaseScript& soldier, Vec3 hiding) {
    if (!IsAtFightingDistance(soldier, hiding) || !IsSheltered(soldier, hiding))
        return std::nullopt;
    // Tries to fire from the hiding place itself, then from 1.6 m to either side. The navigation
    // ray must meet no edge, so that the soldier can step straight out and back.
    for (const float step : {0.0f, kPeekStep, -kPeekStep}) {
        const Vec3 firing = hiding + Across(soldier, hiding) * step;
        if (HasView(soldier, firing) && !Navigation::Raycast(hiding, firing))
            return IsAvailable(soldier, hiding) ? std::optional(CoverSpot{hiding, firing})
                                                : std::nullopt;
    }
    return std::nullopt;
}

std::optional<CoverSpot> NearestCover(const BaseScript& soldier, std::vector<Vec3> places) {
    // Nearest first, so the first place that passes is the answer and the path tests for farther
    // ones are spared.
    std::ranges::sort(places, {},
                      [&](Vec3 place) { return SquaredDistance(place, soldier.Feet()); });
    for (const Vec3& place : places) {
        if (const std::optional<CoverSpot> cover = CoverAt(soldier, place)) return cover;
    }
    return std::nullopt;
}

} // namespace

COMPONENT(CoverNodeScript) {}

Vec3 PointNear(Vec3 center, float radius) {
    const Vec2 offset = Random().InsideUnitCircle() * radius;
    return Navigation::SamplePosition(center + Vec3(offset.x, 0, offset.y), kSnapDistance)
        .value_or(center);
}

bool IsSheltered(const BaseScript& soldier, Vec3 feet) {
    const Vec3 chest = feet + kUp * kShelterHeight;
    // Looks from 0.7 m above the feet and at most 2 m towards the enemy. A wall 1.5 m away counts
    // as shelter, while one 5 m away doesn't, even if it blocks the view.
    return !soldier.myTargetScript->IsClear(chest,
                                            MoveTowards(chest, Threat(soldier), kShelterDepth));
}

std::optional<CoverSpot> FindCover(const BaseScript& soldier) {
    std::vector<Vec3> marked;
    for (const Ref<CoverNodeScript>& node : CoverNodeScript::all) {
        // A node that has gone, or that has no walkable ground within 3 m, is passed over.
        const auto feet =
            node ? Navigation::SamplePosition(node->transform().Position(), kSnapDistance)
                 : std::nullopt;
        if (feet && Distance(*feet, soldier.Feet()) < kCoverRadius) marked.push_back(*feet);
    }
    if (const std::optional<CoverSpot> cover = NearestCover(soldier, marked)) return cover;

    // The walkable ground ends at whatever one could hide behind.
    std::vector<Vec3> edges;
    for (int sample = 0; sample < kSamples; ++sample) {
        if (const auto edge = Navigation::FindClosestEdge(PointNear(soldier.Feet(), kCoverRadius)))
            edges.push_back(edge->position);
    }
    return NearestCover(soldier, edges);
}

std::optional<Vec3> FindFiringPosition(const BaseScript& soldier) {
    for (int sample = 0; sample < kSamples; ++sample) {
        const Vec3 feet = PointNear(soldier.Feet(), kSkirmishRadius);
        // The path test stands last because it is the dearest, and most samples may fail before
        // it.
        if (Distance(feet, soldier.Feet()) > kLeastMove && IsAtFightingDistance(soldier, feet) &&
            HasView(soldier, feet) && IsAvailable(soldier, feet))
            return feet;
    }
    return std::nullopt;
}

Vec3 SideStep(const BaseScript& soldier) {
    const Vec3 feet = soldier.Feet();
    const Vec3 step = Across(soldier, feet) * (Random().Chance(0.5f) ? kDodgeStep : -kDodgeStep);
    // A hit means that the walkable ground ends within the step, so the leap goes the other way.
    return Navigation::Raycast(feet, feet + step) ? feet - step : feet + step;
}

} // namespace cubeburst::Vantrel
