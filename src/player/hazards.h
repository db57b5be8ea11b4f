#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;

/// Passes hits on the player's second collider to the player.
class LeanColliderDamage : public Component {
    DECLARE_COMPONENT(LeanColliderDamage, Component);

public:
    void ApplyDamage(float damage);

private:
    Ref<FPSPlayer> player;
};

/// A volume that hurts the player, or a patrolling enemy, again and again.
class DamageZone : public Component {
    DECLARE_COMPONENT(DamageZone, Component);

public:
    float damage = 1;
    float delay = 1.75f; // seconds

private:
    void OnTriggerStay(Collider& other) override;

    float damageTime = 0;
    Ref<FPSPlayer> player;
};

/// A volume that deals the player a lethal hit and destroys anything else.
class InstantDeathCollider : public Component {
    DECLARE_COMPONENT(InstantDeathCollider, Component);

private:
    void OnTriggerBegin(Collider& other) override;
};

/// The volume under a level. Enemies that fall in die, and the player is offered a revive.
class Death : public Component {
    DECLARE_COMPONENT(Death, Component);

private:
    void OnTriggerBegin(Collider& other) override;

    std::vector<Ref<Object>> fallen;
};

/// A volume that the player may not leave.
class KillOnExit : public Component {
    DECLARE_COMPONENT(KillOnExit, Component);

private:
    void OnTriggerEnd(Collider& other) override;
};

} // namespace cubeburst
