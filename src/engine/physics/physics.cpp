/*
 * Answers casts and overlap questions by handing them to the Space that the current Mirror returns
 * from Refresh. Rays go there directly, while spheres, capsules and boxes are first wrapped in a
 * Probe, which owns a temporary Bullet shape for as long as the question lasts. Layer switches go
 * to the same Mirror.
 */
#include "engine/physics/physics.h"

#include "engine/physics/detail/mirror.h"

namespace cubeburst {
namespace {

/// A shape that exists for the length of one question.
class Probe {
public:
    explicit Probe(const Shape& shape, Quat rotation = {})
        : shape(MakeBulletShape(shape)), convex{this->shape.get(),
                                                Pose{shape.center, rotation}.AsBullet()} {}

    static Probe Sphere(Vec3 center, float radius) { return Probe({center, {}, radius, {}}); }
    static Probe Capsule(Vec3 end1, Vec3 end2, float radius) {
        // The core runs along kForward and is then turned to lie from end1 to end2. Ends 4 apart
        // with radius 1 give a half length of 2, and a capsule 6 long with its caps.
        return Probe({(end1 + end2) / 2.f, kForward * Distance(end1, end2) / 2.f, radius, {}},
                     FromToRotation(kForward, end2 - end1));
    }

    std::optional<CastHit> Cast(Vec3 direction, float distance, const Filter& filter) const {
        direction = Normalized(direction);
        if (!IsCastable(convex.Center(), direction, distance)) return {};
        return Mirror::Current().Refresh().Cast(convex, direction, distance, filter);
    }

    std::vector<const Piece*> Overlapping(const Filter& filter) const {
        return Mirror::Current().Refresh().Overlapping(convex, filter);
    }

    static bool IsCastable(Vec3 origin, Vec3 direction, float distance) {
        // Expects a direction that is already normalised, where a zero one is still zero. The
        // distance may be infinite, but a NaN fails the comparison and so hits nothing.
        return IsFinite(origin) && IsFinite(direction) && direction != Vec3() && distance > 0;
    }

private:
    // Must be declared before `convex`, which is built from this pointer and goes on using the
    // shape.
    std::unique_ptr<btConvexShape> shape;
    Convex convex;
};

} // namespace

std::optional<CastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float distance, LayerMask mask,
                                        Triggers triggers) {
    direction = Normalized(direction);
    // The filter's own default ignores triggers, so the caller's choice is always passed on.
    if (!Probe::IsCastable(origin, direction, distance)) return {};
    return Mirror::Current().Refresh().Raycast({origin, direction}, distance, {mask, triggers});
}

std::optional<CastHit> Physics::Linecast(Vec3 from, Vec3 to, LayerMask mask, Triggers triggers) {
    // The distance ends the cast at `to`; when both points are equal it is zero and nothing is
    // hit.
    return Raycast(from, to - from, Distance(from, to), mask, triggers);
}

std::optional<CastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                           float distance, LayerMask mask, Triggers triggers) {
    return Probe::Sphere(origin, radius).Cast(direction, distance, {mask, triggers});
}

std::optional<CastHit> Physics::CapsuleCast(Vec3 end1, Vec3 end2, float radius, Vec3 direction,
                                            float distance, LayerMask mask, Triggers triggers) {
    return Probe::Capsule(end1, end2, radius).Cast(direction, distance, {mask, triggers});
}

std::optional<CastHit> Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                        float distance, LayerMask mask, Triggers triggers) {
    // Negative half extents count as positive ones.
    return Probe({center, glm::abs(halfExtents), 0, {}})
        .Cast(direction, distance, {mask, triggers});
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                  Triggers triggers) {
    std::vector<const Piece*> pieces = Probe::Sphere(center, radius).Overlapping({mask, triggers});
    // Sorting by id puts the pieces of one collider side by side, so comparing with the last entry
    // removes the repeats: owners 5, 2, 5 become 2, 5, 5 and then 2, 5.
    std::ranges::sort(pieces, {}, [](const Piece* piece) { return piece->owner->id; });
    std::vector<Ref<Collider>> found;
    for (const Piece* piece : pieces) {
        Collider* collider = &piece->owner->collider;
        if (found.empty() || found.back() != collider) found.emplace_back(collider);
    }
    return found;
}

bool Physics::CheckCapsule(Vec3 end1, Vec3 end2, float radius, LayerMask mask, Triggers triggers) {
    return !Probe::Capsule(end1, end2, radius).Overlapping({mask, triggers}).empty();
}

void Physics::IgnoreLayerCollision(Layer a, Layer b, bool ignore) {
    Mirror::Current().SetLayersCollide(a, b, !ignore);
}

bool Physics::LayersCollide(Layer a, Layer b) {
    return Mirror::Current().Refresh().layers.Collide(a, b);
}

} // namespace cubeburst
