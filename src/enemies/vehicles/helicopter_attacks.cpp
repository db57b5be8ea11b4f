/*
 * Carries out the two attacks that the state controller alternates: gun bursts from a hover, and
 * bomb drops along a course that follows the player. Each has a start and a stop that the
 * controller calls, a frame step that runs only while its flag is set, and a named routine that
 * times the firing. The gun also watches the player, and after losing sight for long enough it
 * asks the controller for a search. The bomb run steers the shared agent itself, and its stop
 * halts that agent, so the stop has to come before whatever moves next.
 */
#include "enemies/vehicles/helicopter_attacks.h"

#include "enemies/vehicles/helicopter.h"
#include "enemies/vehicles/helicopter_body.h"
#include "enemies/vehicles/projectile_pools.h"
#include "enemies/vehicles/vehicle_tools.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/prelude.h"

namespace cubeburst {
namespace {

constexpr float kFacingSharpness = 10;
constexpr float kCoursePointReach = 5;
constexpr int kBombsInADrop = 2;

} // namespace

COMPONENT(HelicopterAttack) {
    FIELDS(layerMask, turretPointTransform, turretGunTransform, minimumTurretRotation,
           maximumTurretRotation, heightOffset);
    FIELDS(bulletInstantiationTransform, ghostObject, inaccuracyDegree, rateBetweenBullets,
           rateBetweenShots, numberOfBulletsPerShot);
    FIELDS(secondsToStartSearching, attackDistance, checkForPlayerInSight, waitStarted,
           playerInSight);
    OPERATIONS(StartAttackingMode, StopAttackingMode, SetUpHelicopterAttack);
}

void HelicopterAttack::SetUpHelicopterAttack() {
    minimumTurretRotation = 5;
    maximumTurretRotation = 30;
    heightOffset = 0;
    ghostObject = FindTransform("GhostObject");
    inaccuracyDegree = 0;
    // With these values a burst of 10 bullets lasts 2 seconds, and 3 seconds of quiet follow
    // before the next.
    rateBetweenBullets = 0.2f;
    rateBetweenShots = 5;
    numberOfBulletsPerShot = 10;
    secondsToStartSearching = 5;
}

void HelicopterAttack::OnStart() {
    helicopterSoundManager = Get<HelicopterSoundManager>();
    bulletPooling = Get<BulletPooling>();
    playerTransform = Get<HelicopterChase>()->GetPlayerTransform();
    // This is the chase distance, not the attack distance: an attack begins within 40 metres by
    // the usual values, but the gun sees and shoots up to 60.
    attackDistance = Get<HelicopterStatesController>()->GetChasingDistance();
}

void HelicopterAttack::StartAttackingMode() {
    checkForPlayerInSight = true;
    Get<HelicopterMovement>()->GoDownToAttack();
    Get<HelicopterAnimations>()->StartFrontTilt();
    Start("StartShooting", StartShooting());
}

void HelicopterAttack::StopAttackingMode() {
    checkForPlayerInSight = false;
    Get<HelicopterMovement>()->GoUpAgain();
    Get<HelicopterAnimations>()->StopTilts();
    StopRoutine("StartShooting");
    // The burst is a routine of its own, so stopping the loop that starts it would let the rest of
    // the burst go on.
    StopRoutine("Shots");
}

void HelicopterAttack::OnFrame() {
    if (!checkForPlayerInSight) return;
    playerTransform = Get<HelicopterChase>()->playerTransform;
    if (!playerTransform) return;
    const Vec3 player = playerTransform->Position();
    // The body turns towards the player on the level only; the gun does the pitching, in Watch.
    EaseTowards(transform(), Flat(player - transform().Position()), kFacingSharpness);
    Watch(player);
}

// Tracks when the player comes into view and goes out of it. A ray that hits nothing changes
// neither the sighting nor the countdown.
void HelicopterAttack::Watch(Vec3 player) {
    const auto hit = LookFor(player, *turretPointTransform, attackDistance, layerMask);
    if (!hit) return;
    playerInSight = IsPlayerHit(hit);
    // True only in the frame where the sighting flips, so the countdown starts once and is not
    // restarted while the player stays hidden. As waitStarted begins false, a player who has not
    // yet been seen starts no countdown.
    const bool changed = std::exchange(waitStarted, playerInSight) != playerInSight;
    if (!playerInSight) {
        if (changed) Start("ChangeToSearchMode", ChangeToSearchMode());
        return;
    }
    if (changed) StopRoutine("ChangeToSearchMode");
    // With the usual limits of 5 and 30 degrees, a pitch of 40 becomes 30 and a pitch of 2 becomes
    // 5.
    const float pitch = PitchDownTo(player, transform().Position(), heightOffset);
    turretGunTransform->SetLocalEulerAngles(
        {Clamp(pitch, minimumTurretRotation, maximumTurretRotation), 0, 0});
}

Routine HelicopterAttack::ChangeToSearchMode() {
    co_await Seconds(secondsToStartSearching);
    Get<HelicopterStatesController>()->FromAttackToSearch();
}

Routine HelicopterAttack::StartShooting() {
    for (;;) {
        Start("Shots", Shots());
        co_await Seconds(rateBetweenShots);
        // Cuts off a burst longer than the interval, so that two never overlap: 30 bullets at 0.2
        // seconds would need 6 seconds and are ended after 5.
        StopRoutine("Shots");
    }
}

Routine HelicopterAttack::Shots() {
    // The count is a float, and a fraction adds a shot: 2.5 gives three.
    for (int shot = 0; static_cast<float>(shot) < numberOfBulletsPerShot; ++shot) {
        Shoot();
        helicopterSoundManager->PlayShootingSound();
        co_await Seconds(rateBetweenBullets);
        helicopterSoundManager->StopFxSound();
    }
}

// Points the muzzle at a spread point near the player and launches only if a ray along it meets
// the player. Cover therefore holds back the bullet, and a wider spread can leave bullets out but
// does not send them astray.
void HelicopterAttack::Shoot() {
    if (!playerTransform) return;
    Transform& muzzle = *bulletInstantiationTransform;
    ghostObject->SetPosition(
        SpreadAround(playerTransform->Position(), transform().Position(), inaccuracyDegree));
    muzzle.LookAt(ghostObject->Position());
    if (IsPlayerHit(
            Physics::Raycast(muzzle.Position(), muzzle.Forward(), attackDistance, layerMask)))
        Launch(bulletPooling->GetBullet(), muzzle);
}

COMPONENT(HelicopterSecondaryAttack) {
    FIELDS(eightMovementPoints, auxiliarParentTransform, bombInstantiators, rateToDropBombs,
           pointsCounter, startSecondaryAttack);
    OPERATIONS(StartAttack, StopAttack, SetPointsAsChildren, RemovePoints, StartedToFly,
               SetUpHelicopterSecondaryAttack);
}

void HelicopterSecondaryAttack::SetUpHelicopterSecondaryAttack() {
    eightMovementPoints = DescendantsNamed(FindObject(kHelicopterAuxObjects), "EightAttackPoint");
    auxiliarParentTransform = FindTransform("AuxiliarParentObject");
    bombInstantiators = DescendantsNamed(&object(), "BombInstantiator");
    rateToDropBombs = 3;
}

void HelicopterSecondaryAttack::OnStart() {
    playerTransform = Get<HelicopterChase>()->GetPlayerTransform();
    navMeshAgent = Get<NavMeshAgent>();
    bulletPooling = Get<BulletPooling>();
    helicopterSoundManager = Get<HelicopterSoundManager>();
}

void HelicopterSecondaryAttack::StartAttack() {
    RemovePoints();
    HeadFor(*navMeshAgent, eightMovementPoints, pointsCounter);
    startSecondaryAttack = true;
    navMeshAgent->isStopped = false;
    Start("StartShooting", StartShooting());
}

void HelicopterSecondaryAttack::StopAttack() {
    startSecondaryAttack = false;
    navMeshAgent->isStopped = true;
    SetPointsAsChildren();
    StopRoutine("StartShooting");
}

void HelicopterSecondaryAttack::OnFrame() {
    if (!startSecondaryAttack || !playerTransform) return;
    if (navMeshAgent->RemainingDistance() <= kCoursePointReach)
        HeadFor(*navMeshAgent, eightMovementPoints, ++pointsCounter);
    auxiliarParentTransform->SetPosition(playerTransform->Position());
}

// Each drop uses the first two bays, or fewer if the list is shorter. At the usual 3 seconds, a
// 10-second run drops at about 0, 3, 6 and 9 seconds, eight bombs in all.
Routine HelicopterSecondaryAttack::StartShooting() {
    for (;;) {
        for (int bay = 0; bay < kBombsInADrop && bay < std::ssize(bombInstantiators); ++bay)
            Launch(bulletPooling->GetBomb(), *bombInstantiators[bay]);
        helicopterSoundManager->PlayDroppingBombSound();
        co_await Seconds(rateToDropBombs);
        helicopterSoundManager->StopFxSound();
    }
}

void HelicopterSecondaryAttack::SetPointsAsChildren() {
    SetParents(eightMovementPoints, &object());
}

void HelicopterSecondaryAttack::RemovePoints() {
    // The parent goes to the player before the points are hung on it; moved afterwards, it would
    // drag the whole course along.
    auxiliarParentTransform->SetPosition(playerTransform->Position());
    SetParents(eightMovementPoints, &auxiliarParentTransform->object());
}

} // namespace cubeburst
