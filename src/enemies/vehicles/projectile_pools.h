#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace cubeburst {

class HelicopterSoundManager;

/// A flier's bullets, bombs and explosions, all made before the first frame. A copy is free while
/// it is switched off.
class BulletPooling : public Component {
    DECLARE_COMPONENT(BulletPooling, Component);

public:
    // The templates, which are stored switched off, and how many of each
    Ref<Object> helicopterBullet;
    int bulletPoolNumber = 0;
    Ref<Object> helicopterBomb;
    int bombPoolNumber = 0;
    Ref<Object> explosionPrefab;
    int explosionPoolNumber = 0;

    // The first free copy; empty when all are in use
    Ref<Object> GetBullet() const { return FirstFree(bulletList); }
    Ref<Object> GetBomb() const { return FirstFree(bombList); }
    Ref<Object> GetExplosion() const { return FirstFree(explosionList); }

private:
    static Ref<Object> FirstFree(const std::vector<Ref<Object>>& copies);

    void OnStart() override;

    std::vector<Ref<Object>> bulletList, bombList, explosionList;
};

/// A pooled bullet or bomb. Switching it on launches it.
class HelicopterBullet : public Component {
    DECLARE_COMPONENT(HelicopterBullet, Component);

public:
    int damage = 0; // of a direct hit
    float secondsForDestroy = 0;
    float speed = 0; // sixty times the metres a second
    float radiusForAreaDamage = 0;
    float areaDamage = 0;
    bool isBomb = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerBegin(Collider& other) override;
    void HurtPlayerNearby() const;
    void Explode() const;

    Ref<Object> explosionPrefab; // only carried
    bool startMoving = false;
    Ref<Object> playerObject;
    // Whoever fired it, its explosions and their sounds are the helicopter's.
    Ref<Object> helicopterObject;
    Ref<BulletPooling> bulletPooling;
    Ref<HelicopterSoundManager> helicopterSoundManager;
};

/// Returns a pooled explosion to its pool.
class ExplosionDestroy : public Component {
    DECLARE_COMPONENT(ExplosionDestroy, Component);

public:
    float secondsToDestroy = 0;

private:
    void OnEnable() override;
};

/// Switches a tank's muzzle fire or dust off again after a second.
class fireParticleFX : public Component {
    DECLARE_COMPONENT(fireParticleFX, Component);

private:
    void OnEnable() override;

    RoutineHandle disableObject;
};

} // namespace cubeburst
