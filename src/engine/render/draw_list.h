#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.h"

namespace cubeburst {

/// Flat, blended triangles that are drawn in order on top of everything the cameras show.
struct DrawList {
    struct Vertex {
        Vec2 position; // pixels from the bottom left
        Vec2 uv;       // 0..1 from the texture's top left
        Color32 color;
    };

    /// A run of vertices, three to a triangle, that share a texture and a clipping rectangle.
    struct Batch {
        std::shared_ptr<const Texture> texture; // null for plain colour
        std::optional<Rect> clip;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

} // namespace cubeburst
