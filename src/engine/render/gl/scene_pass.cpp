#include "engine/render/gl/scene_pass.h"

#include <GLES3/gl3.h>
#include <glm/matrix.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/quality.h"

namespace cubeburst::gl {
namespace {

constexpr int kMostCopies = 40; // fits the 256 vectors that every driver offers
// A software driver holds only a few flushed parts of a picture at once, and a draw that needs
// another waits for the oldest to be filled in. Small parts keep that wait short.
constexpr int kTrianglesPerFlush = 2500;
constexpr int kVectorsPerCopy = 6;
constexpr std::size_t kTerrainLamps = 2;

bool DrawsAlike(const DrawItem& a, const DrawItem& b) {
    return *a.mesh == *b.mesh && a.material == b.material && *a.texture == *b.texture &&
           a.blend == b.blend;
}

/// One light for a whole object, weakened where the object is too large for a lamp to reach all of.
Vec3 LampLightOn(const Bounds& bounds, std::span<const Lamp> lamps) {
    Vec3 light(0);
    for (const Lamp& lamp : lamps) {
        const float reach =
            SquaredDistance(bounds.Center(), lamp.position) + SquaredLength(bounds.Extents());
        light += lamp.radiance * Square(Clamp01(1 - reach / Square(lamp.range)));
    }
    return glm::min(light, 1.f);
}

/// The part of a tint that is not grey.
Vec3 GlowOf(const DrawItem& item) {
    return (Rgb(item.tint) - std::min({item.tint.r, item.tint.g, item.tint.b})) *
           item.material->tintGlow;
}

Vec4 ScrollOf(const Material& material) {
    const auto wrapped = [](float speed) {
        return static_cast<float>(std::fmod(speed * Time::PreciseNow(), 1));
    };
    if (material.shading != Shading::Water)
        return {wrapped(material.scroll.x), wrapped(material.scroll.y), 0, 0};
    // Two layers drift against each other.
    const Vec2 flow = material.scroll + Vec2(0.02f, 0.008f);
    return {wrapped(flow.x), wrapped(flow.y), wrapped(flow.y - 0.021f), wrapped(flow.x - 0.031f)};
}

} // namespace

ScenePass::ScenePass(Uploads& uploads)
    : uploads(uploads), skyProgram(kSkyShader, ""),
      skyBuffer(sizeof(SkyVertex),
                {{3, offsetof(SkyVertex, offset)}, {0, offsetof(SkyVertex, color)}}) {
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void ScenePass::Draw(const Camera& camera, bool isFirst) {
    queue.Collect(camera);
    SetView(camera);
    Clear(camera, isFirst);
    unflushedTriangles = 0;
    DrawItems(queue.Solid());
    if (camera.clear == Camera::Clear::Sky && !camera.orthographic) {
        BuildSky(camera.transform().Position(), viewProjection, skyTriangles, clouds);
        DrawSky();
    }
    DrawItems(queue.Blended());
}

void ScenePass::SetView(const Camera& camera) {
    viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec2 ramp = camera.orthographic ? Vec2(0) : Environment::Current().fog.Ramp();
    const Vec3 slope = camera.transform().Forward() * ramp.x;
    fogPlane = {slope, ramp.y - Dot(slope, camera.transform().Position())};
    fogColor = Rgb(HorizonColor());
    bakedTint = Environment::BakedTint();
}

void ScenePass::Clear(const Camera& camera, bool isFirst) {
    const bool keepsColor = camera.clear == Camera::Clear::Depth && !isFirst;
    if (keepsColor && queue.Solid().empty() && queue.Blended().empty()) return;
    const Color ground =
        camera.clear == Camera::Clear::Sky ? HorizonColor() : camera.backgroundColor;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(ground.r, ground.g, ground.b, 1);
    glClear(GL_DEPTH_BUFFER_BIT | (keepsColor ? 0 : GL_COLOR_BUFFER_BIT));
}

void ScenePass::DrawItems(Items items) {
    inUse = nullptr;
    while (!items.empty()) {
        const DrawItem& first = *items.front();
        std::size_t count = 1;
        if (first.IsTerrain()) {
            DrawTerrain(first,
                        Quality::Current().terrainLights ? queue.Lamps() : std::span<const Lamp>());
        } else {
            while (count < items.size() && count < kMostCopies && DrawsAlike(first, *items[count]))
                ++count;
            DrawObjects(items.first(count));
        }
        items = items.subspan(count);
    }
}

void ScenePass::DrawObjects(Items copies) {
    const DrawItem& first = *copies.front();
    const bool lit = first.material->shading == Shading::Lit;
    std::array<Vec4, kMostCopies * kVectorsPerCopy> vectors;
    auto next = vectors.begin();
    for (const DrawItem* item : copies) {
        const Mat4 rows = glm::transpose(item->matrix);
        const Color color = item->tint * item->material->color;
        const Vec4 lamps = lit ? Vec4(LampLightOn(item->bounds, queue.Lamps()), 1) : Vec4(0);
        next = std::ranges::copy(std::array{rows[0], rows[1], rows[2], Vec4(Rgb(color), color.a),
                                            lamps, Vec4(GlowOf(*item), 0)},
                                 next)
                   .out;
    }
    Program& program = Prepare(first, false, copies.size() > 1);
    program.Set("copies", vectors.data(), static_cast<int>(next - vectors.begin()));
    Submit(first, static_cast<int>(copies.size()));
}

void ScenePass::DrawTerrain(const DrawItem& item, std::span<const Lamp> lamps) {
    std::array<Vec4, 2 * kTerrainLamps> vectors{};
    const Vec3 color = Rgb(item.tint * item.material->color);
    std::size_t used = 0;
    for (const Lamp& lamp : lamps) {
        if (lamp.baked || used == vectors.size()) continue;
        if (Distance(item.bounds.ClosestPoint(lamp.position), lamp.position) >= lamp.range)
            continue;
        vectors[used++] = {lamp.position, 1 / Square(lamp.range)};
        vectors[used++] = {lamp.radiance * color, 0};
    }
    Program& program = Prepare(item, used > 0, false);
    program.Set("model", item.matrix);
    program.Set("tint", Vec4(color * bakedTint, 1));
    if (used > 0) program.Set("lamps", vectors.data(), static_cast<int>(vectors.size()));
    Submit(item, 1);
}

void ScenePass::DrawSky() {
    SetBlend(Blend::Opaque);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    skyProgram.Use();
    skyProgram.Set("viewProjection", viewProjection);
    skyBuffer.Fill(skyTriangles.data(), skyTriangles.size(), true);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyTriangles.size()));
}

