#pragma once

#include <memory>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/transform.h"

namespace cubeburst {

class Rigidbody;
struct ColliderProxy;

/// One convex part of a collider, along its object's axes and with the object's scale applied: a
/// box grown by a radius. A sphere has no box, and a capsule's box is a line.
struct Shape {
    Vec3 center;
    Vec3 extents;
    float radius = 0;
    /// When given, the shape is the hull of these points, which count from `center`.
    std::vector<Vec3> hull;

    /// The box that holds it when its object stands at that place.
    Bounds BoundsAt(Vec3 position, Quat rotation) const;
};

/// Makes its object solid, or a trigger volume. It belongs to the nearest Rigidbody on its object
/// or an ancestor, and follows the object however that is moved, scaled or switched.
///
/// Contacts need a body that is not kinematic on one side. A trigger needs any body or a character
/// mover on one side. Both are reported to each collider's object and to its body's object. A
/// collider that is switched off or destroyed gets no end hook, but its partner does while the
/// collider still exists.
class Collider : public Component {
    DECLARE_COMPONENT(Collider, Component);

public:
    ~Collider() override;

    /// A pair slides with the geometric mean of its frictions, so 0 slides on everything.
    float friction = 0.6f;
    /// 0..1; the higher one of a pair counts.
    float bounciness = 0;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger) { Change(isTrigger, trigger); }
    Layer GetLayer() const { return object().GetLayer(); }
    /// Empty for a collider that belongs to no body.
    Ref<Rigidbody> Body() const;
    /// In the world.
    Bounds GetBounds() const;
    virtual std::vector<Shape> Shapes() const = 0;

protected:
    Collider();

    template <class T>
    void Change(T& dimension, T value) {
        if (dimension == value) return;
        dimension = std::move(value);
        Reshape();
    }

private:
    friend class Mirror;

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;
    void Reshape();

    bool isTrigger = false;
    std::unique_ptr<ColliderProxy> proxy;
};

/// A collider of one simple shape around a point of its object.
class CenteredCollider : public Collider {
    DECLARE_COMPONENT(CenteredCollider, Collider);

public:
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Change(center, value); }

private:
    Vec3 center;
};

class BoxCollider : public CenteredCollider {
    DECLARE_COMPONENT(BoxCollider, CenteredCollider);

public:
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value) { Change(size, value); }
    std::vector<Shape> Shapes() const override;

private:
    Vec3 size{1, 1, 1};
};

class SphereCollider : public CenteredCollider {
    DECLARE_COMPONENT(SphereCollider, CenteredCollider);

public:
    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }
    std::vector<Shape> Shapes() const override;

private:
    float radius = 0.5f;
};

/// What the capsule collider and the character mover share.
class RoundedCollider : public CenteredCollider {
    DECLARE_COMPONENT(RoundedCollider, CenteredCollider);

public:
    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value) { Change(height, value); }

protected:
    Shape CapsuleAlong(int axis) const;

private:
    float radius = 0.5f;
    float height = 2;
};

class CapsuleCollider : public RoundedCollider {
    DECLARE_COMPONENT(CapsuleCollider, RoundedCollider);

public:
    /// The long axis: 0 is x, 1 is y, 2 is z.
    int Direction() const { return direction; }
    void SetDirection(int axis) { Change(direction, Clamp(axis, 0, 2)); }
    std::vector<Shape> Shapes() const override { return {CapsuleAlong(direction)}; }

private:
    int direction = 1;
};

/// The convex hull of the mesh in its object's MeshFilter.
class MeshCollider : public Collider {
    DECLARE_COMPONENT(MeshCollider, Collider);

public:
    /// Kept for stored snapshots: the hull is used either way.
    bool convex = true;

    std::vector<Shape> Shapes() const override;
};

/// Any number of boxes that count as one collider: the terrain of one surface tag.
class BoxSetCollider : public Collider {
    DECLARE_COMPONENT(BoxSetCollider, Collider);

public:
    /// In the object's own space.
    const std::vector<Bounds>& Boxes() const { return boxes; }
    void SetBoxes(std::vector<Bounds> value) { Change(boxes, std::move(value)); }
    std::vector<Shape> Shapes() const override;

private:
    std::vector<Bounds> boxes;
};

struct ContactPoint {
    Vec3 point;
    /// Points away from the other collider: up, for something that stands on the ground.
    Vec3 normal;
};

/// A touch between two solid colliders, as one of them sees it.
struct Contact {
    Collider& own;
    Collider& other;
    /// The other collider's body's object, or else its own.
    Object& otherObject;
    /// Never empty, except when the contact ends.
    std::vector<ContactPoint> points;
};

} // namespace cubeburst
