#pragma once

#include <map>

#include "engine/render/draw_queue.h"
#include "engine/render/gl/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"

namespace cubeburst::gl {

/// Draws what a camera sees into the bound framebuffer.
class ScenePass {
public:
    explicit ScenePass(Uploads& uploads);

    /// The first camera of a frame has nothing to draw over, so it always clears the colour.
    void Draw(const Camera& camera, bool isFirst);
    /// Draws once in each usual way, so that the driver compiles nothing in the middle of a fight.
    void WarmUp();
    /// A software driver transforms on this thread and fills pixels on others, but only what has
    /// been flushed: this lets it start on what is drawn so far.
    void Flush();

    Renderer::Statistics statistics;

private:
    using Items = std::span<const DrawItem* const>;

    struct Variant {
        bool terrain = false;
        bool water = false;
        bool textured = false;
        bool cutout = false;
        bool lamps = false;
        /// Takes its copies from an array by the instance's number, which costs on every vertex
        /// what a single copy does not need.
        bool instanced = false;

        auto operator<=>(const Variant&) const = default;
    };

    void SetView(const Camera& camera);
    void Clear(const Camera& camera, bool isFirst);
    void DrawItems(Items items);
    void DrawObjects(Items copies);
    void DrawTerrain(const DrawItem& item, std::span<const Lamp> lamps);
    void DrawSky();
    Program& Use(const Variant& variant);
    Program& Prepare(const DrawItem& item, bool withLamps, bool instanced);
    void Submit(const DrawItem& item, int copies);
    void DrawIndices(std::size_t first, std::size_t count, int copies);

    Uploads& uploads;
    const bool software = IsSoftware();
    int unflushedTriangles = 0;
    DrawQueue queue;
    std::map<Variant, Program> programs;
    Program* inUse = nullptr;
    Program skyProgram;
    VertexBuffer skyBuffer;
    std::vector<SkyVertex> skyTriangles;
    CloudCells clouds;

    // Of the camera being drawn
    Mat4 viewProjection;
    Vec4 fogPlane;
    Vec3 fogColor;
    Vec3 bakedTint;
};

} // namespace cubeburst::gl
