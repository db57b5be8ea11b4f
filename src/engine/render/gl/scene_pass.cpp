/*
 * Turns what a camera sees into a list of draw steps, then plays that list to OpenGL. ScenePlanner
 * sorts out solid items, the sky and blended items, in that order, and fills a SceneRecord whose
 * steps point by offset into its shared vectors, runs and joined indices. ScenePass walks the
 * steps in the same order, picks or builds a program for each variant and sends state, uniforms
 * and index ranges. The layout of the vectors is an agreement between AddObjects, AddTerrain,
 * DrawStep and the shaders, so all of them must change together.
 */
#include "engine/render/gl/scene_pass.h"

#include <GLES3/gl3.h>
#include <glm/matrix.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/quality.h"

namespace cubeburst::gl {
namespace {

// At 6 vectors each, 40 copies take 240. The vertex shader's matrix adds 4 and its other uniforms
// 5, which makes 249; 42 copies would already need 261.
constexpr int kMostCopies = 40; // fits the 256 vectors that every driver offers
// A software driver holds only a few flushed parts of a picture at once, and a draw that needs
// another waits for the oldest to be filled in. Small parts keep that wait short.
constexpr int kTrianglesPerFlush = 2500;
constexpr int kVectorsPerCopy = 6;
// Each lamp takes two vectors, so this must agree with the array of 4 and the loop in
// kTerrainShader.
constexpr std::size_t kTerrainLamps = 2;
constexpr std::uint32_t kTerrainVectors = 5; // its matrix and its tint, before any lamps

// Matrix, tint and bounds may differ, since they go into each copy's own vectors. Whatever is set
// once for a call must match; scroll and culling follow from the shared material.
bool DrawsAlike(const DrawItem& a, const DrawItem& b) {
    return *a.mesh == *b.mesh && a.material == b.material && *a.texture == *b.texture &&
           a.blend == b.blend;
}

/// One light for a whole object, weakened where the object is too large for a lamp to reach all of.
Vec3 LampLightOn(const Bounds& bounds, std::span<const Lamp> lamps) {
    Vec3 light(0);
    for (const Lamp& lamp : lamps) {
        // With a range of 10, a lamp 5 away and extents of squared length 11, reach is 25 + 11 =
        // 36, and the light is weakened to (1 - 0.36) squared, about 0.41. It ends where reach
        // equals the squared range.
        const float reach =
            SquaredDistance(bounds.Center(), lamp.position) + SquaredLength(bounds.Extents());
        light += lamp.radiance * Square(Clamp01(1 - reach / Square(lamp.range)));
    }
    return glm::min(light, 1.f);
}

/// The part of a tint that is not grey.
Vec3 GlowOf(const DrawItem& item) {
    // A tint of (1, 0.5, 0.25) leaves (0.75, 0.25, 0) before the material's factor; a grey one
    // leaves nothing.
    return (Rgb(item.tint) - std::min({item.tint.r, item.tint.g, item.tint.b})) *
           item.material->tintGlow;
}

Vec4 ScrollOf(const Material& material) {
    // Whole turns make no difference to a repeating texture, and dropping them keeps the float
    // fine enough for smooth motion however long the game runs: 0.02 a second after 130 seconds is
    // 2.6, sent as 0.6.
    const auto wrapped = [](float speed) {
        return static_cast<float>(std::fmod(speed * Time::PreciseNow(), 1));
    };
    if (material.shading != Shading::Water)
        return {wrapped(material.scroll.x), wrapped(material.scroll.y), 0, 0};
    // Two layers drift against each other.
    const Vec2 flow = material.scroll + Vec2(0.02f, 0.008f);
    // The shader adds the last two to the texel with its axes swapped. For a material without
    // scroll the layers move by (0.02, 0.008) and (-0.013, -0.011) a second.
    return {wrapped(flow.x), wrapped(flow.y), wrapped(flow.y - 0.021f), wrapped(flow.x - 0.031f)};
}

} // namespace

void SceneRecord::Reset() {
    clearing = Clearing::None;
    steps.clear();
    skyAt = 0;
    sky.clear();
    vectors.clear();
    runs.clear();
    joined.clear();
    statistics = {};
}

void ScenePlanner::Plan(const Camera& camera, bool isFirst, SceneRecord& into, TextureFeed& feed) {
    record = &into;
    textures = &feed;
    record->Reset();
    queue.Collect(camera);
    SetView(camera);

    const bool keepsColor = camera.clear == Camera::Clear::Depth && !isFirst;
    // A later camera that keeps the colour and has nothing queued clears nothing at all, so its
    // record holds neither steps nor sky.
    if (!keepsColor || !queue.Solid().empty() || !queue.Blended().empty()) {
        record->clearing = keepsColor ? SceneRecord::Clearing::Depth : SceneRecord::Clearing::All;
        record->background =
            camera.clear == Camera::Clear::Sky ? HorizonColor() : camera.backgroundColor;
    }
    AddItems(queue.Solid());
    // The sky goes after the solid steps, whose depth hides it where they cover it, and before the
    // blended ones, which need it behind them. With 3 solid steps it is drawn ahead of step 3.
    record->skyAt = record->steps.size();
    // The sky's vertices are directions with a w of 0, which an orthographic matrix would leave at
    // 0, with nothing to divide by. Such a camera shows the horizon colour alone.
    if (camera.clear == Camera::Clear::Sky && !camera.orthographic)
        BuildSky(camera.transform().Position(), record->viewProjection, record->sky, clouds);
    AddItems(queue.Blended());
}

void ScenePlanner::SetView(const Camera& camera) {
    record->viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec2 ramp = camera.orthographic ? Vec2(0) : Environment::Current().fog.Ramp();
    const Vec3 slope = camera.transform().Forward() * ramp.x;
    // Packs the ramp so that one dot product with a world position gives the fog, measured along
    // the view and not as true distance. For a ramp of (0.01, -0.2), a point 70 ahead gets 0.7 -
    // 0.2 = 0.5. An orthographic camera gets a plane of zeros and so no fog.
    record->fogPlane = {slope, ramp.y - Dot(slope, camera.transform().Position())};
    fogColor = Rgb(HorizonColor());
    bakedTint = Environment::BakedTint();
    const Ref<Light> sun = Light::Sun();
    record->ambient = Vec4(Rgb(Environment::Current().ambient), 0);
    record->sunColor = sun ? Vec4(sun->Radiance(), 0) : Vec4(0);
    record->toSun = sun ? Vec4(-sun->transform().Forward(), 0) : Vec4(0);
}

// Joins only neighbours, so the queue's order holds, which blending depends on. A stretch of 100
// alike objects becomes steps of 40, 40 and 20; terrain is added one item at a time.
void ScenePlanner::AddItems(Items items) {
    while (!items.empty()) {
        const DrawItem& first = *items.front();
        std::size_t count = 1;
        if (first.IsTerrain()) {
            AddTerrain(first,
                       Quality::Current().terrainLights ? queue.Lamps() : std::span<const Lamp>());
        } else {
            while (count < items.size() && count < kMostCopies && DrawsAlike(first, *items[count]))
                ++count;
            AddObjects(items.first(count));
        }
        items = items.subspan(count);
    }
}

void ScenePlanner::AddObjects(Items copies) {
    const DrawItem& first = *copies.front();
    const bool lit = first.material->shading == Shading::Lit;
    // This reference lasts until the next AddStep, which may move the steps elsewhere in memory.
    SceneRecord::Step& step = AddStep(first, false, copies.size() > 1);
    std::vector<Vec4>& vectors = record->vectors;
    step.firstVector = static_cast<std::uint32_t>(vectors.size());
    for (const DrawItem* item : copies) {
        // The fourth row of an object's matrix is 0, 0, 0, 1, so three rows are enough and a
        // vector is saved for each copy.
        const Mat4 rows = glm::transpose(item->matrix);
        const Color color = item->tint * item->material->color;
        const Vec4 lamps = lit ? Vec4(LampLightOn(item->bounds, queue.Lamps()), 1) : Vec4(0);
        vectors.insert(vectors.end(), {rows[0], rows[1], rows[2], Vec4(Rgb(color), color.a), lamps,
                                       Vec4(GlowOf(*item), 0)});
    }
    step.vectorCount = static_cast<std::uint32_t>(copies.size() * kVectorsPerCopy);
    step.copies = static_cast<int>(copies.size());
    // AddRuns reads step.copies, so it comes after that is set.
    AddRuns(first, step);
}

void ScenePlanner::AddTerrain(const DrawItem& item, std::span<const Lamp> lamps) {
    std::array<Vec4, 2 * kTerrainLamps> nearLamps{};
    const Vec3 color = Rgb(item.tint * item.material->color);
    std::size_t used = 0;
    for (const Lamp& lamp : lamps) {
        // The first two lamps of the span that reach the item are taken, and later ones are passed
        // over even if they are nearer.
        if (lamp.baked || used == nearLamps.size()) continue;
        if (Distance(item.bounds.ClosestPoint(lamp.position), lamp.position) >= lamp.range)
            continue;
        // For a range of 8 this is 1/64, so the shader finds 1 - 16/64 = 0.75 at a distance of 4,
        // and squares it to 0.5625.
        nearLamps[used++] = {lamp.position, 1 / Square(lamp.range)};
        // The shader adds this to vertex colours that are already tinted, so the item's colour has
        // to be in it. The baked tint stays out, as it scales only the baked light.
        nearLamps[used++] = {lamp.radiance * color, 0};
    }
    SceneRecord::Step& step = AddStep(item, used > 0, false);
    std::vector<Vec4>& vectors = record->vectors;
    step.firstVector = static_cast<std::uint32_t>(vectors.size());
    vectors.insert(vectors.end(), {item.matrix[0], item.matrix[1], item.matrix[2], item.matrix[3],
                                   Vec4(color * bakedTint, 1)});
    // Both pairs go in even for one lamp: the shader reads all four vectors, and a pair of zeros
    // adds no light.
    if (used > 0) vectors.insert(vectors.end(), nearLamps.begin(), nearLamps.end());
    step.vectorCount = static_cast<std::uint32_t>(vectors.size()) - step.firstVector;
    AddRuns(item, step);
}

SceneRecord::Step& ScenePlanner::AddStep(const DrawItem& item, bool withLamps, bool instanced) {
    const Material& material = *item.material;
    const bool water = material.shading == Shading::Water;
    const std::shared_ptr<const Texture>& texture = item.texture->Shared();
    if (texture) textures->Note(texture);
    const float opacity = item.IsTerrain() ? item.tint.a * material.color.a : 1;
    // Additive items fade to black in fog, because adding the fog's colour would brighten what
    // lies behind them. The opacity in w matters to terrain alone; objects carry theirs in each
    // copy's colour.
    return record->steps.emplace_back(SceneRecord::Step{
        .variant = {item.IsTerrain(), water, texture != nullptr, item.blend == Blend::Cutout,
                    withLamps, instanced},
        .mesh = item.mesh->Shared(),
        .texture = texture,
        .blend = item.blend,
        .culled = !material.twoSided && !water,
        .writesDepth = !item.IsBlended(),
        .fogColor = Vec4(item.blend == Blend::Additive ? Vec3(0) : fogColor, opacity),
        .scroll = ScrollOf(material),
    });
}

void ScenePlanner::AddRuns(const DrawItem& item, SceneRecord::Step& step) {
    Renderer::Statistics& statistics = record->statistics;
    const auto count = [&](std::size_t indices, int copies) {
        ++statistics.drawCalls;
        statistics.instances += copies;
        statistics.triangles += static_cast<int>(indices / 3) * copies;
    };
    const std::vector<std::uint32_t>& indices = (*item.mesh)->indices;
    // Runs belong to a single item, so several copies draw the whole mesh and leave runCount at 0.
    if (step.copies > 1) return count(indices.size(), step.copies);
    const std::span<const DrawQueue::Run> runs = queue.Runs(item);
    std::vector<DrawQueue::Run>& drawn = record->runs;
    step.firstRun = static_cast<std::uint32_t>(drawn.size());
    step.joined = runs.size() > 1;
    if (!step.joined) {
        drawn.insert(drawn.end(), runs.begin(), runs.end());
    } else {
        // In the order of the mesh, so that faces at one depth cover each other as they would.
        // What may reach past the view's edges is cut by the driver in a slower way, which it
        // takes for all of a call as soon as one vertex needs it: those runs go apart.
        std::vector<std::uint32_t>& joined = record->joined;
        for (const DrawQueue::Run& run : runs) {
            // The first test keeps a step from growing the last run of the step before it. Runs of
            // 6, 6 and 3 indices, the last at the edge, become one of 12 and one of 3, the second
            // starting 12 further into the joined list.
            if (drawn.size() == step.firstRun || drawn.back().atEdge != run.atEdge)
                drawn.push_back({joined.size(), 0, run.atEdge});
            const auto first = indices.begin() + static_cast<std::ptrdiff_t>(run.first);
            joined.insert(joined.end(), first, first + static_cast<std::ptrdiff_t>(run.count));
            drawn.back().count += run.count;
        }
    }
    step.runCount = static_cast<std::uint32_t>(drawn.size()) - step.firstRun;
    for (const DrawQueue::Run& run : std::span(drawn).subspan(step.firstRun)) count(run.count, 1);
}

void ScenePlanner::PlanWarmUp(SceneRecord& into, TextureFeed& feed) {
    record = &into;
    textures = &feed;
    record->Reset();
    // The driver builds its own code for each shader with each state, the depth test among it.
    record->clearing = SceneRecord::Clearing::Depth;
    const auto blank = [](bool smooth, bool repeat) {
        return Asset<Texture>::Make({Picture({64, 64}), smooth, repeat, {}});
    };
    const Asset<Texture> none, pixels = blank(false, false), soft = blank(true, false),
                               blocks = blank(false, true);
    const std::tuple<Shading, Blend, const Asset<Texture>&> usualWays[] = {
        {Shading::Lit, Blend::Opaque, none},     {Shading::Lit, Blend::Opaque, pixels},
        {Shading::Lit, Blend::Alpha, none},      {Shading::Lit, Blend::Alpha, pixels},
        {Shading::Lit, Blend::Alpha, soft},      {Shading::Lit, Blend::Additive, none},
        {Shading::Lit, Blend::Additive, pixels}, {Shading::Lit, Blend::Additive, soft},
        {Shading::Baked, Blend::Opaque, blocks}, {Shading::Baked, Blend::Cutout, blocks},
        {Shading::Water, Blend::Alpha, blocks},
    };
    const Lamp lamp;
    for (const auto& [shading, blend, texture] : usualWays) {
        const Asset<Material> material = Material::Plain(shading, blend);
        // The steps take shared pointers to the mesh and texture, so the record outlives these
        // local assets.
        const DrawItem item{&Mesh::Quad(), material.Get(), &texture, blend, {}, {}, {}};
        AddItems(std::array{&item});
        if (item.IsTerrain()) {
            // Offers a lamp directly, whatever the quality setting that AddItems heeds, to reach
            // the shader with lamps.
            AddTerrain(item, {&lamp, 1});
        } else {
            AddItems(std::array{&item, &item}); // as alike copies
        }
    }
    record->skyAt = record->steps.size();
}

ScenePass::ScenePass(Uploads& uploads)
    : uploads(uploads), skyProgram(kSkyShader, ""),
      skyBuffer(sizeof(SkyVertex),
                {{3, offsetof(SkyVertex, offset)}, {0, offsetof(SkyVertex, color)}}) {
    glFrontFace(GL_CW);
    // A face at the same depth as an earlier one covers it, which is why the order within a mesh
    // matters.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void ScenePass::Draw(const SceneRecord& record) {
    if (record.clearing != SceneRecord::Clearing::None) {
        const Color ground = record.background;
        glEnable(GL_DEPTH_TEST);
        // Clearing depth obeys the depth mask, which the sky or a blended step may have left off.
        glDepthMask(GL_TRUE);
        glClearColor(ground.r, ground.g, ground.b, 1);
        glClear(GL_DEPTH_BUFFER_BIT |
                (record.clearing == SceneRecord::Clearing::All ? GL_COLOR_BUFFER_BIT : 0));
    }
    unflushedTriangles = 0;
    inUse = nullptr; // the view is another camera's
    if (!record.joined.empty()) {
        // Sent without touching the element buffer of whichever mesh is bound.
        glBindBuffer(GL_COPY_WRITE_BUFFER, joinedIndices);
        glBufferData(GL_COPY_WRITE_BUFFER,
                     static_cast<GLsizeiptr>(record.joined.size() * sizeof(std::uint32_t)),
                     record.joined.data(), GL_STREAM_DRAW);
    }
    for (std::size_t index = 0; index < record.steps.size(); ++index) {
        if (index == record.skyAt) DrawSky(record);
        DrawStep(record, record.steps[index]);
    }
    // With nothing blended, skyAt lies past the last step and the loop never meets it.
    if (record.skyAt == record.steps.size()) DrawSky(record);
}

void ScenePass::DrawStep(const SceneRecord& record, const SceneRecord::Step& step) {
    Program& program = Use(step.variant, record);
    program.Set("fogColor", step.fogColor);
    program.Set("scroll", step.scroll);
    if (step.texture) uploads.Bind(step.texture);
    SetBlend(step.blend);
    glDepthMask(step.writesDepth);
    step.culled ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);

