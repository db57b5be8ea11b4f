#pragma once

#include <memory>
#include <optional>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"

namespace cubeburst {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct Pose {
    Vec3 position;
    Quat rotation;

    static Pose Of(const Transform& transform) {
        return {transform.Position(), transform.Rotation()};
    }
    static Pose Of(const btTransform& transform);

    btTransform AsBullet() const;
    Vec3 Apply(Vec3 point) const { return position + rotation * point; }
    Pose operator*(const Pose& inner) const {
        return {Apply(inner.position), rotation * inner.rotation};
    }
    /// This pose as seen from `frame`.
    Pose Within(const Pose& frame) const;
};

/// Whether two values differ by no more than the rounding that a change of parent brings.
bool NearlySame(Vec3 a, Vec3 b);
bool NearlySame(Quat a, Quat b);

/// The Bullet shape for `shape`, around the shape's own centre.
std::unique_ptr<btConvexShape> MakeBulletShape(const Shape& shape);

/// A shape at a place in the world.
struct Convex {
    const btConvexShape* shape = nullptr;
    btTransform place = btTransform::getIdentity();

    Vec3 Center() const { return FromBullet(place.getOrigin()); }
    Bounds GetBounds() const;
};

/// The shortest way between two shapes, or the way one travels to meet the other.
struct Gap {
    float distance = 0; // below 0 when they overlap
    Vec3 point;         // on the second shape
    Vec3 normal;        // out of the second shape
};

/// Nothing when they are so deep in each other that there is no nearest point.
std::optional<Gap> GapBetween(const Convex& first, const Convex& second);
bool Overlap(const Convex& first, const Convex& second);

// `direction` is a unit vector. Whatever starts inside the target misses it.
std::optional<Gap> Sweep(Convex moving, Vec3 direction, float distance, const Convex& target);
std::optional<Gap> CastRay(const Ray& ray, float distance, const Convex& target);

Convex PointAt(Vec3 position);

} // namespace cubeburst
