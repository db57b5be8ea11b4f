#pragma once

#include "player/props/blast.h"

namespace cubeburst {

class Stats;

/// Blows up when its health is gone or when it is told to. The damage falls off with the distance.
class Explosive : public Blast {
    DECLARE_COMPONENT(Explosive, Blast);

public:
    Ref<Stats> stats;
    // Only carried
    float explosionHeight = 0.4f;
    float shockwaveHeight = 0.45f;

    void Damage(float amount);
    /// The answer to a "Damage" message, which reaches a health component on the same object by
    /// itself and must not take its health twice.
    void DamageMessage(float amount);
    /// Sets it off, whatever its health.
    void Explode();
    void Dead();

protected:
    virtual void ShowEffect() {}

private:
    void OnStart() override;
    void HurtEnemy(Object& enemy, float amount) override;
    Routine Detonate(Vec3 middle);
    void Hide() const;
    void Reach(const Collider& candidate, Vec3 origin);
};

/// A barrel, or an enemy that blows itself up.
class ExplosiveObject : public Explosive {
    DECLARE_COMPONENT(ExplosiveObject, Explosive);

public:
    Ref<Transform> explosionEffect; // only carried
};

/// The newer kind of barrel. Neither kind sets the other off.
class ExplosiveObjectNew : public Explosive {
    DECLARE_COMPONENT(ExplosiveObjectNew, Explosive);

public:
    /// Switched on by the blast.
    Ref<Object> explosionEffect;

private:
    void ShowEffect() override { Switch(explosionEffect, true); }
    void HurtExplosive(Object& prop, float amount) override;
};

/// Sets a bomb off some time after its own start.
class timedBombDetonate : public Component {
    DECLARE_COMPONENT(timedBombDetonate, Component);

public:
    Ref<ExplosiveObjectNew> bombToGo;
    float countDownTimer = 0; // seconds

private:
    void OnStart() override;
};

} // namespace cubeburst
