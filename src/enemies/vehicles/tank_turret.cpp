/*
 * Aims and fires a tank's gun and controls the shell it shoots. In the firing state IsAiming
 * swings the head, then FireProjectile lays the barrel and casts a ray along it: a sight of the
 * player starts a shot, while anything else in the way starts the countdown to a search. Shoot
 * gives a new shell its velocity and damage, after which the shell deals with its own impact,
 * explosion and removal. The shoot flag links the two routes in time, as no shot starts until the
 * last one's wait is over.
 */
#include "enemies/vehicles/tank_turret.h"

#include "enemies/vehicles/tank.h"
#include "enemies/vehicles/vehicle_tools.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"
#include "engine/render/drawable.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

constexpr float kBarrelClearance = 2; // metres to either side of the muzzle
constexpr float kLowestElevation = -5;
constexpr float kHighestElevation = 60;

constexpr float kExplosionTime = 4;
constexpr float kSpentShellTime = 0.5f; // for its sound
constexpr float kLongestFlight = 10;

void HitEnemy(Object& enemy) {
    Log::Debug("NPC Hit!!");
    HitWithFullForce(enemy);
}

} // namespace

COMPONENT(AttackController) {
    FIELDS(fireRate, aiming, damage, bulletSpeed, fireRange, attackRange, shoot, inaccuracyXYDegree,
           inaccuracyZDegree);
    FIELDS(head, proyectile, spawnPoint, fireParticle, dustParticle, Aiming, isLostTime,
           GhostObject, GhostObject2);
    FIELDS(lastPlayerPos, isPlayerLost, timeSpeed, barrel, playerHeightOffset);
    OPERATIONS(SetLostFalse, StopTurretSound);
}

// Expects the head, its parent and children, and the spawn point to be in place, as they are used
// unchecked. SoundOf reads nothing but the sound list, so it works before TankAIController has
// started.
void AttackController::OnCreate() {
    shoot = true;
    tankAnim = head->Parent()->Get<Animator>();
    barrelAnim = head->Child(0)->Child(0)->Get<Animator>();
    Switch({fireParticle, dustParticle}, false);

    const Ref<TankAIController> tank = Get<TankAIController>();
    turretSound = head->Get<AudioSource>();
    turretSound->clip = tank->SoundOf(TankAIController::Noise::Turret);
    turretSound->loop = true;
    shootSound = spawnPoint->Get<AudioSource>();
    shootSound->clip = tank->SoundOf(TankAIController::Noise::Shot);
    shootSound->loop = false;
}

bool AttackController::IsBarrelHemmedIn() const {
    auto hit = Physics::Raycast(spawnPoint->Position(), -spawnPoint->Right(), kBarrelClearance);
    if (!hit) hit = Physics::Raycast(spawnPoint->Position(), spawnPoint->Right(), kBarrelClearance);
    return hit && !hit->object().HasTag(Tag::Enemy);
}

void AttackController::IsAiming(Vec3 playerPosition) {
    const bool firing =
        Get<TankStateController>()->myAIState == TankStateController::AIStates::_Firing;
    // Tested only when firing: with a wall beside the muzzle the turret swings back to the front
    // instead of following the player.
    if (firing && IsBarrelHemmedIn()) return Get<TankIdle>()->IsNotAiming();
    Aiming = true;
    SteerTowards(head->transform(), playerPosition - barrel->Position(), aiming);
    if (!turretSound->IsPlaying()) turretSound->Play();
}

void AttackController::LayGun(Vec3 playerPosition) {
    const Vec3 tank = transform().Position();
    GhostObject->SetPosition(SpreadAround(playerPosition, tank, inaccuracyXYDegree));
    GhostObject->LookAt(tank);

    // The height can exceed the distance, and asin of more than 1 is not a number. A height of 10
    // at a distance of 20 gives 0.5 and so 30 degrees; 30 at 20 is cut to 1, then from 90 degrees
    // to 60.
    const float sine = Clamp(
        Divide(playerPosition.y - playerHeightOffset, Distance(playerPosition, tank)), -1.f, 1.f);
    const float elevation = Clamp(std::asin(sine) * kRadToDeg, kLowestElevation, kHighestElevation);
    Vec3 angles = barrel->LocalEulerAngles();
    // Raising the barrel is a negative pitch. The random error is added after the clamp, so it can
    // pass the limits slightly.
    angles.x = -(elevation + Random().Range(-inaccuracyZDegree, inaccuracyZDegree));
    barrel->SetLocalEulerAngles(angles);
    spawnPoint->LookAt(GhostObject->Position());
}

