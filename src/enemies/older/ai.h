#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Animation;
class AutoWayPoint;
class CharacterController;
class FPSRigidBodyWalker;
struct CastHit;

/// The brain of an NPC that needs no navigation mesh. It walks its waypoints or stands watch, and
/// makes straight for a player whom it sees.
class AI : public Component {
    DECLARE_COMPONENT(AI, Component);

public:
    /// The sight range before the player's posture counts. It only grows.
    float attackRange = 30;
    float eyeHeight = 2;
    Vec3 lastVisiblePlayerPosition;
    // For the rest of its life
    bool heardPlayer = false, sawPlayer = false;
    Ref<AutoWayPoint> curWayPoint;

    bool CanSeeTarget();
    void WidenSight(float factor);
    /// For a mine that has fallen out of the level. The others die through their CharacterDamage.
    void Die();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    void Vanish();
    void InitializeAnimations();
    void FindPlayer();

    Routine Patrol();
    Routine StandWatch();
    Routine AttackPlayer();
    Routine Shoot();
    void SearchPlayer(Vec3 position);
    /// Looks only every so often, and only from the ground.
    bool SpotsTarget();
    Ref<AutoWayPoint> PickNextWaypoint(const Ref<AutoWayPoint>& current);
    float PostureFactor() const;
    Vec3 LeanPosition() const;

    /// True once it is there.
    bool MoveTowards(Vec3 position);
    void RotateTowards(Vec3 position);
    void Turn(Vec3 direction, float rate);
    void SetSpeed(float speed);
    void CrossFade(std::string_view clip);
    void Push(const CastHit& hit, Vec3 moveDirection);

    Ref<Object> playerObj;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<CharacterController> controller;
    Ref<Animation> animation;
    float randomSpawnChance = 1;

    float runSpeed = 6, walkSpeed = 1;
    float walkAnimSpeed = 1, runAnimSpeed = 1, shootAnimSpeed = 1;
    float speedAmt = 1;
    float pushPower = 5; // the speed that it gives to loose bodies
    float rotationSpeed = 5;
    float Gravity = 8; // metres a second

    bool targetPlayer = true;
    float listenRange = 30;
    float sneakRangeMod = 0.4f;
    float attackRangeAmt = 30; // the sight range of the last look
    Ref<Transform> target;
    float lastSearchTime = 0;
    float targetDistance = 0;
    bool pursueTarget = false; // it saw the player lean out, or nothing
    float timeout = 3;         // seconds left to search

    float shootRange = 15;
    float shootAngle = 3; // degrees
    float dontComeCloserRange = 5;
    float delayShootTime = 0.35f; // seconds of aiming
    float shotDuration = 0;       // the least pause after a shot
    /// It explodes instead of shooting.
    bool Mine = false;
    bool Exploded = false;

    bool doPatrol = true, patrolOnce = false, walkOnPatrol = true;
    Ref<AutoWayPoint> firstWayPoint;
    float pickNextWaypointDistance = 2;
    bool countBackwards = false;
};

} // namespace cubeburst
