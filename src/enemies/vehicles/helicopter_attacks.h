#pragma once

#include <vector>

#include "engine/scene/transform.h"

namespace cubeburst {

class BulletPooling;
class HelicopterSoundManager;
class NavMeshAgent;

/// The gun attack: the helicopter hangs low, faces the player and fires bursts.
class HelicopterAttack : public Component {
    DECLARE_COMPONENT(HelicopterAttack, Component);

public:
    LayerMask layerMask;
    Ref<Transform> turretPointTransform; // the eye of the chase, the search and the attack
    Ref<Transform> turretGunTransform;
    Ref<Transform> bulletInstantiationTransform;
    Ref<Transform> ghostObject; // the aim point
    float minimumTurretRotation = 0;
    float maximumTurretRotation = 0;
    float heightOffset = 0;
    float inaccuracyDegree = 0;
    float rateBetweenBullets = 0; // seconds
    float rateBetweenShots = 0;   // seconds from one burst's start to the next's
    float numberOfBulletsPerShot = 0;
    float secondsToStartSearching = 0;

    void StartAttackingMode();
    /// A countdown to the search that has begun goes on.
    void StopAttackingMode();
    bool PlayerInSight() const { return playerInSight; }
    const Ref<Transform>& GetTurretPointTransform() const { return turretPointTransform; }
    void SetUpHelicopterAttack();

private:
    void OnStart() override;
    void OnFrame() override;
    void Watch(Vec3 player);
    void Shoot();
    Routine StartShooting();
    Routine Shots();
    Routine ChangeToSearchMode();

    Ref<HelicopterSoundManager> helicopterSoundManager;
    Ref<BulletPooling> bulletPooling;
    Ref<Transform> playerTransform;
    float attackDistance = 0; // how far it sees and shoots
    bool checkForPlayerInSight = false;
    bool waitStarted = false; // it has seen the player since it last lost them
    bool playerInSight = false;
};

/// The bomb run, along a course that moves with the player.
class HelicopterSecondaryAttack : public Component {
    DECLARE_COMPONENT(HelicopterSecondaryAttack, Component);

public:
    std::vector<Ref<Transform>> eightMovementPoints;
    Ref<Transform> auxiliarParentTransform; // carries the course during a run
    std::vector<Ref<Transform>> bombInstantiators;
    float rateToDropBombs = 0; // seconds

    void StartAttack();
    void StopAttack();
    void SetPointsAsChildren();
    void RemovePoints();
    void StartedToFly() { SetPointsAsChildren(); }
    void SetUpHelicopterSecondaryAttack();

private:
    void OnStart() override;
    void OnFrame() override;
    Routine StartShooting();

    Ref<Transform> playerTransform;
    Ref<NavMeshAgent> navMeshAgent;
    Ref<BulletPooling> bulletPooling;
    Ref<HelicopterSoundManager> helicopterSoundManager;
    int pointsCounter = 0;
    bool startSecondaryAttack = false;
};

} // namespace cubeburst