void AttackController::FireProjectile(Vec3 playerPosition) {
    if (Time::Delta() == 0) return; // or the barrel would tremble through a pause
    LayGun(playerPosition);
    // With a fire range of 60 the ray reaches 120 metres. If it meets nothing, neither the shot
    // nor the loss of the player changes.
    const auto hit = Physics::Raycast(spawnPoint->Position(), barrel->Forward(), 2 * fireRange);
    if (!hit) return;

    lastPlayerPos = playerPosition;
    if (IsPlayerHit(hit)) {
        Log::Debug("Target looked...");
        StopTurretSound();
        if (std::exchange(shoot, false)) fireControl = Start(Shoot());
        SetLostFalse();
    } else if (!std::exchange(isPlayerLost, true)) {
        isLostTimer = Start("IsLostCount", IsLostCount());
    }
}

Routine AttackController::Shoot() {
    shootSound->Play();
    Log::Debug("FiredBullet");
    const Ref<Object> shell =
        Instantiate(*proyectile, spawnPoint->Position(), spawnPoint->Rotation());
    shell->Get<Rigidbody>()->SetVelocity(spawnPoint->Forward() * bulletSpeed);
    shell->Get<proyectileController>()->damage = damage;
    if (barrelAnim) barrelAnim->SetTrigger("Fire");
    if (tankAnim) tankAnim->SetTrigger("Fire");
    Switch({fireParticle, dustParticle}, true);
    // The fire rate is a wait in seconds, not shots per second: 2 allows a shot every two seconds
    // at most.
    co_await Seconds(fireRate);
    shoot = true;
}

Routine AttackController::IsLostCount() {
    co_await Seconds(isLostTime);
    // The marker is moved before the state changes because the search drives straight to it.
    // Without isSearching, ChooseByDistance would replace the state on its next run.
    GhostObject2->SetPosition(lastPlayerPos);
    const Ref<TankStateController> states = Get<TankStateController>();
    states->isSearching = true;
    states->myAIState = TankStateController::AIStates::_Searching;
}

// Clearing the flag alone would let a countdown already running still begin a search.
void AttackController::SetLostFalse() {
    isPlayerLost = false;
    isLostTimer.Stop();
}

void AttackController::StopTurretSound() {
    turretSound->Stop();
}

COMPONENT(proyectileController) {
    FIELDS(damage, sound, explosionPrefab);
}

void proyectileController::OnStart() {
    hitSound = Get<AudioSource>();
    hitSound->clip = sound;
    hitSound->loop = false;
    Get<BoxCollider>()->SetEnabled(true);
    // Removes a shell that never strikes anything.
    object().DestroyAfter(kLongestFlight);
}

void proyectileController::OnContactBegin(const Contact& contact) {
    if (!Get<BoxCollider>()->IsEnabled()) return; // it met two things in one step
    Object& struck = contact.otherObject;
    Log::Debug("{}", NameOf(struck.tag));
    if (struck.HasTag(Tag::Player)) {
        hitSound->Play();
        if (const Ref<FPSPlayer> player = struck.Get<FPSPlayer>())
            player->ApplyDamage(static_cast<float>(damage));
        Log::Debug("Player Hit!!");
    } else if (struck.HasTag(Tag::Enemy)) {
        HitEnemy(struck);
    }
    Explode();
    // Hidden at once, while the object stays long enough for its sound to be heard.
    if (const Ref<Drawable> body = Get<Drawable>()) body->SetEnabled(false);
    object().DestroyAfter(kSpentShellTime);
}

void proyectileController::OnTriggerBegin(Collider& other) {
    Log::Debug("Projectile trigger with: {}", NameOf(other.object().tag));
    if (!other.HasTag(Tag::Enemy)) return;
    HitEnemy(other.object());
    Explode();
}

void proyectileController::Explode() {
    if (explosionPrefab)
        Instantiate(*explosionPrefab, transform().Position(), Quat())->DestroyAfter(kExplosionTime);
    // Also marks the shell as spent, since OnContactBegin ignores contacts once the collider is
    // off.
    Get<BoxCollider>()->SetEnabled(false);
}

} // namespace cubeburst
