/*
 * Builds Bullet shapes and answers distance, overlap, sweep and ray queries between convex ones.
 * GapBetween is the base: Overlap reads its sign, and Sweep calls it repeatedly while moving
 * closer. CastRay sweeps a point, except at boxes, where it solves the hit directly. An empty
 * result differs in meaning: from GapBetween it means that no gap could be measured, as when the
 * shapes are deep in each other, but from Sweep and CastRay it means no hit.
 */
#include "engine/physics/detail/convex.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace cubeburst {
namespace {

/// Bullet rounds edges by this much. Its default would put a groove between any two blocks.
constexpr float kMargin = 0.002f;
// Gives flat boxes some thickness. It must stay above kMargin, which Bullet takes off a box's half
// size to get its core.
constexpr float kSmallestExtent = 0.005f;
/// A sweep has arrived when it is this close.
constexpr float kTouch = 0.0005f;
constexpr int kMostSweepSteps = 32;

std::unique_ptr<btConvexShape> MakeHull(const std::vector<Vec3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    hull->setMargin(kMargin);
    // `false` puts off the bounds until recalcLocalAabb, instead of renewing them for every point.
    for (const Vec3& point : points) hull->addPoint(ToBullet(point), false);
    hull->optimizeConvexHull();
    hull->recalcLocalAabb();
    return hull;
}

// Expects a length along one axis at most. Bullet wants the full distance between the cap centers,
// hence the doubling: a half line of 0.5 with radius 0.5 gives a capsule 2 long.
std::unique_ptr<btConvexShape> MakeRound(Vec3 extents, float radius) {
    if (extents.x > 0) return std::make_unique<btCapsuleShapeX>(radius, 2 * extents.x);
    if (extents.y > 0) return std::make_unique<btCapsuleShape>(radius, 2 * extents.y);
    if (extents.z > 0) return std::make_unique<btCapsuleShapeZ>(radius, 2 * extents.z);
    return std::make_unique<btSphereShape>(radius);
}

// Works in the box's frame and keeps the latest entry and the earliest exit over the three pairs
// of faces. From x -3 along +x at a box of half size 1, it enters at 2 and leaves at 4, so the hit
// is at 2. A ray that starts inside enters below 0 and hits nothing.
std::optional<Gap> CastRayAtBox(const Ray& ray, float distance, const btBoxShape& box,
                                const btTransform& place) {
    const btVector3 origin = place.invXform(ToBullet(ray.origin));
    const btVector3 direction = ToBullet(ray.direction) * place.getBasis();
    const btVector3 extents = box.getHalfExtentsWithMargin();
    float enter = -kInfinity;
    float leave = distance;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray along this pair of faces never crosses them, and dividing by its direction would
        // blow up. It misses if it runs outside them.
        if (std::abs(direction[axis]) < SIMD_EPSILON) {
            if (std::abs(origin[axis]) > extents[axis]) return {};
            continue;
        }
        const float side = Sign(direction[axis]) * extents[axis];
        const float near = (-side - origin[axis]) / direction[axis];
        // The face entered last is the one that is hit, so it gives the normal.
        if (near > enter) face = axis;
        enter = std::max(enter, near);
        leave = std::min(leave, (side - origin[axis]) / direction[axis]);
    }
    if (enter < 0 || enter > leave) return {};
    return Gap{enter, ray.At(enter),
               FromBullet(place.getBasis().getColumn(face)) * -Sign(direction[face])};
}

} // namespace

Pose Pose::Of(const btTransform& transform) {
    const btQuaternion turn = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Quat(turn.w(), turn.x(), turn.y(), turn.z())};
}

btTransform Pose::AsBullet() const {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       ToBullet(position));
}

// The pose as seen from `frame`: position 3 in an unturned frame at 1 becomes 2.
Pose Pose::Within(const Pose& frame) const {
    const Quat back = Inverse(frame.rotation);
    return {back * (position - frame.position), back * rotation};
}

