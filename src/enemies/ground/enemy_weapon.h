#pragma once

#include "enemies/burst.h"
#include "enemies/ranges.h"
#include "engine/audio/sound.h"

namespace cubeburst {

class AudioSource;
class Drawable;
class Enemy;

/// The data of a ground enemy's gun, bow, blade or teeth.
class BaseEnemyWeapon : public Component {
    DECLARE_COMPONENT(BaseEnemyWeapon, Component);

public:
    struct Properties {
        DECLARE_RECORD(Properties);

        int burstShots = 0;
        int randomShots = 0;
        /// Never spent, but 0 silences the weapon.
        int maxBullets = 50;
        float range = 100;       // only carried
        float fireRate = 0.097f; // seconds between the shots of a burst
        float force = 20;
        /// A shot deals between this and twice this.
        float damage = 10;
        float flashTime = 0.02f; // seconds
        /// Metres by which each axis of the aim is off.
        FloatRange inaccuracy{-0.5f, 0.5f};

        bool operator==(const Properties&) const = default;
    };

    struct Audio {
        DECLARE_RECORD(Audio);

        float fireMinPitch = 0.86f;
        Ref<AudioSource> source;
        Asset<Sound> fireClip;

        void PlayFire() const;
        bool operator==(const Audio&) const = default;
    };

    struct Dependencies {
        DECLARE_RECORD(Dependencies);

        /// Makes the weapon a bow.
        Ref<Object> arrow;
        Ref<Enemy> enemy;
        Ref<Drawable> muzzleFlash;

        bool operator==(const Dependencies&) const = default;
    };

    Properties properties;
    Audio audio;
    Dependencies dependencies;
    /// The metres that a blade or a bite carries, so that backing off dodges it. 0 for a gun.
    float reach = 0;

protected:
    BaseEnemyWeapon() = default;
};

/// Fires at its enemy's target: along a line from the eye, or with arrows.
class EnemyWeapon : public BaseEnemyWeapon {
    DECLARE_COMPONENT(EnemyWeapon, BaseEnemyWeapon);

public:
    /// Starts a burst.
    void Fire();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    Burst::Rules BurstRules() const;
    // These answer whether the shot counts.
    bool Shoot();
    bool ShootArrow(Vec3 aim, float damage);
    bool ShootLine(Vec3 eye, Vec3 aim, float damage);

    Burst burst;
    int bullets = 0;
    float currentDamage = 0;
};

} // namespace cubeburst
