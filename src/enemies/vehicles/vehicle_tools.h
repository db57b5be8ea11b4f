#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/material.h"

// What tanks, helicopters and drones have in common.
namespace cubeburst {

class CubePickupManager;

/// The scene objects that vehicles find by name.
namespace VehicleObject {
inline constexpr std::string_view kPlayer = "FPS Player";
inline constexpr std::string_view kHelicopter = "NPC-Helicopter";
inline constexpr std::string_view kCubePool = "CubePickupManager";
} // namespace VehicleObject

/// Empty when there is no such object.
Ref<Transform> FindTransform(std::string_view name);
/// Fills a reference that the scene left unset.
void FindPlayerIfUnset(Ref<Transform>& player);
/// `pool`, or the level's own when that is unset.
Ref<CubePickupManager> CubePoolOr(const Ref<CubePickupManager>& pool);

/// A vehicle's end: some bursts of cubes in its colours, and a copy of `effect` when that is set.
void BlowUp(Vec3 position, const Ref<CubePickupManager>& pool, const Asset<Material>& material,
            int bursts, const Ref<Object>& effect);
/// Deals an enemy as much damage as it has health.
void HitWithFullForce(Object& enemy);

/// `from` turned towards `to` by at most that many radians.
Vec3 TurnedTowards(Vec3 from, Vec3 to, float maxRadians);
/// Turns the forward axis towards a level direction, at a rate in radians a second.
void SteerTowards(Transform& turning, Vec3 direction, float rate);
/// Eases towards facing along a direction, and says whether it does to within half a degree.
bool EaseTowards(Transform& turning, Vec3 direction, float sharpness);

/// One of nine points around the target: its own place, or a miss of `degrees` along x, y or both.
Vec3 SpreadAround(Vec3 target, Vec3 shooter, float degrees);
/// How far down a flier looks at a target, in degrees.
float PitchDownTo(Vec3 target, Vec3 flier, float heightOffset);
/// Casts from an eye that is still swinging round, which then faces the target.
std::optional<CastHit> LookFor(Vec3 target, Transform& eye, float range, LayerMask mask);
bool IsPlayerHit(const std::optional<CastHit>& hit);

/// Puts a pooled projectile at the muzzle and switches it on. An empty one is a dropped shot.
void Launch(const Ref<Object>& projectile, const Transform& muzzle);
/// They keep their places in the world.
void SetParents(const std::vector<Ref<Transform>>& points, const Ref<Object>& parent);

/// Keeps a vehicle's waypoints and markers in its template without their travelling with it.
class LeftBehind : public Component {
    DECLARE_COMPONENT(LeftBehind, Component);

private:
    void OnCreate() override { object().SetParent({}); }
};

/// Leans a flier's body, a degree in each sixtieth of a second.
class BodyTilt : public Component {
    DECLARE_COMPONENT(BodyTilt, Component);

public:
    Ref<Transform> helicopterTransform; // the body
    float frontTiltDegrees = 0;
    float backTiltDegrees = 0;
    float sidesTiltDegrees = 0;

    void StartFrontTilt();
    void StartBackTilt();
    void StartLeftTilt();
    void StartRightTilt();
    void StopTilts();
    float GetFrontTiltDegrees() const { return frontTiltDegrees; }

protected:
    BodyTilt() = default;

private:
    void OnAfterFrame() override;

    // The tilts since the body was last level
    bool frontTilt = false;
    bool backTilt = false;
    bool leftTilt = false;
    bool rightTilt = false;

    Vec2 lean; // pitch and roll
    Vec2 wantedLean;
};

} // namespace cubeburst
