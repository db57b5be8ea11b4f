#pragma once

#include "enemies/ranges.h"
#include "engine/audio/sound.h"

namespace cubeburst {

class Animation;
class Collider;
class Drawable;
class EnemyManager;
class EnemyStateMachine;
class EnemyWeapon;
class ExplosiveObject;
class NavMeshAgent;
class Stats;

/// The data of a ground enemy, shared with its state machine and its weapon.
class BaseEnemy : public Component {
    DECLARE_COMPONENT(BaseEnemy, Component);

public:
    enum class State { Init, Idle, Roam, Patrol, Follow, Attack, Dead };
    /// A spider blows itself up where a human would use its weapon.
    enum class Type { Human, Spider };
    /// What it does until it notices the player.
    enum class BehaviourType { Idle, Roam };

    struct Properties {
        DECLARE_RECORD(Properties);

        // Seconds before roaming, before turning to the player, and between attacks
        FloatGroupRange moveRange{{1, 2, 3}};
        FloatGroupRange lookRange{{1.5f, 2}};
        FloatGroupRange attackRange{{0.5f, 1, 2}};
        Type type = Type::Human;
        /// The player's layer, and those that hide the player.
        LayerMask sightMask;

        bool operator==(const Properties&) const = default;
    };

    struct Behaviour {
        DECLARE_RECORD(Behaviour);

        int currentWaypoint = 0; // only carried
        /// Whether it ever goes for the player.
        bool attack = true;
        /// Its attacks leave the weapon alone.
        bool explode = false;
        BehaviourType type = BehaviourType::Idle;

        bool operator==(const Behaviour& other) const;
    };

    struct Speed {
        DECLARE_RECORD(Speed);

        // Metres a second
        float walk = 1;
        float run = 6;
        /// The share of the remaining angle that it turns in a second.
        float rotation = 5;

        bool operator==(const Speed&) const = default;
    };

    struct Audio {
        DECLARE_RECORD(Audio);

        Asset<Sound> deadClip;

        bool operator==(const Audio&) const = default;
    };

    /// Metres from the player.
    struct Distance {
        DECLARE_RECORD(Distance);

        float stop = 2;
        float attack = 5;
        float follow = 20; // only carried
        /// How far it sees.
        float listen = 30;

        float pow2Stop() const { return Square(stop); }
        float pow2Attack() const { return Square(attack); }
        float pow2Listen() const { return Square(listen); }
        bool operator==(const Distance&) const = default;
    };

    struct Dependencies {
        DECLARE_RECORD(Dependencies);

        /// Where sight and shots start. It belongs inside the enemy's collider.
        Ref<Transform> eyePoint;
        /// Never copied: its RemoveBody names what the enemy drops.
        Ref<Object> ragdollPrefab;
        Ref<Object> ragdollFlyPrefab; // only carried
        Ref<Animation> animation;
        Ref<NavMeshAgent> navigation;
        Ref<Stats> stats;
        Ref<EnemyWeapon> weapon;
        Ref<EnemyManager> manager;
        Ref<ExplosiveObject> explosive;
        Ref<EnemyStateMachine> stateMachine;
        Ref<Drawable> renderer;

        bool operator==(const Dependencies& other) const;
    };

    State state = State::Init;
    bool isFollowing = false;   // it has noticed the player
    bool isAttacking = false;   // an attack sequence is running
    bool isRoaming = false;     // it is on its way to a roaming point
    bool onFollowRange = false; // the player has left its reach
    bool onAttackRange = false; // the player has come within its reach
    Ref<Transform> target;
    Vec3 targetPosition; // as last read by the state machine
    Bounds targetBounds;
    Vec3 spawnPoint;

    Properties properties;
    Behaviour behaviour;
    Speed speed;
    Audio audio;
    Distance distance;
    Dependencies dependencies;

    void Bind(EnemyManager& manager, Transform& player, const Bounds& playerBounds);
    /// Whether it has been bound to the player.
    bool set() const { return target && targetBounds != Bounds() && dependencies.manager; }

    Vec3 position() const { return transform().Position(); }
    /// Its own position when it has no eye.
    Vec3 eyePointPosition() const;
    Vec3 velocity() const;
    const Ref<Drawable>& renderer() const { return dependencies.renderer; }
    /// The first clip that is playing, or nothing.
    std::string CurrentAnimation() const;

protected:
    BaseEnemy() = default;
};

} // namespace cubeburst