Program& ScenePass::Use(const Variant& variant) {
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
    if (std::exchange(inUse, &program) == &program) return program;

    const Ref<Light> sun = Light::Sun();
    program.Use();
    program.Set("viewProjection", viewProjection);
    program.Set("fogPlane", fogPlane);
    program.Set("ambient", Vec4(Rgb(Environment::Current().ambient), 0));
    program.Set("sunColor", sun ? Vec4(sun->Radiance(), 0) : Vec4(0));
    program.Set("toSun", sun ? Vec4(-sun->transform().Forward(), 0) : Vec4(0));
    return program;
}

Program& ScenePass::Prepare(const DrawItem& item, bool withLamps, bool instanced) {
    const Material& material = *item.material;
    const bool water = material.shading == Shading::Water;
    Program& program = Use({item.IsTerrain(), water, static_cast<bool>(*item.texture),
                            item.blend == Blend::Cutout, withLamps, instanced});
    const float opacity = item.IsTerrain() ? item.tint.a * material.color.a : 1;
    program.Set("fogColor", Vec4(item.blend == Blend::Additive ? Vec3(0) : fogColor, opacity));
    program.Set("scroll", ScrollOf(material));
    if (*item.texture) uploads.Bind(item.texture->Shared());
    SetBlend(item.blend);
    glDepthMask(!item.IsBlended());
    material.twoSided || water ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    return program;
}

void ScenePass::Submit(const DrawItem& item, int copies) {
    const Mesh& mesh = **item.mesh;
    uploads.Bind(item.mesh->Shared());
    if (copies > 1) return DrawIndices(0, mesh.indices.size(), copies);
    for (const DrawQueue::Run& run : queue.Runs(item)) DrawIndices(run.first, run.count, 1);
}

void ScenePass::DrawIndices(std::size_t first, std::size_t count, int copies) {
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), copies);
    const auto triangles = static_cast<int>(count / 3) * copies;
    ++statistics.drawCalls;
    statistics.instances += copies;
    statistics.triangles += triangles;

    unflushedTriangles += triangles;
    if (unflushedTriangles >= kTrianglesPerFlush) Flush();
}

void ScenePass::Flush() {
    if (software) glFlush();
    unflushedTriangles = 0;
}

void ScenePass::WarmUp() {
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
    glEnable(GL_DEPTH_TEST);
    for (const auto& [shading, blend, texture] : usualWays) {
        const Asset<Material> material = Material::Plain(shading, blend);
        const DrawItem item{&Mesh::Quad(), material.Get(), &texture, blend, {}, {}, {}};
        DrawItems(std::array{&item});
        if (item.IsTerrain()) {
            DrawTerrain(item, {&lamp, 1});
        } else {
            DrawItems(std::array{&item, &item}); // as alike copies
        }
    }
}

} // namespace cubeburst::gl
