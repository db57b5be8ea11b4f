#pragma once

#include "engine/scene/component.h"

namespace cubeburst {

/// Hears of a transform's moves, for a system that cannot afford to poll. After one notice the next
/// comes only when the place in the world has been read again.
class TransformWatcher {
public:
    explicit TransformWatcher(Transform& watched);
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    /// It must go before the transform does.
    virtual ~TransformWatcher();

    /// Must not touch any transform.
    virtual void OnMoved() = 0;

private:
    Transform& watched;
};

/// Where an object is. Values that are not finite are refused with a fault.
class Transform final : public Component {
    DECLARE_COMPONENT(Transform, Component);

public:
    // Relative to the parent

    Vec3 LocalPosition() const { return local.position; }
    Quat LocalRotation() const { return local.rotation; }
    Vec3 LocalEulerAngles() const { return cubeburst::EulerAngles(local.rotation); }
    Vec3 LocalScale() const { return local.scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(Euler(angles)); }
    void SetLocalScale(Vec3 scale);

    // In the world

    Vec3 Position() const { return InWorld().position; }
    Quat Rotation() const { return InWorld().rotation; }
    Vec3 EulerAngles() const { return cubeburst::EulerAngles(Rotation()); }
    /// The product of the scales up the hierarchy. Nothing is ever sheared.
    Vec3 Scale() const { return InWorld().scale; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    Mat4 Matrix() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 angles) { SetRotation(Euler(angles)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    /// Moves by an offset in world axes.
    void Move(Vec3 offset) { SetPosition(Position() + offset); }
    /// Moves along its own axes.
    void MoveLocally(Vec3 offset) { Move(Rotation() * offset); }
    /// Turns about its own axes.
    void Rotate(Vec3 angles) { SetLocalRotation(local.rotation * Euler(angles)); }
    /// Swings about a line in the world.
    void RotateAround(Vec3 point, Vec3 axis, float angle);
    /// A near-zero direction changes nothing.
    void Face(Vec3 direction, Vec3 up = kUp);
    void LookAt(Vec3 point, Vec3 up = kUp) { Face(point - Position(), up); }

    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 direction) const { return Rotation() * direction; }
    Vec3 InverseTransformDirection(Vec3 direction) const { return Inverse(Rotation()) * direction; }

    /// Changes whenever the place in the world may have; systems compare it to skip what stood
    /// still.
    std::uint32_t Version() const {
        InWorld();
        return version;
    }

private:
    friend class Object;
    friend class TransformWatcher;
    friend class World;

    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };

    const Placement& InWorld() const {
        if (stale) Refresh();
        return world;
    }
    const Placement& ParentInWorld() const;
    void SetInWorld(const Placement& placement);
    void Refresh() const;
    void Invalidate();

    std::vector<TransformWatcher*> watchers;
    Placement local;
    mutable Placement world;
    mutable std::uint32_t version = 0;
    mutable bool stale = true; // when set, it is set on every descendant too
};

} // namespace cubeburst
