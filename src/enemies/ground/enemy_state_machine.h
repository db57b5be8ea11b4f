#pragma once

#include "enemies/timer.h"
#include "engine/prelude.h"

namespace cubeburst {

class Enemy;

/// What a ground enemy does in each state, and what leads from one state to the next. Where a
/// transition sets the state several times, the last one wins.
class BaseEnemyStateMachine : public Component {
    DECLARE_COMPONENT(BaseEnemyStateMachine, Component);

public:
    /// The state's enter handler is still to run.
    bool enter = false;

protected:
    BaseEnemyStateMachine() = default;

    void Init_Enter();

    void Idle_Enter();
    void Idle_Update();
    void Idle_Transition();

    void Roam_Enter();
    void Roam_Update();
    void Roam_Transition();
    void Roam_Exit() { Halt(); }

    void Follow_Enter();
    void Follow_Update();
    void Follow_Transition();
    void Follow_Exit() { Halt(); }

    void Attack_Enter();
    void Attack_Update();
    void Attack_Transition();
    void Attack_Exit();

    void Dead_Enter();

    Ref<Enemy> enemy;

private:
    void RoamValidateDestination();
    void AttackMovement();
    void AttackRotation();
    void TrackTarget();
    void ShowMovement(std::string_view clip, float fade);
    void Strike();
    void RearmAttack();
    void DieWithoutHealth();
    void SetPace(float speed);
    void HeadFor(Vec3 destination);
    void Halt();

    /// The degrees within which it counts as facing its goal.
    float minRotation = 10;
    float minRotationTolerance = 5; // only carried

    bool onSight = false; // a follower has turned to the player, and may run
    bool validDestination = false;
    Vec3 roamTarget;
    // Towards the goal, on the level
    Vec3 targetDelta;
    float targetMagnitud = 0; // squared
    float angle = 0;

    Timer timer; // each state's own wait
    Timer attackTimer;
    Timer attakMoveTimer;
    RoutineHandle lookout;
};

/// Runs the handlers of the enemy's state in every frame in which time passes.
class EnemyStateMachine : public BaseEnemyStateMachine {
    DECLARE_COMPONENT(EnemyStateMachine, BaseEnemyStateMachine);

private:
    struct Handlers;

    void OnFrame() override;
    void Run();
    Handlers CurrentHandlers() const;
};

} // namespace cubeburst
