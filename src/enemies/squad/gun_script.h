#pragma once

#include "enemies/burst.h"
#include "enemies/ranges.h"
#include "engine/audio/sound.h"
#include "engine/physics/physics.h"

namespace cubeburst::Vantrel {

class BaseScript;

/// A soldier's bullet, which flies straight and can be sidestepped.
class BulletScript : public Component {
    DECLARE_COMPONENT(BulletScript, Component);

public:
    float speed = 1000; // metres a second
    float damage = 16;
    /// What carries this tag is on the shooter's side, and takes no damage.
    std::optional<Tag> friendlyTag;

private:
    void OnStart() override;
    void OnFrame() override;

    Routine ApplyDamage(CastHit hit);
    void ShowImpact(const CastHit& hit) const;

    std::string damageMethodName = "Damage";
    LayerMask layerMask = Physics::kCastLayers;
    float maxLifeTime = 3;
    float bulletForce = 100;
    Ref<Object> hitEffect, missEffect;
    Tag hitEffectTag = Tag::HitBox;
    float hitEffectDestroyTime = 1, missEffectDestroyTime = 1;
    float timeToDestroyAfterHitting = 0.5f;
};

/// Fires bursts at the soldier's enemy whenever the stance allows and the way is clear.
class GunScript : public Component {
    DECLARE_COMPONENT(GunScript, Component);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    bool MayFire() const;
    void Fire();
    Vec3 AimPoint() const;

    Ref<BulletScript> bulletObject;
    Ref<Transform> bulletSpawn;
    Ref<Drawable> muzzleFlash;
    Asset<Sound> fireSound;
    float damage = 4;
    float range = 45;
    float inaccuracy = 2; // degrees; twice that on the move
    int shotsPerBurst = 3;
    // Seconds
    float timeBetweenShots = 0.13f;
    float aimTime = 0.7f; // from having a clear shot to the first burst
    FloatRange pauseBetweenBursts{1.6f, 2.6f};

    Ref<BaseScript> brain;
    Burst burst;
    float nextBurstTime = 0;
    float lead = 0; // the share of the enemy's movement that this burst allows for
};

} // namespace cubeburst::Vantrel
