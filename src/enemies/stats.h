#pragma once

#include "enemies/difficulty_scale.h"
#include "engine/prelude.h"

namespace cubeburst {

class AIPlayer;
class Drawable;
class FPSPlayer;
class HeadShot;

/// The health of ground enemies, spider bots and explosive props.
class Stats : public Component {
    DECLARE_COMPONENT(Stats, Component);

public:
    /// The amount, the attack's direction and the place it came from.
    using OnDamage = Event<float, Vec3, Vec3>;

    struct Events {
        DECLARE_RECORD(Events);

        Event<> onDamageTaken;
        /// Raised once in a life.
        Event<> onNoMoreHealth;
    };

    /// Before the difficulty scales it.
    float maxHealth = 100;
    Events events;
    /// Raised after the other events.
    OnDamage onDamage;

    /// A hit with the player's damage power-ups counted in.
    static float Boosted(float amount);

    float Health() const { return health; }
    bool Alive() const { return health != 0; }

    void Damage(float amount, Vec3 attackDirection = {}, Vec3 attackPosition = {});
    /// Fills the health up.
    void Set();
    void RecalculateDifficulty();

private:
    void OnStart() override;
    Routine FlashDamage();
    bool EarnsBulletTime(float amount) const;
    void CountForPlayTest() const;

    float health = 0;
    Ref<AIPlayer> aIPlayer;
    Ref<Drawable> m_SkinnedMeshRenderer;
    Ref<Object> CBTprefab; // only carried
    Ref<HeadShot> hShot;
    Ref<FPSPlayer> player;
    DifficultyScale difficulty;
};

/// Marks the collider of an enemy's head. Whoever hits it calls Hit, then damages `curEnemyDmg`.
class HeadShot : public Component {
    DECLARE_COMPONENT(HeadShot, Component);

public:
    Ref<Stats> curEnemyDmg;
    /// From the first hit on.
    bool isHeadShot = false;

    void Hit();

private:
    void OnStart() override;

    Ref<Object> headShotCanvas;
};

} // namespace cubeburst
