/*
 * Runs a walking bomb as a small state machine. Each think measures the distance to the target,
 * picks a state from it and, on entering that state, sets the animator's trigger and decides
 * whether to chase. Coming within attackRange starts Explode once. When its Stats is no longer
 * alive, the model is hidden and the agent's path is dropped.
 */
#include "enemies/spiderbot_controller.h"

#include "enemies/stats.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "frame/locator.h"
#include "levels/results/point_system_manager.h"
#include "player/props/explosive_object.h"

namespace cubeburst {
namespace {

constexpr float kFuse = 0.5f;      // seconds from the jump to the explosion
constexpr float kLingering = 0.5f; // and from there until the model goes

} // namespace

COMPONENT(SpiderbotController) {
    FIELDS(agent, animator, explosiveObject, stats, minimalCalls, timeBetweenCalls, time, target,
           spiderState, listenRange, attackRange, isAttacking, distanceToTarget, doItOnce);
    OPERATIONS(Explode, Die);
}

void SpiderbotController::OnStart() {
    agent = Get<NavMeshAgent>();
    animator = Get<Animator>();
    explosiveObject = Get<ExplosiveObject>();
    stats = Get<Stats>();
    if (target) return;
    if (const Ref<Object> player = FindWithTag(Tag::Player)) target = &player->transform();
}

void SpiderbotController::OnFrame() {
    if (minimalCalls) {
        time += Time::Delta();
        if (time < timeBetweenCalls) return;
        time = 0;
    }
    spiderMotion();
}

void SpiderbotController::spiderMotion() {
    // Checked on each think, so Die needs only to take the remaining health for the model to go
    // and the chase to end.
    if (stats && !stats->Alive()) {
        HideModel();
        if (agent) agent->ResetPath();
    } else if (target) {
        stateMachine();
        if (isAttacking && agent) agent->SetDestination(target->Position());
    }
}

void SpiderbotController::stateMachine() {
    distanceToTarget = SquaredDistance(transform().Position(), target->Position());
    // Both ranges are squared to match: with listenRange 4 and attackRange 2, a target 3 m away
    // gives 9, between 4 and 16, so it chases.
    if (distanceToTarget > Square(listenRange)) {
        spiderState = SpiderState::Idle;
    } else if (distanceToTarget <= Square(attackRange)) {
        spiderState = SpiderState::Attack;
    } else if (distanceToTarget < Square(listenRange)) {
        spiderState = SpiderState::Chase;
    }

    if (spiderState == SpiderState::Idle && Enter("Idle")) isAttacking = false;
    if (spiderState == SpiderState::Chase && Enter("Walk")) isAttacking = true;
    if (spiderState == SpiderState::Attack && Enter("Jump")) {
        isAttacking = false;
        // Enter can answer true more than once, for instance without an animator, so doItOnce
        // keeps a second fuse from being lit.
        if (std::exchange(doItOnce, false)) Start("Explode", Explode());
    }
}

bool SpiderbotController::Enter(std::string_view animatorState) {
    if (!animator) return true;
    if (animator->IsInState(animatorState)) return false;
    animator->SetTrigger(animatorState);
    return true;
}

Routine SpiderbotController::Explode() {
    const Ref<PointSystemManager> score = Locator::Get<PointSystemManager>();
    co_await Seconds(kFuse);
    // Read after the wait, so a level that ends during the fuse stops the blast.
    if (!explosiveObject || (score && score->levelEndTriggered)) co_return;
    explosiveObject->Explode();
    co_await Seconds(kLingering);
    HideModel();
}

void SpiderbotController::Die() {
    if (stats) stats->Damage(stats->Health());
}

void SpiderbotController::HideModel() {
    Switch(object().Child(0), false);
}

} // namespace cubeburst
