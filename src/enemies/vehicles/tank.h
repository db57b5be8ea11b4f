#pragma once

#include <vector>

#include "engine/audio/sound.h"
#include "engine/content/asset.h"
#include "engine/scene/transform.h"

// A tank is these components and those of tank_turret.h, all on one object.
namespace cubeburst {

class AttackController;
class AudioSource;
class CubePickupManager;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
class TankDamaged;
class TankIdle;
class TankMovement;

/// Chooses the tank's state from the player's distance and its own health.
class TankStateController : public Component {
    DECLARE_COMPONENT(TankStateController, Component);

public:
    enum class AIStates { _Initialized, _Idle, _Attacking, _Firing, _Searching, _Damaged, _Death };

    AIStates myAIState = AIStates::_Initialized;
    /// When the scene leaves it unset, the level's player.
    Ref<Object> player;
    bool isSearching = false;

    void CheckHealth(float current) { health = current; }

private:
    void OnStart() override;
    void OnFrame() override;
    void ChooseByDistance(float distance);

    Ref<AttackController> _attackController;
    Ref<TankDamaged> _tankDamaged;
    Ref<NavMeshAgent> _agent;
    float fireRange = 0;
    float attackRange = 0;
    float health = 0; // as at the start, until it is all gone
};

/// Acts out the tank's state.
class TankAIController : public Component {
    DECLARE_COMPONENT(TankAIController, Component);

public:
    /// The entries of `audioFX`.
    enum class Noise { IdleEngine, Shot, Turret, MovingEngine };

    std::vector<Asset<Sound>> audioFX;
    Ref<CubePickupManager> CubeManager;
    Ref<Object> deathEffect;

    Asset<Sound> SoundOf(Noise noise) const;
    void RunEngine(Noise noise);

private:
    void OnStart() override;
    void OnFrame() override;
    void Burst();

    Ref<TankStateController> _tankStateController;
    Ref<TankIdle> _tankIdle;
    Ref<AttackController> _attackController;
    Ref<TankMovement> _tankMovement;
    Ref<Object> player;
    Ref<AudioSource> idleSound;
    Ref<MeshRenderer> meshRenderer;
    bool hasBurst = false;
};

/// The patrol, and the search for a lost player.
class TankIdle : public Component {
    DECLARE_COMPONENT(TankIdle, Component);

public:
    std::vector<Ref<Transform>> wayPoints;

    void IsAIIdle();
    void IsAISearching();
    /// Swings the turret back to the front.
    void IsNotAiming();

private:
    void OnStart() override;
    void Patrol();
    void EndSearch();
    Routine ReturnToIdle();

    Ref<NavMeshAgent> _agent;
    Ref<AttackController> _attackController;
    Ref<TankStateController> _tankStateController;
    Ref<Transform> _tankHead;
    int lastIndex = 0;
    bool waitingToFoundTarget = false;
};

/// Drives the tank, which first turns on the spot until it roughly faces its goal.
class TankMovement : public Component {
    DECLARE_COMPONENT(TankMovement, Component);

public:
    float tankMovementSpeed = 10;
    float tankRotationSpeed = 50; // degrees a second, while driving
    float tankRotationSpeed2 = 1; // radians a second, on the spot

    void DriveTowards(Object& goal);
    void GoToLastKnownPosition();
    void setChasing(bool chasing) { isChasing = chasing; }

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<NavMeshAgent> navMAgent;
    Ref<TankAIController> _tankAIController;
    Ref<Object> destiny;
    bool isRotating = false;
    bool isChasing = false;
};

/// The tank's hit points.
class TankDamaged : public Component {
    DECLARE_COMPONENT(TankDamaged, Component);

public:
    float health = 0;
    int damageDealt = 0; // every hit is multiplied by it

    void ApplyDamage(int damage);
    /// Blackens the wreck and removes it shortly after.
    void TankDisabled();
    float GetHealth() const { return health; }

private:
    void OnStart() override;

    RoutineHandle flashCorountine;
    Ref<MeshRenderer> tankRenderer, cannonRenderer, barrelRenderer;
    Color OriginalColour;
    bool disabled = false;
};

/// Follows the player's velocity.
class GetVelocity : public Component {
    DECLARE_COMPONENT(GetVelocity, Component);

public:
    Ref<Rigidbody> player;
    Vec3 velocity;
    float linearVelocity = 0;

private:
    void OnFrame() override;
};

/// Wires the tank that is its object's second child to the player and the cube pool.
class GetTankReferences : public Component {
    DECLARE_COMPONENT(GetTankReferences, Component);

public:
    void SetTankReferences();

private:
    Ref<GetVelocity> _gv;
    Ref<TankStateController> _tsc;
    Ref<TankAIController> _taic;
};

/// Lists the vehicles placed under its object.
class FindAllVehicles : public Component {
    DECLARE_COMPONENT(FindAllVehicles, Component);

public:
    inline static Ref<FindAllVehicles> instance;

    std::vector<Ref<Object>> vehicles;

private:
    void OnCreate() override;
};

} // namespace cubeburst
