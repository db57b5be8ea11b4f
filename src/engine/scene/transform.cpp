/*
 * Keeps each object's place relative to its parent, and works out its place in the world only when
 * that is read. The setters for the world convert to local values, and a changed local value goes
 * through Invalidate, which marks the whole subtree stale and tells the watchers. The next read
 * finds the mark and calls Refresh, which has the parent refreshed first.
 */
#include "engine/scene/transform.h"

#include "engine/scene/faults.h"

namespace cubeburst {
namespace {

bool Accepts(const Transform& transform, bool finite) {
    if (!finite) Faults::Record(&transform, "was given a value that is not finite");
    return finite;
}

Vec3 Unscaled(Vec3 v, Vec3 scale) {
    return {Divide(v.x, scale.x), Divide(v.y, scale.y), Divide(v.z, scale.z)};
}

} // namespace

TransformWatcher::TransformWatcher(Transform& watched) : watched(watched) {
    // A transform that is already stale gives no notice until it has been read, and a new one
    // starts out stale.
    watched.watchers.push_back(this);
}

TransformWatcher::~TransformWatcher() {
    std::erase(watched.watchers, this);
}

COMPONENT(Transform) {
    PROPERTY(localPosition, LocalPosition, SetLocalPosition);
    PROPERTY(localEulerAngles, LocalEulerAngles, SetLocalEulerAngles);
    PROPERTY(localRotation, LocalRotation,
             SetLocalRotation); // after the angles, so copies are exact
    PROPERTY(localScale, LocalScale, SetLocalScale);
    READOUT(position, Position);
    READOUT(rotation, Rotation);
    READOUT(eulerAngles, EulerAngles);
}

void Transform::SetLocalPosition(Vec3 position) {
    // An equal value costs no refresh and no notice. NaN equals nothing, not even itself, so it
    // gets past the comparison and is refused by Accepts.
    if (position == local.position || !Accepts(*this, IsFinite(position))) return;
    local.position = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    // One infinite or NaN part is enough to make the dot product not finite, so a single test
    // covers all four.
    if (rotation == local.rotation || !Accepts(*this, std::isfinite(glm::dot(rotation, rotation))))
        return;
    local.rotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (scale == local.scale || !Accepts(*this, IsFinite(scale))) return;
    local.scale = scale;
    Invalidate();
}

Mat4 Transform::Matrix() const {
    const Placement& placement = InWorld();
    Mat4 matrix = glm::mat4_cast(placement.rotation);
    // Scaling the columns of the rotation applies the scale before the turn, as TransformPoint
    // does.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= placement.scale[axis];
    matrix[3] = Vec4(placement.position, 1);
    return matrix;
}

void Transform::SetPosition(Vec3 position) {
    if (!Accepts(*this, IsFinite(position))) return;
    const Placement& parent = ParentInWorld();
    // Undoes Refresh in reverse order: shift, turn, scale. Under an unturned parent at x = 10 with
    // scale 2, a world x of 16 is stored as (16 - 10) / 2 = 3.
    SetLocalPosition(
        Unscaled(Inverse(parent.rotation) * (position - parent.position), parent.scale));
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(Inverse(ParentInWorld().rotation) * rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float angle) {
    const Quat turn = AngleAxis(angle, axis);
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::Face(Vec3 direction, Vec3 up) {
    if (Normalized(direction) != Vec3()) SetRotation(LookRotation(direction, up));
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
    return Position() + Rotation() * (Scale() * localPoint);
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    return Unscaled(InverseTransformDirection(worldPoint - Position()), Scale());
}

const Transform::Placement& Transform::ParentInWorld() const {
    static const Placement origin;
    const Object* parent = object().parent;
    return parent ? parent->transform().InWorld() : origin;
}

void Transform::SetInWorld(const Placement& placement) {
    SetPositionAndRotation(placement.position, placement.rotation);
    // World scales are products, so the parent's is divided out: 6 in the world under a parent of
    // 2 is stored as 3.
    SetLocalScale(Unscaled(placement.scale, ParentInWorld().scale));
}

void Transform::Refresh() const {
    const Placement& parent = ParentInWorld();
    world.position = parent.position + parent.rotation * (parent.scale * local.position);
    world.rotation = parent.rotation * local.rotation;
    world.scale = parent.scale * local.scale;
    // Counts refreshes, not changes: three moves between two reads raise it by one.
    ++version;
    stale = false;
}

void Transform::Invalidate() {
    // A stale transform has only stale descendants, since none of them can be refreshed without
    // refreshing this one. The walk can therefore stop here, and the watchers are not told twice.
    if (std::exchange(stale, true)) return;
    for (TransformWatcher* watcher : watchers) watcher->OnMoved();
    for (const auto& child : object().children) child->transform().Invalidate();
}

} // namespace cubeburst
