#pragma once

#include "enemies/ground/base_enemy.h"
#include "enemies/ground/enemy_types.h"

namespace cubeburst {

struct CastHit;

/// A soldier or an animal on foot: how it sees, turns, attacks and dies. Its EnemyStateMachine
/// decides when.
class Enemy : public BaseEnemy {
    DECLARE_COMPONENT(Enemy, BaseEnemy);

public:
    struct AnimationName {
        static constexpr std::string_view Idle = "idle";
        static constexpr std::string_view Walk = "moveForward";
        static constexpr std::string_view Run = "runNoWeap";
        static constexpr std::string_view Shoot = "multiShot";
        static constexpr std::string_view Fire = "pistolFire";
        static constexpr std::string_view Aim = "pistolAim";
    };

    EnemyTypes::EnemyType enemyType = EnemyTypes::EnemyType::Other;

    /// The first solid thing on a line from an enemy's eye. Heads do not count: its own is there.
    static std::optional<CastHit> FirstInSight(Vec3 eye, Vec3 point);

    /// Looks out for the player, twice a second, until it follows.
    Routine SetFollowByDistance();
    void SetFollow();
    /// Aims, fires, and then calls `onOver`. Does nothing while an attack is running.
    void Attack(std::function<void()> onOver);
    void PlayAnimationByType(std::string_view clip, float fade);
    /// A place on the navigation mesh near the spawn point, if a few tries find one.
    std::optional<Vec3> RandomPoint() const;
    /// Turns one step towards a direction, and answers the angle that there was to turn.
    float Rotate(Vec3 targetDelta);
    void Slerp(Quat rotation, float t);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void Initialize_Animations();
    void Initialize_Navigation();

    bool MayStartFollowing() const { return behaviour.attack && target && !isFollowing; }
    bool SeesTarget() const;
    Routine IE_Attack();
    float ClipLength(std::string_view clip) const;
    void OnDamage(float amount, Vec3 attackDirection, Vec3 attackPosition);
    void Damage();
    void Dead();
    void DropGun() const;

    std::function<void()> onAttackOver;
    RoutineHandle flash;
};

} // namespace cubeburst
