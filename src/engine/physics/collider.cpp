/*
 * Describes each kind of collider as Shapes in its object's axes, with the scale already applied,
 * and tells the physics mirror when something changes. Enabling adds the collider to the current
 * mirror; after that, changes reach it through the proxy, and without a proxy they only alter the
 * stored fields.
 */
#include "engine/physics/collider.h"

#include "engine/physics/detail/mirror.h"

namespace cubeburst {
namespace {

// A negative scale mirrors the center but must not give a negative size: at x scale -2, a center
// of 1 and an extent of 0.5 become -2 and 1.
Shape ScaledBox(const Bounds& box, Vec3 scale) {
    return {box.Center() * scale, glm::abs(box.Extents() * scale), 0, {}};
}

} // namespace

// Each turned axis reaches as far as its absolute parts, and the radius adds the same on every
// side. Extents of (1, 1, 0) turned 45 degrees about z reach about 1.41 in x and y. `hull` is not
// read here, so the extents have to cover it.
Bounds Shape::BoundsAt(Vec3 position, Quat rotation) const {
    const Vec3 reach = glm::abs(rotation * kRight) * extents.x +
                       glm::abs(rotation * kUp) * extents.y +
                       glm::abs(rotation * kForward) * extents.z + radius;
    return Bounds::Around(position + rotation * center, reach * 2.f);
}

COMPONENT(Collider) {
    FIELDS(friction, bounciness);
    PROPERTY(isTrigger, IsTrigger, SetTrigger);
    READOUT(bounds, GetBounds);
    ORDER(Class::kEngineOrder);
}

Collider::Collider() = default;

Collider::~Collider() = default;

Ref<Rigidbody> Collider::Body() const {
    return GetInParents<Rigidbody>();
}

Bounds Collider::GetBounds() const {
    const Pose pose = Pose::Of(transform());
    // Starts empty rather than at zero, which would pull the world's origin into the box. Without
    // shapes the result is a point at the object.
    std::optional<Bounds> all;
    for (const Shape& shape : Shapes()) {
        const Bounds bounds = shape.BoundsAt(pose.position, pose.rotation);
        if (!all) all = bounds;
        all->Include(bounds);
    }
    return all.value_or(Bounds{pose.position, pose.position});
}

void Collider::OnEnable() {
    Mirror::Current().Add(*this);
}

void Collider::OnDisable() {
    // Goes through the proxy, so it leaves the mirror that it was added to, whichever is current
    // now.
    if (proxy) proxy->mirror.Remove(*this);
}

void Collider::OnHierarchyChanged() {
    if (!proxy) return;
    proxy->mayHaveOtherBody = true;
    proxy->mirror.Queue(*proxy);
}

void Collider::Reshape() {
    if (proxy) proxy->mirror.QueueRebuild(*proxy);
}

COMPONENT(CenteredCollider) {
    PROPERTY(center, Center, SetCenter);
}

COMPONENT(BoxCollider) {
    PROPERTY(size, Size, SetSize);
}

std::vector<Shape> BoxCollider::Shapes() const {
    return {ScaledBox(Bounds::Around(Center(), size), transform().Scale())};
}

COMPONENT(SphereCollider) {
    PROPERTY(radius, Radius, SetRadius);
}

// A sphere stays round under uneven scale by taking the largest one: radius 0.5 at scale (1, 2, 3)
// becomes 1.5.
std::vector<Shape> SphereCollider::Shapes() const {
    const Vec3 scale = glm::abs(transform().Scale());
    return {{Center() * transform().Scale(),
             {},
             std::abs(radius) * std::max({scale.x, scale.y, scale.z}),
             {}}};
}

COMPONENT(RoundedCollider) {
    PROPERTY(radius, Radius, SetRadius);
    PROPERTY(height, Height, SetHeight);
}

Shape RoundedCollider::CapsuleAlong(int axis) const {
    const Vec3 scale = glm::abs(transform().Scale());
    Shape shape;
    shape.center = Center() * transform().Scale();
    shape.radius = std::abs(radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    shape.extents[axis] = std::max(height * scale[axis] / 2 - shape.radius, 0.0f);
    return shape;
}

COMPONENT(CapsuleCollider) {
    PROPERTY(direction, Direction, SetDirection);
}

COMPONENT(BoxSetCollider) {
    PROPERTY(boxes, Boxes, SetBoxes);
}

std::vector<Shape> BoxSetCollider::Shapes() const {
    std::vector<Shape> shapes;
    shapes.reserve(boxes.size());
    for (const Bounds& box : boxes) shapes.push_back(ScaledBox(box, transform().Scale()));
    return shapes;
}

} // namespace cubeburst
