/*
 * Splits a helicopter into hit points, sounds and body tilt, three components that share no state
 * and do not call one another. Each finishes its own wiring in OnStart.
 */
#pragma once

#include "enemies/vehicles/vehicle_tools.h"
#include "engine/audio/sound.h"

namespace cubeburst {

class AudioSource;
class Drawable;

/// The helicopter's hit points.
class HelicopterDamage : public Component {
    DECLARE_COMPONENT(HelicopterDamage, Component);

public:
    // At zero the first hit destroys the helicopter, so this needs a stored value or a call to
    // SetUpHelicopterDamage first.
    float health = 0;
    Ref<CubePickupManager> cubePickUpManager;
    Ref<Drawable> helicopterSkinnedRenderer;
    Ref<Drawable> turretSkinnedRenderer;
    int cubeBursts = 3;
    Ref<Object> deathEffect;

    void ApplyDamage(int amount);
    void SetUpHelicopterDamage();

private:
    void OnStart() override;

    // Kept so that the next hit can stop a flash still running before it starts another.
    RoutineHandle flashCorountine;
};

/// The rotor on one source, and everything else on another, where a new sound cuts off the last.
class HelicopterSoundManager : public Component {
    DECLARE_COMPONENT(HelicopterSoundManager, Component);

public:
    Ref<AudioSource> fxAudioSource;
    Asset<Sound> helicopterSound, shootingSound, droppingBombSound, bulletExplosionSound,
        helicopterExplosionSound;

    void PlayHelicopterSound();
    void PlayShootingSound() { PlayEffect(shootingSound); }
    void PlayDroppingBombSound() { PlayEffect(droppingBombSound); }
    void PlaybulletExplosionSound() { PlayEffect(bulletExplosionSound); }
    void PlayHelicopterExplosionSound() { PlayEffect(helicopterExplosionSound); }
    void StopFxSound();

private:
    void OnStart() override;
    void PlayEffect(const Asset<Sound>& sound);

    Ref<AudioSource> audioSource;
};

// Adds no state of its own: it fills in the angles and the transform that it inherits.
class HelicopterAnimations : public BodyTilt {
    DECLARE_COMPONENT(HelicopterAnimations, BodyTilt);

public:
    void SetUpHelicopterAnimations();

private:
    void OnStart() override;
};

} // namespace cubeburst
