/*
 * Small helpers that vehicles use to aim, look, shoot and blow up, followed by a component that
 * leans a body. The helpers keep nothing between calls, so the ones that turn something gradually
 * have to be called again each frame. BodyTilt splits its work in two: the start and stop methods
 * only set the wanted lean, and the step after each frame moves the actual lean towards it.
 */
#include "enemies/vehicles/vehicle_tools.h"

#include "enemies/older/character_damage.h"
#include "enemies/stats.h"
#include "engine/prelude.h"
#include "frame/locator.h"
#include "levels/economy/cube_pickup_manager.h"

namespace cubeburst {

Ref<Transform> FindTransform(std::string_view name) {
    const Ref<Object> found = FindObject(name);
    return found ? &found->transform() : nullptr;
}

void FindPlayerIfUnset(Ref<Transform>& player) {
    if (!player) player = FindTransform(VehicleObject::kPlayer);
}

Ref<CubePickupManager> CubePoolOr(const Ref<CubePickupManager>& pool) {
    return pool ? pool : Locator::Get<CubePickupManager>();
}

void BlowUp(Vec3 position, const Ref<CubePickupManager>& pool, const Asset<Material>& material,
            int bursts, const Ref<Object>& effect) {
    if (effect) Instantiate(*effect, position, Quat());
    const Ref<CubePickupManager> cubes = CubePoolOr(pool);
    // Without a pool there are no cubes, but the effect above still appears.
    for (int burst = 0; cubes && burst < bursts; ++burst) cubes->SpawnBlocks(position, material);
}

void HitWithFullForce(Object& enemy) {
    if (const Ref<Stats> stats = enemy.Get<Stats>()) stats->Damage(stats->maxHealth);
    if (const Ref<CharacterDamage> npc = enemy.Get<CharacterDamage>())
        npc->ApplyDamage(npc->hitPoints, {}, {});
}

Vec3 TurnedTowards(Vec3 from, Vec3 to, float maxRadians) {
    // The full turn between the two directions is cut down to the limit and then applied to
    // `from`, so the result keeps the length of `from`.
    return RotateTowards(Quat(), FromToRotation(from, to), maxRadians * kRadToDeg) * from;
}

void SteerTowards(Transform& turning, Vec3 direction, float rate) {
    turning.Face(TurnedTowards(Flat(turning.Forward()), Flat(direction), rate * Time::Delta()));
}

bool EaseTowards(Transform& turning, Vec3 direction, float sharpness) {
    constexpr float kFacing = 0.5f; // degrees
    // No direction means nothing to turn to, so a caller that waits for the turn to finish is not
    // held up.
    if (Normalized(direction) == Vec3()) return true;
    const Quat facing = LookRotation(direction);
    turning.SetRotation(Slerp(turning.Rotation(), facing, sharpness * Time::Delta()));
    return Angle(turning.Rotation(), facing) < kFacing;
}

Vec3 SpreadAround(Vec3 target, Vec3 shooter, float degrees) {
    // The miss grows with distance: 5 degrees at 100 units is about 8.7 units along each chosen
    // axis of the world.
    const float miss = Distance(target, shooter) * std::tan(degrees * kDegToRad);
    const int sideways = Random().Range(-1, 2);
    const int upwards = Random().Range(-1, 2);
    return target + miss * Vec3(sideways, upwards, 0);
}

float PitchDownTo(Vec3 target, Vec3 flier, float heightOffset) {
    return std::atan(Divide(flier.y - (target.y + heightOffset), Distance(flier, target))) *
           kRadToDeg;
}

std::optional<CastHit> LookFor(Vec3 target, Transform& eye, float range, LayerMask mask) {
    constexpr float kSwingRate = 10; // radians a second
    // This must come before LookAt, which would turn the eye to the target at once and leave the
    // ray no lag. At 60 frames a second the ray swings at most about 9.5 degrees from the old
    // forward axis.
    const Vec3 direction =
        TurnedTowards(eye.Forward(), target - eye.Position(), kSwingRate * Time::Delta());
    eye.LookAt(target);
    return Physics::Raycast(eye.Position(), direction, range, mask);
}

bool IsPlayerHit(const std::optional<CastHit>& hit) {
    return hit && hit->object().HasTag(Tag::Player);
}

void Launch(const Ref<Object>& projectile, const Transform& muzzle) {
    if (!projectile) return;
    // It is placed first, so that whatever runs on activation finds it at the muzzle.
    projectile->transform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
    projectile->SetActive(true);
}

void SetParents(const std::vector<Ref<Transform>>& points, const Ref<Object>& parent) {
    for (const Ref<Transform>& point : points) {
        if (point) point->object().SetParent(parent);
    }
}

COMPONENT(LeftBehind) {}

COMPONENT(BodyTilt) {
    FIELDS(helicopterTransform, frontTiltDegrees, backTiltDegrees, sidesTiltDegrees, frontTilt,
           backTilt, leftTilt, rightTilt);
    OPERATIONS(StartFrontTilt, StartBackTilt, StartLeftTilt, StartRightTilt, StopTilts);
}

void BodyTilt::StartFrontTilt() {
    frontTilt = true;
    // Front and back share x, left and right share y. The last call on an axis wins, and the two
    // axes combine.
    wantedLean.x = frontTiltDegrees;
}

void BodyTilt::StartBackTilt() {
    backTilt = true;
    wantedLean.x = -backTiltDegrees;
}

void BodyTilt::StartLeftTilt() {
    leftTilt = true;
    wantedLean.y = sidesTiltDegrees;
}

void BodyTilt::StartRightTilt() {
    rightTilt = true;
    wantedLean.y = -sidesTiltDegrees;
}

void BodyTilt::StopTilts() {
    // The flags stay set here; OnAfterFrame clears them when the body is level again.
    wantedLean = {};
}

void BodyTilt::OnAfterFrame() {
    constexpr float kRate = 60; // degrees a second
    if (lean == wantedLean) return;
    for (const int axis : {0, 1})
        lean[axis] = MoveTowards(lean[axis], wantedLean[axis], kRate * Time::Delta());
    // Roll goes into z and yaw is written as 0, so the heading has to come from a parent
    // transform.
    if (helicopterTransform) helicopterTransform->SetLocalEulerAngles({lean.x, 0, lean.y});
    if (lean == Vec2() && wantedLean == Vec2()) frontTilt = backTilt = leftTilt = rightTilt = false;
}

} // namespace cubeburst
