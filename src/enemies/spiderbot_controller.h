#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Animator;
class ExplosiveObject;
class NavMeshAgent;
class Stats;

/// A walking bomb that waits for the player, runs up, jumps and explodes. Its first child is its
/// model.
class SpiderbotController : public Component {
    DECLARE_COMPONENT(SpiderbotController, Component);

public:
    enum class SpiderState { Idle, Chase, Attack, Dead };

    SpiderState spiderState = SpiderState::Idle;

    /// For the death volumes.
    void Die();

private:
    void OnStart() override;
    void OnFrame() override;

    void spiderMotion();
    void stateMachine();
    /// False when the animator is in that state already.
    bool Enter(std::string_view animatorState);
    Routine Explode();
    void HideModel();

    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    Ref<ExplosiveObject> explosiveObject;
    Ref<Stats> stats;
    /// Thinks every `timeBetweenCalls` seconds instead of in every frame.
    bool minimalCalls = true;
    float timeBetweenCalls = 0.5f;
    float time = 0;
    Ref<Transform> target;
    float listenRange = 4;
    float attackRange = 2;
    bool isAttacking = false;   // it is chasing
    float distanceToTarget = 0; // squared
    bool doItOnce = true;
};

} // namespace cubeburst
