#pragma once

#include "engine/prelude.h"

namespace cubeburst {
class NavMeshAgent;
}

namespace cubeburst::Vantrel {

class AnimationScript;
class Behaviour;
class SoundScript;
class TargetScript;

/// A squad soldier's brain. It runs one behaviour at a time: a reflex if there is one, or else its
/// captain's order, or else its way of fighting or of passing the time.
class BaseScript : public Component {
    DECLARE_COMPONENT(BaseScript, Component);

public:
    enum class AIBehaviour {
        GoToMoveTarget,
        Cover,
        Search,
        Dodging,
        Patrolling,
        Wander,
        UseDynamicObject,
        InvestigateSound,
        Custom,
        MoveToTransform,
        RunFromGrenade,
        Skirmish,
        Parkour,
        Stagger,
        ThrowGrenade
    };
    enum class Pace { Walk, Run, Sprint };
    /// What the current behaviour asks of the body and the gun.
    enum class Stance { Ready, Crouched, Suppressing, Striking, Reeling };

    Ref<TargetScript> myTargetScript;
    Ref<AnimationScript> animationScript;
    /// Where MoveToTransform leads.
    Ref<Transform> keyTransform;
    std::vector<Ref<Transform>> patrolNodes;
    float wanderRadius = 7;
    /// It fights from between these distances when it can.
    float minCombatDistance = 7, maxCombatDistance = 20;
    float meleeDamage = 14;

    bool isDead = false;
    /// While this is clear it keeps its head down.
    bool shouldFireFromCover = true;
    Stance stance = Stance::Ready;
    Vec3 home;
    /// The place that it holds or is heading for, which its allies leave to it.
    Vec3 post;

    std::shared_ptr<Behaviour> GetNewBehaviour(AIBehaviour kind) const;
    void SetIdleBehaviour(std::shared_ptr<Behaviour> behaviour);
    void SetCombatBehaviour(std::shared_ptr<Behaviour> behaviour);
    /// Sets it on the nearest enemy too, if it has none yet.
    void SetOrderBehaviour(std::shared_ptr<Behaviour> behaviour);
    AIBehaviour CurrentBehaviour() const;
    bool CanStartCommand() const { return !isDead && !isStaggered() && !isDodging(); }
    bool isStaggered() const { return HasReflex(AIBehaviour::Stagger); }
    bool isDodging() const { return HasReflex(AIBehaviour::Dodging); }

    void SetMyTarget(const Transform& attacked, const Transform& lookedAt);
    /// For the rest of its life.
    void HuntPlayer();
    void CheckToSeeIfWeShouldDodge();
    void StaggerAgent();
    /// A blow, which lands when the soldier is within reach of the point.
    void DealDamage(float reach, Vec3 point);
    void KillAI();

    Vec3 Feet() const { return transform().Position(); }
    void MoveTo(Vec3 point, Pace pace);
    void Halt();
    bool IsMoving() const;

private:
    void OnStart() override;
    void OnFrame() override;

    void Perceive();
    void ConsiderMelee();
    void Listen();
    const std::shared_ptr<Behaviour>& ChooseBehaviour();
    void Begin(const std::shared_ptr<Behaviour>& behaviour);
    bool HasReflex(AIBehaviour kind) const;
    void LeaveBody();

    AIBehaviour idleStyle = AIBehaviour::Wander, combatStyle = AIBehaviour::Cover;
    float walkSpeed = 1.4f, runSpeed = 4.2f, sprintSpeed = 7;
    float hearingRange = 35;
    float dodgeOdds = 0.5f;
    float timeBetweenDodges = 3;
    float timeUntilBodyIsDestroyedAfterDeath = 1.5f;

    Ref<NavMeshAgent> agent;
    Ref<SoundScript> soundScript;
    std::shared_ptr<Behaviour> idleBehaviour, combatBehaviour, orderBehaviour;
    std::shared_ptr<Behaviour> reflex;  // a dodge, a stagger or a blow
    std::shared_ptr<Behaviour> inquiry; // a search, or the way to a noise
    std::shared_ptr<Behaviour> current;
    RoutineHandle running;
    bool hunting = false, wasEngaging = false;
    // Game times
    float nextLookTime = 0, nextDodgeTime = 0, nextMeleeTime = 0;
};

} // namespace cubeburst::Vantrel
