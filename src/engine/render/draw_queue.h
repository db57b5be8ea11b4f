#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace cubeburst {

class Camera;

Mat4 Placement(Vec3 position, Quat rotation, Vec3 scale);

/// A point light as one frame sees it.
struct Lamp {
    Vec3 position;
    float range = 1;
    Vec3 radiance;
    bool baked = false;
};

/// One mesh in one place. It points into components, so it lasts only while a frame is drawn.
struct DrawItem {
    bool IsBlended() const { return blend == Blend::Alpha || blend == Blend::Additive; }
    /// Whether its light comes from its vertex colours.
    bool IsTerrain() const {
        return material->shading == Shading::Baked || material->shading == Shading::Water;
    }

    const Asset<Mesh>* mesh = nullptr;
    const Material* material = nullptr;
    const Asset<Texture>* texture = nullptr;
    Blend blend = Blend::Opaque;
    Mat4 matrix;
    Bounds bounds;
    Color tint;
    float distance = 0;
};

/// What one camera sees, culled and in drawing order.
class DrawQueue {
public:
    /// Replaces the contents by what the running drawables hand over.
    void Collect(const Camera& camera);

    /// A `texture` replaces the material's. The arguments must outlive the frame.
    void Add(const Asset<Mesh>& mesh, const Material& material, const Mat4& matrix, Color tint);
    void Add(const Asset<Mesh>& mesh, const Material& material, const Mat4& matrix, Color tint,
             const Asset<Texture>& texture);
    bool Sees(const Bounds& bounds) const;
    /// The rotation of a quad that faces the camera.
    Quat Facing(float roll) const { return eyeRotation * AngleAxis(roll, kForward); }

    /// Objects, with equal ones side by side, and then the terrain from near to far.
    std::span<const DrawItem* const> Solid() const { return solid; }
    /// From far to near.
    std::span<const DrawItem* const> Blended() const { return blended; }
    const std::vector<Lamp>& Lamps() const { return lamps; }

private:
    void SetView(const Camera& camera);
    void CollectLamps();
    void Sort();

    Vec3 eye;
    Quat eyeRotation;
    std::array<Vec4, 6> planes;
    float pixelAtOneMetre = 0; // across, or 0 for a camera that sees no depth
    std::vector<DrawItem> items;
    std::vector<const DrawItem*> solid;
    std::vector<const DrawItem*> blended;
    std::vector<Lamp> lamps;
};

} // namespace cubeburst
