/*
 * Holds the data that a ground enemy shares with its state machine and weapon, and answers simple
 * questions about it. Bind supplies the player and the manager, and set() stays false until it
 * has. The queries cope with missing parts: no eye gives the enemy's own position, no navigation a
 * zero velocity, no animation an empty name.
 */
#include "enemies/ground/base_enemy.h"

#include "enemies/enemy_manager.h"
#include "enemies/ground/enemy_state_machine.h"
#include "enemies/ground/enemy_weapon.h"
#include "enemies/stats.h"
#include "engine/animation/animation.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/drawable.h"
#include "player/props/explosive_object.h"

namespace cubeburst {

RECORD(BaseEnemy::Properties) {
    FIELDS(moveRange, lookRange, attackRange, type, sightMask);
}

RECORD(BaseEnemy::Behaviour) {
    FIELDS(currentWaypoint, attack, explode, type);
}

RECORD(BaseEnemy::Speed) {
    FIELDS(walk, run, rotation);
}

RECORD(BaseEnemy::Audio) {
    FIELDS(deadClip);
}

RECORD(BaseEnemy::Distance) {
    FIELDS(stop, attack, follow, listen);
}

RECORD(BaseEnemy::Dependencies) {
    FIELDS(eyePoint, ragdollPrefab, ragdollFlyPrefab, animation, navigation, stats, weapon, manager,
           explosive, stateMachine, renderer);
}

COMPONENT(BaseEnemy) {
    FIELDS(state, isFollowing, isAttacking, isRoaming, onFollowRange, onAttackRange, target,
           spawnPoint);
    FIELDS(properties, behaviour, speed, audio, distance, dependencies);
    READOUT(CurrentAnimation, CurrentAnimation);
}

// Leaves out currentWaypoint, so two behaviours that differ only there are equal.
bool BaseEnemy::Behaviour::operator==(const Behaviour& other) const {
    return attack == other.attack && explode == other.explode && type == other.type;
}

// Leaves out ragdollFlyPrefab, weapon and explosive: enemies that differ only in their weapon
// compare equal here. A new member takes part only once it is added to the tie.
bool BaseEnemy::Dependencies::operator==(const Dependencies& other) const {
    const auto compared = [](const Dependencies& of) {
        return std::tie(of.eyePoint, of.ragdollPrefab, of.animation, of.navigation, of.stats,
                        of.manager, of.stateMachine, of.renderer);
    };
    return compared(*this) == compared(other);
}

void BaseEnemy::Bind(EnemyManager& manager, Transform& player, const Bounds& playerBounds) {
    dependencies.manager = &manager;
    target = &player;
    // A copy from the moment of binding, which does not follow the player as target does.
    targetBounds = playerBounds;
}

Vec3 BaseEnemy::eyePointPosition() const {
    return dependencies.eyePoint ? dependencies.eyePoint->Position() : position();
}

Vec3 BaseEnemy::velocity() const {
    return dependencies.navigation ? dependencies.navigation->Velocity() : Vec3();
}

std::string BaseEnemy::CurrentAnimation() const {
    const Ref<Animation>& animation = dependencies.animation;
    if (!animation) return {};
    // When several clips play at once, the order of byName decides which is named, not how
    // strongly each one shows.
    for (const auto& [name, clip] : animation->clips.byName) {
        if (animation->IsPlaying(name)) return name;
    }
    return {};
}

} // namespace cubeburst