    const Vec4* vectors = record.vectors.data() + step.firstVector;
    if (step.variant.terrain) {
        program.Set("model", Mat4(vectors[0], vectors[1], vectors[2], vectors[3]));
        program.Set("tint", vectors[4]);
        if (step.variant.lamps)
            program.Set("lamps", vectors + kTerrainVectors,
                        static_cast<int>(step.vectorCount - kTerrainVectors));
    } else {
        // The array in the program holds 6 vectors, or 240 when instanced, and AddObjects marks a
        // step as instanced exactly when it has more than one copy, so the count fits.
        program.Set("copies", vectors, static_cast<int>(step.vectorCount));
    }

    uploads.Bind(step.mesh);
    if (step.copies > 1) return DrawIndices(0, step.mesh->indices.size(), step.copies);
    // The element buffer belongs to the mesh's vertex array, which keeps its own for later.
    if (step.joined) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, joinedIndices);
    for (const DrawQueue::Run& run : std::span(record.runs).subspan(step.firstRun, step.runCount))
        DrawIndices(run.first, run.count, 1);
    // Otherwise the mesh's vertex array would keep the joined list, and its next draw would read
    // wrong indices.
    if (step.joined) uploads.BindIndices(step.mesh);
}

void ScenePass::DrawSky(const SceneRecord& record) {
    if (record.sky.empty()) return;
    SetBlend(Blend::Opaque);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    skyProgram.Use();
    skyProgram.Set("viewProjection", record.viewProjection);
    skyBuffer.Fill(record.sky.data(), record.sky.size(), true);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(record.sky.size()));
    // The sky's program is now bound, so the next step must bind its own again, even if it is the
    // one used before the sky.
    inUse = nullptr;
}

