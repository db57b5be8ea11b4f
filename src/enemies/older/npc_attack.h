#pragma once

#include "enemies/burst.h"
#include "enemies/difficulty_scale.h"
#include "engine/audio/sound.h"

namespace cubeburst {

class AI;
struct CastHit;

/// A patrolling NPC's gun or bow. It fires at where its brain last saw the player.
class NPCAttack : public Component {
    DECLARE_COMPONENT(NPCAttack, Component);

public:
    /// A shot deals between this and twice this. The difficulty scales it at the start.
    float damage = 10;

    /// Starts a burst.
    void Fire();
    int GetBulletsLeft() const { return bulletsLeft; }
    void RecalculateDifficulty();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    Burst::Rules BurstRules() const { return {burstShots, randomShots, fireRate}; }
    /// Answers whether the shot counts, which even a miss does.
    bool FireOneShot();
    void Deliver(const CastHit& hit, Vec3 aim);
    void HandOver(Object& struck) const;
    void PlayFireSound() const;

    Ref<AI> AIComponent;
    float range = 100;
    float inaccuracy = 0.5f; // metres on each axis of the aim
    float fireRate = 0.097f; // seconds between the shots of a burst
    int burstShots = 0;
    int randomShots = 0;
    float force = 20;
    float damageAmt = 0; // of the current shot
    /// Never spent, but 0 silences the gun.
    int bulletsPerClip = 50;
    int bulletsLeft = 0;
    float flashTime = 0.02f;
    Ref<Drawable> muzzleFlash;
    /// Makes it a bow.
    Ref<Object> ArrowObj;
    Asset<Sound> firesnd;
    float fireSndRandPitch = 0.86f;
    Burst burst;
    DifficultyScale difficulty;

    // Only carried, for snapshots.
    int ammo = 150;
    float reloadTime = 1.75f;
    Asset<Sound> reloadsnd, noammosnd;
};

} // namespace cubeburst
