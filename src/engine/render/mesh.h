#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/material.h"

namespace cubeburst {

/// Triangles, whose corners run clockwise when seen from the front.
struct Mesh {
    struct Vertex {
        Vec3 position;
        /// Zero makes the vertex of a lit material glow.
        Vec3 normal;
        /// From the texture's top left.
        Vec2 uv;
        Color32 color{255, 255, 255, 255};
    };

    Mesh() = default;
    Mesh(const Mesh&) = default;
    /// glm's vectors do not promise to move without throwing, and without this promise a growing
    /// list of meshes would copy every one of them.
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(const Mesh&) = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    /// Reads `{shape: Cube}` or `{shape: Quad}`, or a model, which it joins in its rest pose.
    static Mesh Load(const Value& document);
    /// A metre wide, around the origin.
    static const Asset<Mesh>& Cube();
    /// A square metre in the xy plane, seen by looking along +z.
    static const Asset<Mesh>& Quad();

    /// Which eyes a run is drawn for. Far from the eye a coarser run stands in for a fine one
    /// that covers the same surface.
    enum class Detail : std::uint8_t { Always, Near, Far };

    /// A run of indices that a renderer may pass over where it cannot be seen: outside the view
    /// of its `bounds`, or from where `Dot(normal, eye)` is at most `nearest`, as its triangles
    /// all face that way. The eye's distance to `reach` tells the detail that it needs.
    struct Facing {
        Vec3 normal;
        float nearest = 0;
        Bounds bounds;
        Bounds reach;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Detail detail = Detail::Always;
    };

    /// The corners run clockwise. It is split along the diagonal from the first one.
    void AddQuad(const std::array<Vertex, 4>& corners);
    void Append(const Mesh& other, Vec3 offset);
    /// For a mesh whose lists were filled by hand; the functions above keep `bounds` right.
    void RecalculateBounds();
    /// Orders the triangles of a mesh without runs into one for each side of a box that they
    /// face, so that a renderer can pass over the sides that turn their backs to the eye.
    /// Triangles that face another way share a run that is always drawn.
    void GroupBySide();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    /// Optional, in order, and covering all of `indices` when present.
    std::vector<Facing> facings;
    Bounds bounds;
    /// What it is drawn with unless the renderer has a material of its own.
    Asset<Material> material;
    /// Orders meshes when drawing.
    Serial serial;
};

/// One side of a box, as it looks from outside.
struct BoxSide {
    /// Front (+z), back, left (-x), right, top and bottom.
    static const std::array<BoxSide, 6>& All();

    /// Clockwise from the top left.
    std::array<Mesh::Vertex, 4> Corners(const Bounds& box) const;

    std::string_view name;
    Vec3 normal;
    Vec3 right;
    Vec3 up;
};

} // namespace cubeburst
