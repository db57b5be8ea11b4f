#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// An arrow on the HUD that points at an attacker: it fades in, holds and fades out. Its art points
/// down, at somebody behind the player.
class DamageIndicator : public Component {
    DECLARE_COMPONENT(DamageIndicator, Component);

public:
    /// `finished` is called when it has faded out.
    void Register(Ref<Transform> attacker, Ref<Transform> victim, std::function<void()> finished);
    void StartTimer();
    void Restart();

private:
    void OnStart() override;
    void OnFrame() override { Turn(); }
    void Turn();
    Routine Countdown();

    float timer = 1; // holds left
    Ref<Transform> Target, player;
    Vec3 targetPosition; // the last one known
    RoutineHandle IE_Countodown;
    std::function<void()> unRegister;
};

/// Keeps one indicator for each attacker.
class DamageIndicatorSystem : public Component {
    DECLARE_COMPONENT(DamageIndicatorSystem, Component);

public:
    /// To be raised with an attacker's transform.
    inline static Event<Transform&> createIndicator;
    /// Empty while no system is enabled.
    inline static std::function<bool(const Transform&)> CheckIfObjectInside;

    Ref<DamageIndicator> indicatorPrefab;
    Ref<Object> holder;
    /// The level's player, when empty.
    Ref<Transform> player;

    void Create(Transform& attacker);
    /// Every attacker gets an arrow, on screen or not.
    static bool InSight(const Transform&) { return true; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    inline static Ref<DamageIndicatorSystem> _instance;
    /// By the id of the attacker's transform.
    std::map<std::int64_t, Ref<DamageIndicator>> indicators;
};

} // namespace cubeburst
