/*
 * Drives a ground enemy through idling, roaming, following, attacking and dying. In each frame the
 * handlers of the current state run in a fixed order: enter once, then update, then transition,
 * and exit if the state has changed. Updates leave their findings in flags on the enemy, such as
 * isRoaming, onAttackRange and onFollowRange, and transitions turn these into the next state.
 * TrackTarget refreshes the distance and direction that following and attacking work with. The
 * attack timer is shared by those two states, so a countdown carries over from one to the other.
 */
#include "enemies/ground/enemy_state_machine.h"

#include "enemies/ground/enemy.h"
#include "enemies/stats.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "player/props/explosive_object.h"

namespace cubeburst {

namespace {

using State = Enemy::State;

// In seconds
constexpr float kMovementFade = 0.2f;
constexpr float kRoamCheckInterval = 1;
// A follow that has not come into range by then falls back to Idle, which starts looking again.
constexpr float kLongestFollow = 10;
constexpr float kFirstAttackDelay = 0.25f;
constexpr float kHoldGround = 3;
constexpr float kRestAfterTurning = 1.5f;

// Compared with a squared distance, so it stands for about 0.71 in length.
constexpr float kSquaredArrival = 0.5f;
constexpr float kDeadAhead = 0.5f; // degrees

} // namespace

COMPONENT(BaseEnemyStateMachine) {
    FIELDS(enemy, minRotation, minRotationTolerance, onSight, validDestination, roamTarget);
}

void BaseEnemyStateMachine::Init_Enter() {
    // Init has no transition handler, so its enter handler moves on itself. Run notices the change
    // and has Idle entered in the next frame.
    enemy->state = State::Idle;
}

void BaseEnemyStateMachine::Idle_Enter() {
    // The earlier lookout may still be waiting between two looks. Without the stop, two of them
    // could run side by side.
    lookout.Stop();
    lookout = Start(enemy->SetFollowByDistance());
    enemy->PlayAnimationByType(Enemy::AnimationName::Idle, kMovementFade);
    if (enemy->behaviour.type == Enemy::BehaviourType::Roam)
        timer.Set(enemy->properties.moveRange.Get());
}

void BaseEnemyStateMachine::Idle_Update() {
    if (!timer.Over() || enemy->behaviour.type != Enemy::BehaviourType::Roam) return;
    const std::optional<Vec3> point = enemy->RandomPoint();
    enemy->isRoaming = validDestination = point.has_value();
    if (point) {
        roamTarget = *point;
    } else {
        timer.Set();
    }
}

void BaseEnemyStateMachine::Idle_Transition() {
    // The order is the priority: following beats roaming, and death beats both.
    if (enemy->isRoaming) enemy->state = State::Roam;
    if (enemy->isFollowing) enemy->state = State::Follow;
    DieWithoutHealth();
}

void BaseEnemyStateMachine::Roam_Enter() {
    RoamValidateDestination();
    SetPace(enemy->speed.walk);
}

void BaseEnemyStateMachine::RoamValidateDestination() {
    const Ref<Collider> body = enemy->Get<Collider>();
    // Raised by half the body's height, so that the line of sight ends at the middle of a body
    // standing there and not on the ground.
    const Vec3 checkPoint = roamTarget + kUp * (body ? body->GetBounds().Extents().y : 0);
    // Anything solid on the way rules the point out, and the transition then returns to Idle. The
    // check is repeated every second while roaming.
    validDestination = !Enemy::FirstInSight(enemy->eyePointPosition(), checkPoint);
    timer.Set(kRoamCheckInterval);
}

void BaseEnemyStateMachine::Roam_Update() {
    ShowMovement(Enemy::AnimationName::Walk, 0);
    if (timer.Over()) RoamValidateDestination();
    targetDelta = Flat(roamTarget - enemy->position());
    angle = enemy->Rotate(targetDelta);
    // It turns first and walks afterwards: until the angle is below minRotation, no destination is
    // given.
    if (angle >= minRotation || !validDestination) return;
    HeadFor(roamTarget);
    enemy->isRoaming = SquaredDistance(enemy->position(), roamTarget) > kSquaredArrival;
}

void BaseEnemyStateMachine::Roam_Transition() {
    if (!validDestination || enemy->isFollowing) {
        // Left set, it would send Idle straight back to Roam.
        enemy->isRoaming = false;
        enemy->state = enemy->isFollowing ? State::Follow : State::Idle;
    }
    DieWithoutHealth();
}

void BaseEnemyStateMachine::Follow_Enter() {
    // Each follow begins with a turn towards the player before the run.
    onSight = false;
    SetPace(enemy->speed.run);
    timer.Set(kLongestFollow);
    // A countdown that is already set is kept, so changing between Follow and Attack does not
    // restart it.
    if (!attackTimer.set) RearmAttack();
}

void BaseEnemyStateMachine::Follow_Update() {
    if (!enemy->target) return;
    TrackTarget();
    const bool inRange = targetMagnitud < enemy->distance.pow2Attack();
    if (onSight) {
        HeadFor(enemy->targetPosition);
        // Updated only once it has turned, so a follower still turning does not change to Attack.
        enemy->onAttackRange = inRange;
    } else {
        angle = enemy->Rotate(targetDelta);
        onSight = angle < minRotation;
    }
    // Range is enough here, so a strike may begin before the turn is complete.
    if (attackTimer.Over() && inRange) Strike();
}

void BaseEnemyStateMachine::Follow_Transition() {
    if (!enemy->target || timer.Over() || enemy->onAttackRange) {
        // Cleared so that Idle does not return to Follow at once and its lookout has reason to
        // look.
        enemy->isFollowing = false;
        enemy->state = enemy->onAttackRange ? State::Attack : State::Idle;
    }
    DieWithoutHealth();
}

void BaseEnemyStateMachine::Attack_Enter() {
    enemy->onFollowRange = false; // left over, it would break off an attack begun on the run
    timer.Set(enemy->properties.lookRange.Get());
    if (!attackTimer.set) attackTimer.Set(kFirstAttackDelay);
}

void BaseEnemyStateMachine::Attack_Update() {
    if (!enemy->target) return;
    TrackTarget();
    // Measured once, before any turning, so that moving, turning and striking below judge by the
    // same angle.
    angle = Angle(enemy->transform().Forward(), targetDelta);
    const bool facing = angle <= minRotation;
    if (facing) AttackMovement();
    AttackRotation();
    // Not judged during an attack, so a retreating player does not cut it short. The factor
    // applies to the square: with an attack distance of 10 the enemy closes in below 10 but gives
    // chase again only beyond about 14.1, which keeps it from flickering between the two states.
    if (!enemy->isAttacking)
        enemy->onFollowRange = targetMagnitud > 2 * enemy->distance.pow2Attack();
    if (!attackTimer.Over()) return;
    if (facing) {
        Strike();
    } else {
        // Due but facing away: the chance is lost and a new countdown begins.
        RearmAttack();
    }
}

void BaseEnemyStateMachine::AttackMovement() {
    if (targetMagnitud <= enemy->distance.pow2Stop()) {
        Halt();
        // Renewed in every frame spent this close, so the 3 seconds count from the moment the
        // player backs away.
        attakMoveTimer.Set(kHoldGround);
    } else if (attakMoveTimer.Over()) {
        HeadFor(enemy->targetPosition);
    }
}

void BaseEnemyStateMachine::AttackRotation() {
    // Turning comes in spells. Once within half a degree, it rests for 1.5 seconds, and a player
    // who moves sideways gains that time.
    if (!timer.Over()) return;
    enemy->Rotate(targetDelta);
    if (angle < kDeadAhead) timer.Set(kRestAfterTurning);
}

void BaseEnemyStateMachine::Attack_Transition() {
    if (!enemy->target || enemy->onFollowRange) {
        // Follow does not refresh this flag until it has turned to the player. A stale true would
        // bring Attack back at once.
        enemy->onAttackRange = false;
        enemy->state = enemy->onFollowRange ? State::Follow : State::Idle;
    }
    DieWithoutHealth();
}

void BaseEnemyStateMachine::Attack_Exit() {
    enemy->isAttacking = false;
}

void BaseEnemyStateMachine::Dead_Enter() {
    // An explosive that has been set off removes the body itself, after its blast.
    const Ref<ExplosiveObject>& explosive = enemy->dependencies.explosive;
    // An explosive that belongs to another object does not count, and the body is then destroyed
    // here.
    if (explosive && explosive->detonated && &explosive->object() == &enemy->object()) return;
    enemy->object().Destroy();
}

void BaseEnemyStateMachine::TrackTarget() {
    enemy->targetPosition = enemy->target->Position();
    // Height is left out, so a player on a ledge above counts as near.
    targetDelta = Flat(enemy->targetPosition - enemy->position());
    targetMagnitud = SquaredLength(targetDelta);
    ShowMovement(Enemy::AnimationName::Run, kMovementFade);
}

void BaseEnemyStateMachine::ShowMovement(std::string_view clip, float fade) {
    if (enemy->velocity() == Vec3()) {
        enemy->PlayAnimationByType(Enemy::AnimationName::Idle, kMovementFade);
    } else {
        enemy->PlayAnimationByType(clip, fade);
    }
}

void BaseEnemyStateMachine::Strike() {
    // A human attacks through the routine. Others can only explode, and without an explosive
    // nothing happens.
    if (enemy->properties.type == Enemy::Type::Human) {
        // The next countdown starts when the attack ends, not when it begins. The callback may
        // outlive this component, hence the checked reference.
        enemy->Attack([self = Ref(this)] {
            if (self) self->RearmAttack();
        });
    } else if (enemy->dependencies.explosive) {
        enemy->dependencies.explosive->Explode();
    }
}

void BaseEnemyStateMachine::RearmAttack() {
    attackTimer.Set(enemy->properties.attackRange.Get());
}

void BaseEnemyStateMachine::DieWithoutHealth() {
    const Ref<Stats>& stats = enemy->dependencies.stats;
    // Called last in each transition, so that death overrides whatever state was chosen before.
    if (stats && !stats->Alive()) enemy->state = State::Dead;
}

void BaseEnemyStateMachine::SetPace(float speed) {
    if (const Ref<NavMeshAgent>& agent = enemy->dependencies.navigation) agent->speed = speed;
}

void BaseEnemyStateMachine::HeadFor(Vec3 destination) {
    if (const Ref<NavMeshAgent>& agent = enemy->dependencies.navigation)
        agent->SetDestination(destination);
}

void BaseEnemyStateMachine::Halt() {
    // Warped to the place where it already stands, so halting does not shift it.
    if (const Ref<NavMeshAgent>& agent = enemy->dependencies.navigation)
        agent->Warp(enemy->position());
}

/// A state need not have them all.
struct EnemyStateMachine::Handlers {
    using Handler = void (BaseEnemyStateMachine::*)();

