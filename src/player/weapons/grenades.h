#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class MeshRenderer;
class Text;

/// A grenade. Its first child is the trigger that the explosion reaches to, and its second is the
/// fireball. A thrown one has a fuse and returns to its pool; a fired one bursts on impact.
class BlockyGranadeController : public Component {
    DECLARE_COMPONENT(BlockyGranadeController, Component);

public:
    /// Lights the fuse.
    bool activate = false;
    float timeToExplode = 3; // seconds
    /// The same at any distance.
    float damage = 50;
    bool activateDamage = false;
    bool isFromLauncher = false;
    /// Spares the player.
    bool isChristmasWeap = false;
    /// The visible body, unless that is its own renderer.
    Ref<MeshRenderer> ChildMesh;
    /// Shown until the explosion.
    Ref<Object> trail;

    /// Thrown and lit, and not yet gone off.
    bool FuseBurning() const;
    void BummFromLauncher();
    void ActivateDMGDelayed() { activateDamage = true; }
    /// Ends its flight or explosion, and switches it off for the next throw.
    void PutAway();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerBegin(Collider& other) override;

    Routine ActivateExplosion();
    Routine ActivateExplosionFromLauncher();
    void Burst();
    void ShowExplosion(bool on) const;
    void SetStopped(bool stopped) const;
    void Hurt(Object& struck) const;

    RoutineHandle toExplode;
    bool burst = false;
    float timeToBeDestroyed = 2; // the length of its sound
};

/// The player's hand grenades, thrown from a small pool.
class BlockyGranadeLauncher : public Component {
    DECLARE_COMPONENT(BlockyGranadeLauncher, Component);

public:
    inline static Ref<BlockyGranadeLauncher> instance;

    Ref<BlockyGranadeController> granadePrefab;
    int poolSize = 3;
    float granadeForce = 10; // an impulse
    int granades = 3;
    Ref<Text> numberOfGranades;

    void LaunchGranade();
    void AddGranades(int number);

private:
    void OnStart() override;
    void FillPool();
    void Throw(BlockyGranadeController& grenade, const Transform& eye) const;

    std::vector<Ref<BlockyGranadeController>> granadeObject;
    int currentGranade = 0;
};

/// A pick-up of grenades.
class AmmoGranadeController : public Component {
    DECLARE_COMPONENT(AmmoGranadeController, Component);

public:
    int granades = 3;
    bool isActive = true;

private:
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerBegin(Collider& other) override;
    void Touch(const Object& other);
};

} // namespace cubeburst
