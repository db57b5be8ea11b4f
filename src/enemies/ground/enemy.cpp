/*
 * Turns the state machine's decisions into movement, sight, attacks and death effects. Its
 * handlers call in here for looking, turning, animation and attacks, and read the outcome from
 * flags such as isFollowing and isAttacking. Sight and damage both lead to isFollowing, by a
 * routine that looks around and by the stats' damage event. An attack is a routine that plays out
 * over several frames and reports its end through a callback. OnStart must run before roaming,
 * since it records the spawn point around which RandomPoint searches.
 */
#include "enemies/ground/enemy.h"

#include "enemies/enemy_manager.h"
#include "enemies/ground/enemy_state_machine.h"
#include "enemies/ground/enemy_weapon.h"
#include "enemies/red_flash.h"
#include "enemies/remove_body.h"
#include "enemies/stats.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/drawable.h"
#include "frame/locator.h"
#include "frame/ui/killstreak.h"
#include "levels/balance/balance_central.h"
#include "levels/economy/cube_pickup_manager.h"
#include "player/props/pickups.h"

namespace cubeburst {

namespace {

constexpr int kMovementLayer = -1;    // below the attack clips
constexpr float kLookInterval = 0.5f; // seconds
constexpr int kRoamTries = 5;
constexpr float kRoamRadius = 5;
constexpr float kBurstHeight = 1;
constexpr float kDropHeight = 1.5f;

} // namespace

COMPONENT(Enemy) {
    FIELDS(enemyType);
    OPERATIONS(SetFollow);
}

void Enemy::OnCreate() {
    if (dependencies.animation) Initialize_Animations();
    if (dependencies.navigation) Initialize_Navigation();
}

void Enemy::Initialize_Animations() {
    Animation& animation = *dependencies.animation;
    animation.wrapMode = WrapMode::Loop;
    // These override the general loop mode set just above, so that a shot plays through once
    // instead of repeating.
    for (const std::string_view clip : {AnimationName::Shoot, AnimationName::Fire})
        animation.State(clip).wrapMode = WrapMode::Once;
    for (const std::string_view clip :
         {AnimationName::Idle, AnimationName::Walk, AnimationName::Run})
        animation.State(clip).layer = kMovementLayer;
}

void Enemy::Initialize_Navigation() {
    dependencies.navigation->speed = speed.walk;
}

void Enemy::OnEnable() {
    if (dependencies.stats) dependencies.stats->onDamage.Add(*this, &Enemy::OnDamage);
}

void Enemy::OnStart() {
    // Recorded once, so that roaming stays around this place however far the enemy has walked
    // since.
    spawnPoint = position();
    state = State::Init;
    // Init has an enter handler and nothing else. Unless it is marked as pending here, the machine
    // would stay in Init for good.
    if (dependencies.stateMachine) dependencies.stateMachine->enter = true;
    if (!dependencies.stats) return;
    dependencies.stats->events.onDamageTaken.Add(*this, &Enemy::Damage);
    dependencies.stats->events.onNoMoreHealth.Add(*this, &Enemy::Dead);
}

void Enemy::OnDisable() {
    if (dependencies.stats) dependencies.stats->onDamage.Remove(*this);
}

std::optional<CastHit> Enemy::FirstInSight(Vec3 eye, Vec3 point) {
    return Physics::Linecast(eye, point, Physics::kCastLayers.Without(Layer::EnemyHead),
                             Triggers::Ignore);
}

Routine Enemy::SetFollowByDistance() {
    // The condition is checked again after each wait, so a hit that starts the follow meanwhile
    // ends the loop. No wait lies between the check and the assignment, so a false result cannot
    // undo a follow begun elsewhere.
    while (MayStartFollowing()) {
        isFollowing = SeesTarget();
        co_await Seconds(kLookInterval);
    }
}

bool Enemy::SeesTarget() const {
    // The cheap test on squared distances comes first and spares the raycast for a player out of
    // range.
    if (SquaredDistance(position(), target->Position()) >= distance.pow2Listen()) return false;
    const Vec3 eye = eyePointPosition();
    const auto hit =
        Physics::Raycast(eye, target->Position() - eye, distance.listen, properties.sightMask);
    // The first collider on the sight mask decides: a wall in front of the player hides him.
    return hit && hit->collider->HasTag(Tag::Player);
}

void Enemy::SetFollow() {
    if (MayStartFollowing()) isFollowing = true;
}

void Enemy::Attack(std::function<void()> onOver) {
    // A refused call also drops its `onOver`, which is then never called.
    if (isAttacking) return;
    onAttackOver = std::move(onOver);
    Start(IE_Attack());
}

Routine Enemy::IE_Attack() {
    const Ref<Animation> animation = dependencies.animation;
    isAttacking = true;
    if (animation) animation->CrossFade(AnimationName::Aim);
    // Half the aim clip: a clip of 1 second means a wait of 0.5.
    co_await Seconds(ClipLength(AnimationName::Aim) / 2);
    // An enemy that explodes skips the shot, yet still reaches the end below, so the caller hears
    // that the attack is over.
    if (!behaviour.explode && Time::Delta() > 0) {
        if (dependencies.weapon) dependencies.weapon->Fire();
        if (animation) animation->Play(AnimationName::Fire);
        co_await Seconds(ClipLength(AnimationName::Fire));
    }
    // Cleared before the callback, so that the callback may begin another attack at once.
    isAttacking = false;
    if (onAttackOver) onAttackOver();
}

float Enemy::ClipLength(std::string_view clip) const {
    return dependencies.animation ? dependencies.animation->State(clip).Length() : 0;
}

void Enemy::PlayAnimationByType(std::string_view clip, float fade) {
    const Ref<Animation>& animation = dependencies.animation;
    if (!animation) return;
    // Humans blend between clips. The others switch at once and ignore `fade`, and for them idling
    // means that no clip plays.
    if (properties.type == Type::Human) {
        animation->CrossFade(clip, fade);
    } else if (clip == AnimationName::Idle) {
        animation->StopAll();
    } else {
        animation->Play(clip);
    }
}

std::optional<Vec3> Enemy::RandomPoint() const {
    if (!dependencies.navigation) return std::nullopt;
    for (int tries = 0; tries < kRoamTries; ++tries) {
        const Vec3 point = spawnPoint + Random().InsideUnitSphere() * kRoamRadius;
        // The random point may lie in the air or inside a wall, so it is snapped to the mesh. The
        // search distance is the square of the agent's height: 4 for a height of 2.
        if (const auto onMesh =
                Navigation::SamplePosition(point, Square(dependencies.navigation->height)))
            return onMesh;
    }
    return std::nullopt;
}

float Enemy::Rotate(Vec3 targetDelta) {
    // Measured before the turn, so callers compare what was left to turn at the start of this
    // frame.
    const float angle = Angle(transform().Forward(), targetDelta);
    // A zero direction gives no rotation to look along. The step is a share of the remaining turn:
    // at a rotation speed of 5, a frame of 0.02 seconds covers a tenth of it, so the turn slows
    // towards its end.
    if (angle != 0 && Normalized(targetDelta) != Vec3())
        Slerp(LookRotation(targetDelta), Time::Delta() * speed.rotation);
    return angle;
}

void Enemy::Slerp(Quat rotation, float t) {
    transform().SetRotation(cubeburst::Slerp(transform().Rotation(), rotation, t));
}

void Enemy::OnDamage(float, Vec3, Vec3) {
    SetFollow();
}

void Enemy::Damage() {
    // Hits in quick succession would otherwise leave two flashes working on one renderer.
    flash.Stop();
    flash = Start(RedFlash(renderer()));
}

void Enemy::Dead() {
    // Not on its own source, which goes with the body in a moment.
    cubeburst::Audio::PlayAt(audio.deadClip, position());
    if (dependencies.manager && dependencies.manager->cubeManager) {
        dependencies.manager->cubeManager->SpawnBlocks(
            position() + kUp * kBurstHeight, renderer() ? renderer()->GetMaterial() : nullptr);
    }
    DropGun();
    const Ref<EnemyManager> manager = Locator::Get<EnemyManager>();
    if (manager && manager->killstreakCounter) manager->killstreakCounter->AddKill();
}

void Enemy::DropGun() const {
    // Taken from the ragdoll prefab. Without a gun there, nothing is dropped.
    const Ref<Object> gun = RemoveBody::GunOf(dependencies.ragdollPrefab);
    if (!gun) return;
    const Ref<Object> dropped =
        Instantiate(*gun, position() + kUp * kDropHeight, gun->transform().Rotation());
    const Ref<AmmoPickupC17> ammo = dropped->Get<AmmoPickupC17>();
    if (ammo && BalanceCentral::instance) {
        // Raised on the dropped copy, so the prefab keeps its own amount and later drops do not
        // add up.
        ammo->ammoToAdd =
            BalanceCentral::RaisedWhole(ammo->ammoToAdd, BalanceCentral::instance->GetAmmoDrops());
    }
}

} // namespace cubeburst
