#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/occlusion.h"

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
    /// Indices of a mesh that are drawn with one call.
    struct Run {
        std::size_t first = 0;
        std::size_t count = 0;
        /// Whether it may reach past the edges of the view, where the driver cuts its triangles.
        /// Only the terrain's runs are told apart.
        bool atEdge = false;
    };

    /// Replaces the contents by what the running drawables hand over.
    void Collect(const Camera& camera);

    /// A `texture` replaces the material's. The arguments must outlive the frame.
    void Add(const Asset<Mesh>& mesh, const Material& material, const Mat4& matrix, Color tint);
    void Add(const Asset<Mesh>& mesh, const Material& material, const Mat4& matrix, Color tint,
             const Asset<Texture>& texture);
    /// Faces that hide what lies behind them, placed by `matrix`. They are not drawn.
    void AddOccluders(const Mesh& mesh, const Mat4& matrix);
    bool Sees(const Bounds& bounds) const;
    /// The parts of an item's mesh that can be seen, neighbours joined: those that face the eye,
    /// in the detail that suits their distance, and for the terrain those that lie in view and
    /// are not hidden by it. They last until the next call.
    std::span<const Run> Runs(const DrawItem& item);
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
    /// Drops what the opaque terrain hides.
    void Occlude();
    /// What a run is tested for, besides the way it faces: an object's runs lie in view and
    /// unhidden with the object.
    enum class Looks : std::uint8_t { Facing, InView, Unhidden };
    /// `backsShow` for a mesh that can be seen from both sides.
    void FindRuns(const Mesh& mesh, const Mat4& matrix, bool backsShow, Looks looks);
    void Sort();

    Vec3 eye;
    bool orthographic = false;
    Mat4 viewProjection;
    Quat eyeRotation;
    std::array<Vec4, 6> planes;
    float pixelAtOneMetre = 0; // across, or 0 for a camera that sees no depth
    std::vector<DrawItem> items;
    std::vector<const DrawItem*> solid;
    std::vector<const DrawItem*> blended;
    std::vector<Lamp> lamps;
    std::vector<std::pair<const Mesh*, Mat4>> occluders;
    Occlusion occlusion;
    std::vector<Run> runs;
};

} // namespace cubeburst
