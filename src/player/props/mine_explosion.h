#pragma once

#include "engine/audio/sound.h"
#include "player/props/blast.h"

namespace cubeburst {

class WorldRecenter;

/// A land mine. It deals its full damage to everything in reach that has no cover. A second one, on
/// a child with a sphere trigger, notices who comes near.
class MineExplosion : public Blast {
    DECLARE_COMPONENT(MineExplosion, Blast);

public:
    Asset<Sound> explosionFX, beepFx;
    /// True on the child.
    bool isRadiusCollider = false;
    /// The ground that it settles on.
    LayerMask initPosMask{Layer::World};
    /// Set off by somebody's approach, not by a hit.
    bool triggered = false;
    // Only carried
    Ref<Transform> explosionEffect;
    bool inPosition = false;
    Vec3 explodePos;

    /// Any hit sets it off.
    void ApplyDamage(float damage);

private:
    void OnStart() override;
    void OnTriggerBegin(Collider& other) override;
    void HurtEnemy(Object& enemy, float amount) override;
    void Settle();
    void SetOff();
    Routine Detonate();
    void HurtAllInSight();

    Ref<WorldRecenter> WorldRecenterComponent;
};

} // namespace cubeburst