    Handler enter = nullptr;
    Handler update = nullptr;
    Handler transition = nullptr;
    Handler exit = nullptr;
};

COMPONENT(EnemyStateMachine) {}

void EnemyStateMachine::OnFrame() {
    // In a paused frame nothing runs, and a pending enter stays pending.
    if (enemy && Time::Delta() > 0) Run();
}

void EnemyStateMachine::Run() {
    const auto call = [this](Handlers::Handler handler) {
        if (handler) (this->*handler)();
    };
    // State and handlers are fixed before anything runs, so the exit called below belongs to the
    // state being left, even though enemy->state has changed by then.
    const State state = enemy->state;
    const Handlers handlers = CurrentHandlers();
    if (std::exchange(enter, false)) call(handlers.enter);
    call(handlers.update);
    call(handlers.transition);
    if (enemy->state == state) return;
    call(handlers.exit);
    // The new state is entered in the next run. Code elsewhere that sets the state must set this
    // too, as Enemy::OnStart does, or the enter handler is skipped.
    enter = true;
}

EnemyStateMachine::Handlers EnemyStateMachine::CurrentHandlers() const {
    switch (enemy->state) {
    case State::Init: return {&Self::Init_Enter};
    case State::Idle: return {&Self::Idle_Enter, &Self::Idle_Update, &Self::Idle_Transition};
    case State::Roam:
        return {&Self::Roam_Enter, &Self::Roam_Update, &Self::Roam_Transition, &Self::Roam_Exit};
    case State::Follow:
        return {&Self::Follow_Enter, &Self::Follow_Update, &Self::Follow_Transition,
                &Self::Follow_Exit};
    case State::Attack:
        return {&Self::Attack_Enter, &Self::Attack_Update, &Self::Attack_Transition,
                &Self::Attack_Exit};
    // With no transition, this state is final.
    case State::Dead: return {&Self::Dead_Enter};
    case State::Patrol: break;
    }
    return {};
}

} // namespace cubeburst
