#pragma once

#include <vector>

#include "enemies/vehicles/vehicle_tools.h"

// A drone is these components, a FlyingMovementController and a BulletPooling, all on one object.
namespace cubeburst {

class BulletPooling;
class Drawable;
class FlyingMovementController;
class FlyingObjectAttack;

/// Chooses between flight, chase, attack and search, and paces the bursts.
class FlyingObjectStatesController : public Component {
    DECLARE_COMPONENT(FlyingObjectStatesController, Component);

public:
    enum class ControllerStates { FLIGHT, CHASE, ATTACK, SEARCH, EXPLODE };

    Ref<CubePickupManager> cubeManager;
    int numberOfCubes = 0; // bursts of them
    Ref<Object> deathEffect;
    float secondsToWaitForChase = 0; // after an attack
    float secondsToWaitForSearching = 0;
    float secondsToStopSearching = 0;
    float secondsToChangeAttack = 0;
    ControllerStates controllerStates = ControllerStates::FLIGHT;
    bool canShoot = true;

    void DestroyVehicle();
    void SetStartState(bool value) { startStates = value; }
    void ReturnWaypointsToParent();
    /// Starts switching between the two attacks.
    void AttackController() { Start("WaitToChangeAttack", WaitToChangeAttack()); }

private:
    void OnStart() override;
    void OnFrame() override;
    void AIStates();
    void Listen(Vec3 playerPosition);
    void Controller();
    void Enter();
    void EnterAttack();
    void KeepAttacking();
    Routine WaitToSearch();
    Routine StopSearching();
    Routine WaitToChase();
    Routine WaitToChangeAttack();
    Routine StartShooting();

    Ref<Transform> player;
    Ref<FlyingObjectAttack> flyingObjectAttack;
    Ref<FlyingMovementController> flyingMovementController;
    float listenerRange = 0;
    float attackRange = 0;
    float rangeToSearch = 0;
    int attackType = 0;       // 0 faces the player, 1 flies the figure of eight
    bool startStates = false; // from the end of the take-off until it dies
    bool fromAttackToChase = false;
    bool waitToChaseAgain = false;
    bool waitToSearch = true;
    bool isSearching = false;
    bool attackChanged = false;

    // A state is entered only while its permit is set.
    bool startFlightState = true;
    bool startChaseState = false;
    bool startAttackState = false;
    bool startSearchState = false;
};

/// The drone's gun, which is also its eye.
class FlyingObjectAttack : public Component {
    DECLARE_COMPONENT(FlyingObjectAttack, Component);

public:
    float listenerRange = 0;
    float attackRange = 0;
    float rangeToSearch = 0; // it starts no attack on a player who is this nearly beneath it
    LayerMask layerMask;
    Ref<Transform> turrenGunTransform;
    Ref<Transform> bulletInstantiationTransform;
    Ref<Transform> ghostObject; // the aim point
    float heightOffset = 0;
    float minmumTurretRotation = 0;
    float maximumTurretRotation = 0;
    float inaccuracyDegree = 0;
    float turretAngles = 0; // the gun's pitch on the figure of eight

    // For each attack: the shots of a burst, the seconds after it, and the seconds between its
    // shots
    float numberOfBulletsPerFire = 0, fireRate = 0, bulletRate = 0;
    float numberOfBulletsPerFireForEight = 0, fireRateForEight = 0, bulletRateForEight = 0;

    bool IsInSight(Vec3 playerPosition);
    /// True when the gun has a clear line.
    bool AimToPlayer(Vec3 playerPosition);
    void Shoot(Vec3 playerPosition);
    /// Fires wherever the muzzle points.
    void Shoot2();

    float GetListenerRange() const { return listenerRange; }
    float GetAttackRange() const { return attackRange; }
    float GetRangeToSearch() const { return rangeToSearch; }
    float GetNumberOfBulletsPerFire() const { return numberOfBulletsPerFire; }
    float GetFireRate() const { return fireRate; }
    float GetBulletRate() const { return bulletRate; }
    float GetNumberOfBulletsPerFireEight() const { return numberOfBulletsPerFireForEight; }
    float GetFireRateForEight() const { return fireRateForEight; }
    float GetBulletRateForEight() const { return bulletRateForEight; }

private:
    void OnStart() override;

    Ref<BulletPooling> bulletPooling;
};

/// The drone's hit points.
class FlyingObjectDamaged : public Component {
    DECLARE_COMPONENT(FlyingObjectDamaged, Component);

public:
    float health = 0;
    int damageValue = 0; // every hit is multiplied by it
    std::vector<Ref<Drawable>> vehicleRenderers;
    std::vector<Ref<Drawable>> vehicleSkinRenderers;

    void ApplyDamage(int amount);
    /// What its cubes are coloured from.
    Asset<Material> GetVehicleMaterial() const;

private:
    void OnStart() override;
    Ref<Drawable> FirstRenderer() const;
    Routine Flash();

    RoutineHandle flashCorountine;
    Color originalColour;
};

class FlyingObjectAnimations : public BodyTilt {
    DECLARE_COMPONENT(FlyingObjectAnimations, BodyTilt);

public:
    // Requests, each cleared when it is met
    bool startFrontTilt = false;
    bool startBackTilt = false;
    bool startLeftTilt = false;
    bool startRightTilt = false;
    bool returnToOriginalRotation = false;

private:
    void OnFrame() override;
};

} // namespace cubeburst