// Builds a program when its variant is first met. The map never moves its entries, so inUse stays
// valid as more are added.
Program& ScenePass::Use(const Variant& variant, const SceneRecord& record) {
    auto found = programs.find(variant);
    if (found == programs.end()) {
        std::string defines =
            fmt::format("#define MOST_COPIES {}\n", variant.instanced ? kMostCopies : 1);
        if (variant.water) defines += "#define WATER\n";
        if (variant.textured) defines += "#define TEXTURED\n";
        if (variant.cutout) defines += "#define CUTOUT\n";
        if (variant.lamps) defines += "#define LAMPS\n";
        found =
            programs.try_emplace(variant, variant.terrain ? kTerrainShader : kObjectShader, defines)
                .first;
    }
    Program& program = found->second;
    // The camera's uniforms are sent only when the program changes. Draw clears inUse for each
    // record so that the new view reaches every program it uses.
    if (std::exchange(inUse, &program) == &program) return program;

    program.Use();
    program.Set("viewProjection", record.viewProjection);
    program.Set("fogPlane", record.fogPlane);
    program.Set("ambient", record.ambient);
    program.Set("sunColor", record.sunColor);
    program.Set("toSun", record.toSun);
    return program;
}

void ScenePass::DrawIndices(std::size_t first, std::size_t count, int copies) {
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), copies);
    // A call of 900 indices and 10 copies counts 3000 triangles and flushes at once; calls are
    // never split.
    unflushedTriangles += static_cast<int>(count / 3) * copies;
    if (unflushedTriangles >= kTrianglesPerFlush) Flush();
}

void ScenePass::Flush() {
    if (software) glFlush();
    unflushedTriangles = 0;
}

} // namespace cubeburst::gl
