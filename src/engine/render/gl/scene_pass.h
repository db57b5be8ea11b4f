#pragma once

#include <map>

#include "engine/render/draw_queue.h"
#include "engine/render/gl/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"

namespace cubeburst::gl {

/// Which build of the scene's shaders a draw takes.
struct Variant {
    bool terrain = false;
    bool water = false;
    bool textured = false;
    bool cutout = false;
    bool lamps = false;
    /// Takes its copies from an array by the instance's number, which costs on every vertex what
    /// a single copy does not need.
    bool instanced = false;

    auto operator<=>(const Variant&) const = default;
};

/// All that a camera draws, in order, worked out on the game's thread. The render thread only
/// hands it to the driver.
struct SceneRecord {
    enum class Clearing : std::uint8_t { None, Depth, All };

    /// A mesh in one or more places, with the state and uniforms that it is drawn with.
    struct Step {
        Variant variant;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Texture> texture; // none when untextured
        Blend blend = Blend::Opaque;
        bool culled = true;      // back faces are left out
        bool writesDepth = true; // false for what is blended
        Vec4 fogColor;           // w is the opacity
        Vec4 scroll;
        // In `vectors`: the copies of an object, or for the terrain the columns of its matrix,
        // its tint and, with lamps, those.
        std::uint32_t firstVector = 0;
        std::uint32_t vectorCount = 0;
        // In `runs`, what a single copy draws, each run with a call: one of the mesh's own or,
        // for more, stretches of `joined`. More copies draw the whole mesh.
        std::uint32_t firstRun = 0;
        std::uint32_t runCount = 0;
        bool joined = false;
        int copies = 1;
    };

    /// Empties it, keeping its room.
    void Reset();

    Clearing clearing = Clearing::None;
    Color background;
    Mat4 viewProjection;
    Vec4 fogPlane;
    Vec4 ambient;
    Vec4 sunColor;
    Vec4 toSun;
    std::vector<Step> steps;
    std::size_t skyAt = 0; // the index of the step before which the sky is drawn
    std::vector<SkyVertex> sky;
    std::vector<Vec4> vectors;
    std::vector<DrawQueue::Run> runs;
    /// Runs that lie apart in their meshes, copied together so that they take fewer calls: a
    /// software driver pays for every call on top of its triangles.
    std::vector<std::uint32_t> joined;
    Renderer::Statistics statistics;
};

/// Works out what a camera sees and how it is drawn. It touches no OpenGL.
class ScenePlanner {
public:
    /// The first camera of a frame has nothing to draw over, so it always clears the colour. The
    /// textures that it draws are noted in `textures`.
    void Plan(const Camera& camera, bool isFirst, SceneRecord& record, TextureFeed& textures);
    /// Draws once in each usual way, so that the driver compiles nothing in the middle of a fight.
    void PlanWarmUp(SceneRecord& record, TextureFeed& textures);

private:
    using Items = std::span<const DrawItem* const>;

    void SetView(const Camera& camera);
    void AddItems(Items items);
    void AddObjects(Items copies);
    void AddTerrain(const DrawItem& item, std::span<const Lamp> lamps);
    SceneRecord::Step& AddStep(const DrawItem& item, bool withLamps, bool instanced);
    /// The runs of a single copy, or the whole mesh for more.
    void AddRuns(const DrawItem& item, SceneRecord::Step& step);

    DrawQueue queue;
    CloudCells clouds;
    // Of the camera being planned
    SceneRecord* record = nullptr;
    TextureFeed* textures = nullptr;
    Vec3 fogColor;
    Vec3 bakedTint;
};

/// Draws what a camera sees into the bound framebuffer.
class ScenePass {
public:
    explicit ScenePass(Uploads& uploads);

    void Draw(const SceneRecord& record);
    /// A software driver transforms on this thread and fills pixels on others, but only what has
    /// been flushed: this lets it start on what is drawn so far.
    void Flush();

private:
    Program& Use(const Variant& variant, const SceneRecord& record);
    void DrawStep(const SceneRecord& record, const SceneRecord::Step& step);
    void DrawSky(const SceneRecord& record);
    void DrawIndices(std::size_t first, std::size_t count, int copies);

    Uploads& uploads;
    const bool software = IsSoftware();
    Handle joinedIndices{Handle::Kind::Buffer};
    int unflushedTriangles = 0;
    std::map<Variant, Program> programs;
    Program* inUse = nullptr;
    Program skyProgram;
    VertexBuffer skyBuffer;
};

} // namespace cubeburst::gl
