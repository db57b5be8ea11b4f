#pragma once

#include "engine/render/art/palette.h"
#include "engine/render/mesh.h"

namespace cubeburst {

/// A face of a model with its own pixels. Its uv run 0..1 over them until the skin is packed.
struct Facet {
    std::array<Mesh::Vertex, 4> corners;
    Picture pixels;
};

/// Turns the shapes of one model document into facets, measured in the model's pixels.
class ShapeBuilder {
public:
    explicit ShapeBuilder(const Value& document);

    /// Reads a list of boxes and voxel drawings.
    std::vector<Facet> Build(const Value& shapes) const;

private:
    std::vector<Facet> BuildShape(const Value& shape) const;
    std::vector<Facet> BuildBox(const Value& shape) const;
    std::vector<Facet> BuildVoxels(const Value& shape) const;
    bool Glows(std::string_view colorName) const;
    template <class ColorAt>
    Facet PaintFacet(const BoxSide& side, const Bounds& box, IVec2 size, bool glows,
                     ColorAt colorAt) const;

    Palette palette;
    std::vector<std::string> glowing;
    float noise;
};

/// Swaps left and right.
void Mirror(std::vector<Facet>& facets);

/// Packs the facets' pixels into one picture without gaps, and points their uv into it.
Picture PackSkin(std::vector<Facet*> facets);

} // namespace cubeburst
