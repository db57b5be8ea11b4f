#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace cubeburst {

struct CastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    /// How far the ray or the shape travelled.
    float distance = 0;

    /// The collider's own object.
    Object& object() const { return collider->object(); }
    /// Empty when the collider has no body, or is gone.
    Ref<Rigidbody> Body() const { return collider ? collider->Body() : nullptr; }
};

enum class Triggers { Hit, Ignore };

/// Questions about the colliders as they stand right now. A cast passes over any collider that it
/// starts inside. Directions need not be normalised, and a zero direction hits nothing.
class Physics {
public:
    static constexpr float kGravity = 9.81f;
    static constexpr LayerMask kCastLayers = LayerMask::All().Without(Layer::IgnoreCasts);

    static std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float distance = kInfinity,
                                          LayerMask mask = kCastLayers,
                                          Triggers triggers = Triggers::Hit);
    static std::optional<CastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = kCastLayers,
                                           Triggers triggers = Triggers::Hit);
    static std::optional<CastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                             float distance = kInfinity,
                                             LayerMask mask = kCastLayers,
                                             Triggers triggers = Triggers::Hit);
    /// `end1` and `end2` are the centres of the capsule's two spheres.
    static std::optional<CastHit> CapsuleCast(Vec3 end1, Vec3 end2, float radius, Vec3 direction,
                                              float distance = kInfinity,
                                              LayerMask mask = kCastLayers,
                                              Triggers triggers = Triggers::Hit);
    /// The box lies along the world's axes.
    static std::optional<CastHit> BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                          float distance = kInfinity, LayerMask mask = kCastLayers,
                                          Triggers triggers = Triggers::Hit);

    /// Each collider once, in the order in which they were switched on.
    static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius,
                                                    LayerMask mask = LayerMask::All(),
                                                    Triggers triggers = Triggers::Hit);
    /// Whether anything is in the way of such a capsule.
    static bool CheckCapsule(Vec3 end1, Vec3 end2, float radius, LayerMask mask = kCastLayers,
                             Triggers triggers = Triggers::Hit);

    /// Switches contacts and triggers between two layers. `content/physics.yaml` has the defaults.
    static void IgnoreLayerCollision(Layer a, Layer b, bool ignore = true);
    static bool LayersCollide(Layer a, Layer b);
};

} // namespace cubeburst