bool NearlySame(Vec3 a, Vec3 b) {
    return SquaredDistance(a, b) < Square(2e-4f);
}

bool NearlySame(Quat a, Quat b) {
    // q and -q are the same rotation, so the nearer sign is compared.
    const Quat difference = glm::dot(a, b) < 0 ? a + b : a - b;
    return glm::dot(difference, difference) < Square(1e-5f);
}

std::unique_ptr<btConvexShape> MakeBulletShape(const Shape& shape) {
    // The order matters: a hull wins over the other fields, and a radius leads to a round shape
    // even when there are extents.
    if (!shape.hull.empty()) return MakeHull(shape.hull);
    if (shape.radius > 0) return MakeRound(shape.extents, shape.radius);
    auto box = std::make_unique<btBoxShape>(ToBullet(glm::max(shape.extents, kSmallestExtent)));
    box->setMargin(kMargin);
    return box;
}

Bounds Convex::GetBounds() const {
    btVector3 min;
    btVector3 max;
    shape->getAabb(place, min, max);
    return {FromBullet(min), FromBullet(max)};
}

std::optional<Gap> GapBetween(const Convex& first, const Convex& second) {
    // Bullet measures between the shapes without their margins, in the first one's frame.
    btGjkEpaSolver2::sResults cores;
    if (!btGjkEpaSolver2::Distance(first.shape, first.place, second.shape, second.place,
                                   btVector3(0, 1, 0), cores))
        return {};
    // The normal points from the second shape towards the first, so adding the second's margin
    // along it puts the point on that one's surface. A sphere's margin is its radius: radii 1 and
    // 0.5 with centers 4 apart leave a gap of 2.5. The distance is negative when only the margins
    // overlap.
    const Vec3 normal = FromBullet(first.place.getBasis() * cores.normal);
    const float margin = second.shape->getMargin();
    return Gap{cores.distance - first.shape->getMargin() - margin,
               FromBullet(cores.witnesses[1]) + normal * margin, normal};
}

bool Overlap(const Convex& first, const Convex& second) {
    const std::optional<Gap> gap = GapBetween(first, second);
    return !gap || gap->distance < 0;
}

// A shape that already overlaps the target at the start gets no hit.
std::optional<Gap> Sweep(Convex moving, Vec3 direction, float distance, const Convex& target) {
    std::optional<Gap> gap = GapBetween(moving, target);
    if (!gap || gap->distance < 0) return {};

    // Advance to the plane that separates the two, again and again: that can never overshoot.
    const Vec3 start = moving.Center();
    float travelled = 0;
    for (int step = 0; step < kMostSweepSteps; ++step) {
        // How much of the gap each unit of travel closes: at 0.5, a gap of 1 takes a travel of 2.
        // Near zero or below, the shape slides past or moves away.
        const float approach = -Dot(direction, gap->normal);
        if (approach < 1e-3f) return {};
        travelled += std::max(gap->distance, 0.0f) / approach;
        if (travelled > distance) return {};
        if (gap->distance < kTouch) break;
        moving.place.setOrigin(ToBullet(start + direction * travelled));
        const std::optional<Gap> next = GapBetween(moving, target);
        // The cores have met, so the last measured gap still supplies the point and normal.
        if (!next) break;
        gap = next;
    }
    return Gap{travelled, gap->point, gap->normal};
}

std::optional<Gap> CastRay(const Ray& ray, float distance, const Convex& target) {
    if (target.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return CastRayAtBox(ray, distance, static_cast<const btBoxShape&>(*target.shape),
                            target.place);
    }
    return Sweep(PointAt(ray.origin), ray.direction, distance, target);
}

Convex PointAt(Vec3 position) {
    // Static, because the returned Convex keeps a pointer to it.
    static const btSphereShape point(0);
    return {&point, Pose{position, {}}.AsBullet()};
}

} // namespace cubeburst
