#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace cubeburst {

/// A coarse picture, drawn on this thread, of how near the opaque terrain comes in each
/// direction from the eye, so that what lies wholly behind it is never handed to the driver.
///
/// It errs on the side of showing: a pixel holds terrain only where that covers the whole of it,
/// and a box is hidden only where every pixel it touches holds terrain nearer than the box's
/// nearest corner.
class Occlusion {
public:
    static constexpr IVec2 kSize{320, 176};

    /// Forgets what was drawn. Until the next call, quads are placed by `viewProjection`.
    void Begin(const Mat4& viewProjection);
    /// Draws a run of a mesh of quads, as Mesh::AddQuad lays them out, placed in the world by
    /// `model`.
    void Add(const Mesh& mesh, std::size_t firstIndex, std::size_t indexCount, const Mat4& model);
    /// Readies the picture for `Hides`.
    void Finish();
    /// Whether terrain hides the whole of the box, given in the world.
    bool Hides(const Bounds& bounds) const;

private:
    static constexpr int kBlock = 8;
    static constexpr IVec2 kBlocks = kSize / kBlock;

    /// A convex polygon, with `x` and `y` in pixels and `z` the reciprocal of the distance along
    /// the view.
    void Fill(std::span<Vec3> corners);
    bool CoversAll(IVec2 low, IVec2 high, float nearness) const;

    Mat4 viewProjection;
    /// Of the nearest terrain that covers each pixel, as the reciprocal of its distance, or zero
    /// where there is none: the least that it takes anywhere in the pixel.
    std::vector<float> nearness = std::vector<float>(kSize.x * kSize.y + 3); // see FillRow
    /// The least of `nearness` in each block of pixels.
    std::vector<float> blockNearness = std::vector<float>(kBlocks.x * kBlocks.y);
    bool empty = true;
};

} // namespace cubeburst
