/*
 * Runs the drone's decisions, its gun and its hit points. Once the mover has ended the take-off,
 * AIStates picks a state from the distance to the player and the gun's line of sight, and
 * Controller passes a change of state to the mover once. Bursts and waits are named routines that
 * share flags with the frame code, so stopping one early means setting its flags by hand. Damage
 * that uses up the health sends DestroyVehicle to the state controller.
 */
#include "enemies/vehicles/drone.h"

#include "enemies/red_flash.h"
#include "enemies/vehicles/drone_movement.h"
#include "enemies/vehicles/projectile_pools.h"
#include "engine/render/drawable.h"
#include "levels/economy/cube_pickup_manager.h"

namespace cubeburst {

COMPONENT(FlyingObjectStatesController) {
    FIELDS(cubeManager, numberOfCubes, deathEffect, secondsToWaitForChase,
           secondsToWaitForSearching, secondsToStopSearching, secondsToChangeAttack);
    FIELDS(attackType, startStates, fromAttackToChase, waitToChaseAgain, waitToSearch, isSearching,
           attackChanged, canShoot, controllerStates);
    OPERATIONS(DestroyVehicle, SetStartState, ReturnWaypointsToParent, AttackController);
}

void FlyingObjectStatesController::OnStart() {
    flyingMovementController = Get<FlyingMovementController>();
    player = flyingMovementController->GetPlayer();
    flyingObjectAttack = Get<FlyingObjectAttack>();
    listenerRange = flyingObjectAttack->GetListenerRange();
    attackRange = flyingObjectAttack->GetAttackRange();
    rangeToSearch = flyingObjectAttack->GetRangeToSearch();
}

void FlyingObjectStatesController::OnFrame() {
    if (!startStates || Time::Delta() == 0) return;
    if (player) AIStates();
    Controller();
}

void FlyingObjectStatesController::AIStates() {
    if (attackType != 0) return;
    const Vec3 target = player->Position();
    const Vec3 offset = target - transform().Position();
    // With an attack range of 20, a listener range of 40 and a search range of 5, a player 30 away
    // goes to Listen. One 15 away is aimed at, unless the level distance is 5 or less, which
    // counts as beneath.
    const bool isBeneath = Length(Flat(offset)) <= rangeToSearch;

    if (Length(offset) > attackRange && Length(offset) <= listenerRange) {
        Listen(target);
    } else if (Length(offset) <= attackRange && !isBeneath) {
        // The first failed aim spends waitToSearch, so the countdown to a search is not started
        // again in the frames that follow.
        if (flyingObjectAttack->AimToPlayer(target)) {
            controllerStates = ControllerStates::ATTACK;
        } else if (std::exchange(waitToSearch, false)) {
            Start("WaitToSearch", WaitToSearch());
        }
    } else if (!isBeneath || std::exchange(waitToSearch, false)) {
        // A player out of range and off to the side brings this on at once. One beneath must also
        // find waitToSearch set, so the state then stays as it is until an attack sets the flag
        // again.
        controllerStates = ControllerStates::FLIGHT;
    }
}

void FlyingObjectStatesController::Listen(Vec3 playerPosition) {
    if (isSearching) return;
    // An attack sets both flags, and the choice between chase and flight then waits until
    // WaitToChase has cleared them.
    if (!fromAttackToChase || !waitToChaseAgain) {
        controllerStates = flyingObjectAttack->IsInSight(playerPosition) ? ControllerStates::CHASE
                                                                         : ControllerStates::FLIGHT;
    } else if (!IsRoutineRunning("WaitToChase")) {
        Start("WaitToChase", WaitToChase());
    }
}

void FlyingObjectStatesController::Controller() {
    if (controllerStates == ControllerStates::EXPLODE) return;
    const std::array permits{&startFlightState, &startChaseState, &startAttackState,
                             &startSearchState};
    // The permits follow the order of the enum, whose value is the index. EXPLODE would be 4, past
    // the end, so it has to return above.
    const bool* const own = permits.at(static_cast<std::size_t>(controllerStates));
    const bool entering = *own;
    // Going from FLIGHT to CHASE finds the chase permit set and clears it here, so the next frame
    // does not enter the chase again. The other permits are set, which lets those states be
    // entered later.
    for (bool* permit : permits) *permit = permit != own;

    if (entering) Enter();
    if (controllerStates == ControllerStates::ATTACK) KeepAttacking();
}

void FlyingObjectStatesController::Enter() {
    // Left running, this would go on switching attackType outside an attack, and AIStates does
    // nothing while that is 1.
    StopRoutine("WaitToChangeAttack");
    attackType = 0; // no state is chosen during the figure of eight
    switch (controllerStates) {
    case ControllerStates::FLIGHT: flyingMovementController->StartFlightState(); break;
    case ControllerStates::CHASE: flyingMovementController->StartChaseState(); break;
    case ControllerStates::ATTACK: EnterAttack(); break;
    case ControllerStates::SEARCH: flyingMovementController->StartSearchState(); break;
    case ControllerStates::EXPLODE: break;
    }
}

void FlyingObjectStatesController::EnterAttack() {
    // A pending search would otherwise pull the drone out of the attack it has just begun.
    StopRoutine("WaitToSearch");
    StopRoutine("StopSearching");
    ReturnWaypointsToParent();
    isSearching = false;
    fromAttackToChase = waitToChaseAgain = waitToSearch = true;
    AttackController();
    flyingMovementController->StartAttackState(attackType);
    // A burst on the figure of eight hands the turn to the mover, which may never hand it back.
    if (!IsRoutineRunning("StartShooting")) canShoot = flyingMovementController->canShoot = true;
}

void FlyingObjectStatesController::KeepAttacking() {
    if (std::exchange(canShoot, false)) Start("StartShooting", StartShooting());
    if (!std::exchange(attackChanged, false)) return;
    waitToSearch = true;
    flyingMovementController->StartAttackState(attackType);
}

void FlyingObjectStatesController::ReturnWaypointsToParent() {
    flyingMovementController->SetSearchingWaypointsToOriginalParent();
}

Routine FlyingObjectStatesController::WaitToSearch() {
    flyingMovementController->SetParentToSearchingWaypoints();
    co_await Seconds(secondsToWaitForSearching);
    isSearching = true;
    controllerStates = ControllerStates::SEARCH;
    // The burst is cut off below before it can give the turn back, so that is done here.
    canShoot = true;
    StopRoutine("StartShooting");
    Start("StopSearching", StopSearching());
}

Routine FlyingObjectStatesController::StopSearching() {
    co_await Seconds(secondsToStopSearching);
    isSearching = false;
    ReturnWaypointsToParent();
}

Routine FlyingObjectStatesController::WaitToChase() {
    co_await Seconds(secondsToWaitForChase);
    fromAttackToChase = waitToChaseAgain = false;
}

Routine FlyingObjectStatesController::WaitToChangeAttack() {
    for (;;) {
        co_await Seconds(secondsToChangeAttack);
        attackChanged = true;
        // On the figure of eight the turn may be waiting with the mover, so going back to facing
        // the player grants one here. The test has to come before the flip. The other way needs no
        // grant, as a facing burst gives the turn back to canShoot itself.
        canShoot |= attackType == 1;
        attackType = attackType == 0 ? 1 : 0;
    }
}

Routine FlyingObjectStatesController::StartShooting() {
    FlyingObjectAttack& gun = *flyingObjectAttack;
    // Fixed for the whole burst, so a switch of attack halfway changes neither the rates nor who
    // gets the turn at the end.
    const bool facing = attackType == 0;
    const float shots =
        facing ? gun.GetNumberOfBulletsPerFire() : gun.GetNumberOfBulletsPerFireEight();
    // The count is a float: 2.5 gives three shots, as 0, 1 and 2 are below it. The player is
    // tested again after each wait, since it may have gone.
    for (int shot = 0; static_cast<float>(shot) < shots && player; ++shot) {
        if (facing) {
            gun.Shoot(player->Position());
        } else {
            gun.Shoot2();
        }
        co_await Seconds(facing ? gun.GetBulletRate() : gun.GetBulletRateForEight());
    }
    // The last shot's own wait comes first: three shots at 0.2 seconds and a fire rate of 1 give
    // the turn back 1.6 seconds after the first shot.
    co_await Seconds(facing ? gun.GetFireRate() : gun.GetFireRateForEight());
    (facing ? canShoot : flyingMovementController->canShoot) = true;
}

void FlyingObjectStatesController::DestroyVehicle() {
    // Several hits can report the death, and this lets one through, so the cubes burst once.
    if (object().IsDoomed()) return;
    object().Destroy();
    startStates = false;
    Get<FlyingMovementController>()->StopEverything();
    BlowUp(transform().Position(), cubeManager, Get<FlyingObjectDamaged>()->GetVehicleMaterial(),
           numberOfCubes, deathEffect);
}

COMPONENT(FlyingObjectAttack) {
    FIELDS(listenerRange, attackRange, rangeToSearch, turrenGunTransform,
           bulletInstantiationTransform, heightOffset, layerMask);
    FIELDS(minmumTurretRotation, maximumTurretRotation, numberOfBulletsPerFire, fireRate,
           bulletRate, inaccuracyDegree, ghostObject);
    FIELDS(numberOfBulletsPerFireForEight, fireRateForEight, bulletRateForEight, turretAngles);
    OPERATIONS(Shoot, Shoot2);
}

void FlyingObjectAttack::OnStart() {
    bulletPooling = Get<BulletPooling>();
}

bool FlyingObjectAttack::IsInSight(Vec3 playerPosition) {
    return IsPlayerHit(LookFor(playerPosition, *turrenGunTransform, listenerRange, layerMask));
}

bool FlyingObjectAttack::AimToPlayer(Vec3 playerPosition) {
    // The body leans forward in an attack, and the gun with it.
    const float pitch = PitchDownTo(playerPosition, transform().Position(), heightOffset) -
                        Get<FlyingObjectAnimations>()->GetFrontTiltDegrees();
    // A player 30 degrees down with a lean of 10 needs a pitch of 20 against the body, which is
    // then held within the turret's limits.
    turrenGunTransform->SetLocalEulerAngles(
        {Clamp(pitch, minmumTurretRotation, maximumTurretRotation), 0, 0});

    const Vec3 gun = turrenGunTransform->Position();
    const auto hit = Physics::Raycast(gun, playerPosition - gun, attackRange, layerMask);
    if (hit) Log::Debug("RAYCAST TAG: {}", NameOf(hit->object().tag));
    return IsPlayerHit(hit);
}

void FlyingObjectAttack::Shoot(Vec3 playerPosition) {
    ghostObject->SetPosition(
        SpreadAround(playerPosition, transform().Position(), inaccuracyDegree));
    bulletInstantiationTransform->LookAt(ghostObject->Position());
    Launch(bulletPooling->GetBullet(), *bulletInstantiationTransform);
}

void FlyingObjectAttack::Shoot2() {
    turrenGunTransform->SetLocalEulerAngles({turretAngles, 0, 0});
    Launch(bulletPooling->GetBullet(), *bulletInstantiationTransform);
}

COMPONENT(FlyingObjectDamaged) {
    FIELDS(health, damageValue, vehicleRenderers, vehicleSkinRenderers);
    OPERATIONS(ApplyDamage);
}

Ref<Drawable> FlyingObjectDamaged::FirstRenderer() const {
    const auto& renderers = vehicleRenderers.empty() ? vehicleSkinRenderers : vehicleRenderers;
    return renderers.empty() ? nullptr : renderers.front();
}

void FlyingObjectDamaged::OnStart() {
    // Read before the flashes begin, since one that is cut short could leave the renderer red, and
    // later flashes are given this colour.
    if (const Ref<Drawable> first = FirstRenderer()) originalColour = first->color;
}

Asset<Material> FlyingObjectDamaged::GetVehicleMaterial() const {
    const Ref<Drawable> first = FirstRenderer();
    return first ? first->GetMaterial() : nullptr;
}

void FlyingObjectDamaged::ApplyDamage(int amount) {
    Log::Debug("Taking damage");
    // A hit of 4 with a damageValue of 5 takes 20. Once the health is used up it stays put, but a
    // further hit still sends the death again.
    if (health > 0) health -= static_cast<float>(amount) * static_cast<float>(damageValue);
    flashCorountine.Stop();
    if (health > 0) {
        flashCorountine = Start(Flash());
        return;
    }
    Log::Debug("Is dead");
    object().Send("DestroyVehicle");
}

Routine FlyingObjectDamaged::Flash() {
    for (const auto* renderers : {&vehicleRenderers, &vehicleSkinRenderers}) {
        Routine flash = RedFlashAll(*renderers, originalColour);
        co_await std::move(flash);
    }
}

COMPONENT(FlyingObjectAnimations) {
    FIELDS(startFrontTilt, startBackTilt, startLeftTilt, startRightTilt, returnToOriginalRotation);
}

void FlyingObjectAnimations::OnFrame() {
    if (std::exchange(startFrontTilt, false)) StartFrontTilt();
    if (std::exchange(startBackTilt, false)) StartBackTilt();
    if (std::exchange(startLeftTilt, false)) StartLeftTilt();
    if (std::exchange(startRightTilt, false)) StartRightTilt();
    // Taken last, so it has the final word over a tilt asked for in the same frame.
    if (std::exchange(returnToOriginalRotation, false)) StopTilts();
}

} // namespace cubeburst
