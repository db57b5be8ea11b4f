#pragma once

#include "engine/audio/sound.h"
#include "engine/content/asset.h"
#include "engine/scene/transform.h"

namespace cubeburst {

class Animator;
class AudioSource;

/// A tank's turret: it follows the player, fires when the barrel has a clear line, and starts the
/// search when it has had none for a while.
class AttackController : public Component {
    DECLARE_COMPONENT(AttackController, Component);

public:
    float fireRate = 0; // seconds between shots
    float aiming = 0;   // radians a second
    int damage = 0;
    float bulletSpeed = 100;
    float fireRange = 0;
    float attackRange = 0; // within it the tank advances
    float inaccuracyXYDegree = 5;
    float inaccuracyZDegree = 2;
    float isLostTime = 10;
    /// The height in the world from which the barrel takes its elevation.
    float playerHeightOffset = 73.3f;

    /// Its first child is the cannon, whose first child is the barrel.
    Ref<Object> head;
    Ref<Transform> barrel;
    Ref<Transform> spawnPoint;
    Ref<Object> proyectile;
    Ref<Object> fireParticle, dustParticle;
    Ref<Transform> GhostObject;  // the aim point
    Ref<Transform> GhostObject2; // where the player was last known to be
    bool isPlayerLost = false;

    void IsAiming(Vec3 playerPosition);
    void FireProjectile(Vec3 playerPosition);
    void SetLostFalse();
    void StopTurretSound();
    float GetFireRange() const { return fireRange; }
    float GetAttackRange() const { return attackRange; }

private:
    void OnCreate() override;
    bool IsBarrelHemmedIn() const;
    void LayGun(Vec3 playerPosition);
    Routine Shoot();
    Routine IsLostCount();

    bool shoot = true; // loaded
    bool Aiming = false;
    float timeSpeed = 1; // only carried
    Vec3 lastPlayerPos;
    RoutineHandle fireControl, isLostTimer;
    Ref<Animator> barrelAnim, tankAnim;
    Ref<AudioSource> turretSound, shootSound;
};

/// A tank's shell.
class proyectileController : public Component {
    DECLARE_COMPONENT(proyectileController, Component);

public:
    int damage = 15;
    Asset<Sound> sound;
    Ref<Object> explosionPrefab;

private:
    void OnStart() override;
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerBegin(Collider& other) override;
    void Explode();

    Ref<AudioSource> hitSound;
};

} // namespace cubeburst
