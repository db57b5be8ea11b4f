/*
 * Gives each fighter its sight, its memory of an enemy and a way in for damage. A TargetScript
 * registers with the shared ControllerScript when it starts, and the controller answers searches
 * by team and radius, nearest first. CheckForLOSAwareness engages the nearest enemy it notices and
 * tells allies nearby, who then know the position without having seen it. canSeeTarget tells the
 * two cases apart. Without a controller, these searches leave the remembered enemy as it was.
 */
#include "enemies/squad/target_script.h"

#include "enemies/squad/base_script.h"
#include "engine/physics/physics.h"
#include "player/fps_player.h"
#include "services/remote_config_manager.h"

namespace cubeburst::Vantrel {
namespace {

constexpr float kEarshot = 4; // nobody comes nearer than this unnoticed, even from behind

} // namespace

COMPONENT(TargetScript) {
    FIELDS(myTeamID, enemyTeamsIDs, healthScriptHolder, maxDistToNoticeTarget, currentEnemyTarget,
           canSeeTarget, middleHeight, eyeHeight, fieldOfView, shoutRadius, sightBlockers);
}

void TargetScript::OnStart() {
    if (ControllerScript::instance) ControllerScript::instance->AddTarget(*this);
}

bool TargetScript::IsClear(Vec3 from, Vec3 to) const {
    return !Physics::Linecast(from, to, sightBlockers, Triggers::Ignore);
}

bool TargetScript::IsInViewFrom(Vec3 feet, Vec3 point) const {
    return IsClear(feet + kUp * eyeHeight, point);
}

void TargetScript::CheckForLOSAwareness(bool allAround) {
    canSeeTarget = false;
    if (!ControllerScript::instance) return;
    // An engaged soldier also looks all around instead of just ahead, and a range of 30 becomes
    // 60.
    const bool wasEngaged = static_cast<bool>(currentEnemyTarget);
    // Once roused, it keeps track of an enemy much farther than it would have noticed one.
    const float range = maxDistToNoticeTarget * (wasEngaged ? 2 : 1);
    for (const auto& enemy :
         ControllerScript::instance->GetTargetsWithinRadius(enemyTeamsIDs, range, Middle())) {
        if (!Notices(*enemy, allAround || wasEngaged)) continue;
        Engage(enemy);
        // Set before the allies are told, so that AlertAllies passes over this soldier, who is in
        // its own search radius. If nobody is noticed, the flag stays false but the enemy and its
        // last known position are kept until Disengage.
        canSeeTarget = true;
        return AlertAllies();
    }
}

bool TargetScript::Notices(const TargetScript& enemy, bool allAround) const {
    const Vec3 offset = enemy.Middle() - Middle();
    // fieldOfView is the full angle, so 120 allows 60 to either side. The offset is flattened, so
    // an enemy's height doesn't count against the angle. Even within earshot, a clear line is
    // still needed.
    const bool inField = allAround || Length(offset) < kEarshot ||
                         Angle(transform().Forward(), Flat(offset)) < fieldOfView / 2;
    return inField && IsInViewFrom(transform().Position(), enemy.Middle());
}

void TargetScript::AlertAllies() const {
    for (const auto& ally :
         ControllerScript::instance->GetCurrentAIsWithinRadius({myTeamID}, shoutRadius, Middle())) {
        // An ally with its own view keeps its own target. Engage doesn't alert anyone in turn, so
        // word spreads no farther than one shout.
        if (!ally->canSeeTarget) ally->Engage(currentEnemyTarget);
    }
}

void TargetScript::Engage(const Ref<TargetScript>& enemy) {
    if (!enemy) return;
    // Position and time are stored along with the enemy, since aiming and the choice of cover work
    // from this snapshot and not from where the enemy is now.
    currentEnemyTarget = enemy;
    lastKnownPosition = enemy->Middle();
    lastContactTime = Time::Now();
}

void TargetScript::EngageNearest() {
    if (!ControllerScript::instance) return;
    const auto enemies =
        ControllerScript::instance->GetTargetsWithinRadius(enemyTeamsIDs, kInfinity, Middle());
    // The list is sorted by distance, so the front is the nearest. Neither range nor sight matters
    // here.
    if (!enemies.empty()) Engage(enemies.front());
}

void TargetScript::Disengage() {
    currentEnemyTarget = nullptr;
    canSeeTarget = false;
}

void TargetScript::ApplyDamage(float damage) {
    if (!healthScriptHolder) return;
    damage = RemoteConfigManager::RaisedDamage(damage);
    if (const Ref<FPSPlayer> player = healthScriptHolder->Get<FPSPlayer>())
        player->ApplyDamage(damage);
    healthScriptHolder->Send("Damage", damage);
}

COMPONENT(ControllerScript) {}

void ControllerScript::AddTarget(TargetScript& target) {
    // Drops the targets that have gone. This happens only when another one registers, so searches
    // must still check for null.
    std::erase(targets, Ref<TargetScript>());
    targets.emplace_back(&target);
}

std::vector<Ref<TargetScript>>
ControllerScript::GetTargetsWithinRadius(const std::vector<int>& teams, float radius,
                                         Vec3 point) const {
    const auto distance = [point](const Ref<TargetScript>& target) {
        // Taken from the target's own position at its feet, not from its Middle.
        return Distance(target->transform().Position(), point);
    };
    std::vector<Ref<TargetScript>> found;
    for (const Ref<TargetScript>& target : targets) {
        // The null test must come first, as the rest reads the target. The radius itself is
        // included, and an infinite one lets in every running target of the teams.
        if (target && target->IsRunning() && std::ranges::count(teams, target->myTeamID) > 0 &&
            distance(target) <= radius)
            found.push_back(target);
    }
    // Callers count on this order when they take the first fit. Targets at equal distance stay in
    // the order in which they registered.
    std::ranges::stable_sort(found, {}, distance);
    return found;
}

bool ControllerScript::TargetOnTeamsInRadius(const std::vector<int>& teams, float radius,
                                             Vec3 point) const {
    return !GetTargetsWithinRadius(teams, radius, point).empty();
}

std::vector<Ref<TargetScript>>
ControllerScript::GetCurrentAIsWithinRadius(const std::vector<int>& teams, float radius,
                                            Vec3 point) const {
    std::vector<Ref<TargetScript>> found = GetTargetsWithinRadius(teams, radius, point);
    // A BaseScript is what marks a target as an AI here. Erasing keeps the rest sorted by
    // distance.
    std::erase_if(found,
                  [](const Ref<TargetScript>& target) { return !target->Get<BaseScript>(); });
    return found;
}

} // namespace cubeburst::Vantrel
