#pragma once

#include "engine/prelude.h"

namespace cubeburst {
class BlockyGranadeController;
class NavMeshAgent;
} // namespace cubeburst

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
    /// Whether it runs clear of a lit grenade that it sees near it.
    bool runsFromGrenades = false;
    /// Lobbed at an enemy who has been out of sight for a while, within `grenadeRange`.
    Ref<BlockyGranadeController> grenadePrefab;
    int grenades = 0;
    float grenadeRange = 22;
    /// Whether it vaults a low wall that its way would otherwise go a long way round.
    bool vaultsLowWalls = false;
    /// Whether it opens an unlocked door that stands in its way.
    bool usesDynamicObjects = false;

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
    bool CanStartCommand() const {
        return !isDead && !isStaggered() && !isDodging() && !inParkour() && !usingDynamicObject();
    }
    bool isStaggered() const { return HasReflex(AIBehaviour::Stagger); }
    bool isDodging() const { return HasReflex(AIBehaviour::Dodging); }
    bool inParkour() const { return HasReflex(AIBehaviour::Parkour); }
    bool usingDynamicObject() const { return HasReflex(AIBehaviour::UseDynamicObject); }

    void SetMyTarget(const Transform& attacked, const Transform& lookedAt);
    /// For the rest of its life.
    void HuntPlayer();
    void CheckToSeeIfWeShouldDodge();
    void StaggerAgent();
    /// A blow, which lands when the soldier is within reach of the point.
    void DealDamage(float reach, Vec3 point);
    /// Lobs a lit grenade so that it comes down at the point.
    void ThrowGrenadeAt(Vec3 point);
    /// Off its legs and onto an arc over a wall as high as `top`: `progress` from 0 to 1, and
    /// back onto the ground at `landing` after 1.
    void Vault(Vec3 takeOff, Vec3 landing, float top, float progress);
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
    void WatchForGrenades();
    bool FliesAway(const BlockyGranadeController& grenade) const;
    void ConsiderVault();
    void ConsiderDoor();
    void ConsiderGrenade();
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
    std::shared_ptr<Behaviour> reflex;  // a dodge, a stagger, a blow, a throw or a run
    std::shared_ptr<Behaviour> inquiry; // a search, or the way to a noise
    std::shared_ptr<Behaviour> current;
    RoutineHandle running;
    bool hunting = false, wasEngaging = false;
    // Game times
    float nextLookTime = 0, nextDodgeTime = 0, nextMeleeTime = 0, nextGrenadeTime = 0;
};

} // namespace cubeburst::Vantrel
