#include "engine/render/draw_queue.h"

#include <glm/matrix.hpp>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/lighting.h"
#include "engine/render/running.h"
#include "engine/scene/engine.h"

namespace cubeburst {

Mat4 Placement(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vec4(position, 1);
    return matrix;
}

void DrawQueue::Collect(const Camera& camera) {
    SetView(camera);
    items.clear();
    occluders.clear();
    for (const Drawable* drawable : Running<Drawable>::All()) {
        if (camera.cullingMask.Has(drawable->object().GetLayer())) drawable->Submit(*this);
    }
    CollectLamps();
    Occlude();
    Sort();
}

void DrawQueue::SetView(const Camera& camera) {
    eye = camera.transform().Position();
    eyeRotation = camera.transform().Rotation();
    orthographic = camera.orthographic;
    pixelAtOneMetre = orthographic ? 0 : 2 * camera.HalfView(1).y / ScreenSize().y;
    viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    planes = ViewPlanes(viewProjection);
}

bool DrawQueue::Sees(const Bounds& bounds) const {
    return ReachesInside(planes, bounds);
}

void DrawQueue::Add(const Asset<Mesh>& mesh, const Material& material, const Mat4& matrix,
                    Color tint) {
    Add(mesh, material, matrix, tint, material.texture);
}

void DrawQueue::Add(const Asset<Mesh>& mesh, const Material& material, const Mat4& matrix,
                    Color tint, const Asset<Texture>& texture) {
    const Bounds bounds = mesh->bounds.Transformed(matrix);
    const float alpha = tint.a * material.color.a;
    if (alpha <= 0 || mesh->indices.empty() || !Sees(bounds)) return;
    // Smaller than a pixel, it would be a speck that blinks as it moves.
    if (2 * Length(bounds.Extents()) < pixelAtOneMetre * Distance(eye, bounds.Center())) return;
    const Blend blend =
        alpha < 1 && material.blend != Blend::Additive ? Blend::Alpha : material.blend;
    items.push_back({&mesh, &material, texture ? &texture : &material.texture, blend, matrix,
                     bounds, tint, SquaredDistance(eye, bounds.Center())});
}

void DrawQueue::CollectLamps() {
    lamps.clear();
    // A lamp that fills the night must not bleach the day.
    const Vec3 headroom = glm::clamp(1.3f - 1.4f * Rgb(Environment::Current().ambient), 0.3f, 1.f);
    for (const Light* light : Running<Light>::All()) {
        if (light->type != Light::Type::Point || light->intensity <= 0 || light->range <= 0)
            continue;
        const Vec3 position = light->transform().Position();
        if (!Sees(Bounds::Around(position, Vec3(2 * light->range)))) continue;
        // Bright lights saturate softly, or a muzzle flash would bleach everything near it.
        constexpr float kBrightest = 1.5f;
        const Vec3 radiance =
            light->Radiance() * (kBrightest / (light->intensity + kBrightest - 1));
        lamps.push_back({position, light->range, radiance * headroom, light->baked});
    }
    std::ranges::stable_sort(
        lamps, {}, [this](const Lamp& lamp) { return SquaredDistance(eye, lamp.position); });
}

void DrawQueue::AddOccluders(const Mesh& mesh, const Mat4& matrix) {
    if (!mesh.indices.empty()) occluders.emplace_back(&mesh, matrix);
}

std::span<const DrawQueue::Run> DrawQueue::Runs(const DrawItem& item) {
    // Water is seen from below too.
    const bool backsShow = item.material->twoSided || item.material->shading == Shading::Water;
    FindRuns(**item.mesh, item.matrix, backsShow,
             item.IsTerrain() ? Looks::Unhidden : Looks::Facing);
    return runs;
}

void DrawQueue::FindRuns(const Mesh& mesh, const Mat4& matrix, bool backsShow, Looks looks) {
    runs.clear();
    if (mesh.facings.empty()) {
        runs.push_back({0, mesh.indices.size()});
        return;
    }
    // Faces out of sight, or turning their backs to the eye, would only be transformed to be
    // thrown away. Far off, a coarser copy of the terrain stands in for the fine one.
    constexpr float kFarDetail = 32; // metres to the nearest point of a run
    backsShow = backsShow || orthographic;
    const Vec3 eyeThere(glm::inverse(matrix) * Vec4(eye, 1));
    for (const Mesh::Facing& facing : mesh.facings) {
        if (!backsShow && Dot(facing.normal, eyeThere) <= facing.nearest) continue;
        if (facing.detail != Mesh::Detail::Always) {
            const bool far = !orthographic && SquaredDistance(facing.reach.ClosestPoint(eyeThere),
                                                              eyeThere) > Square(kFarDetail);
            if ((facing.detail == Mesh::Detail::Far) != far) continue;
        }
        bool atEdge = false;
        if (looks != Looks::Facing) {
            const Bounds bounds = facing.bounds.Transformed(matrix);
            if (!Sees(bounds) || (looks == Looks::Unhidden && occlusion.Hides(bounds))) continue;
            // Only what is drawn; occluders are never handed to the driver.
            atEdge = looks == Looks::Unhidden && !LiesInside(planes, bounds);
        }
        if (!runs.empty() && runs.back().first + runs.back().count == facing.firstIndex &&
            runs.back().atEdge == atEdge) {
            runs.back().count += facing.indexCount;
        } else {
            runs.push_back({facing.firstIndex, facing.indexCount, atEdge});
        }
    }
}

void DrawQueue::Occlude() {
    occlusion.Begin(viewProjection);
    // An eye that sees from everywhere at once, as a map's does, sees over every hill.
    if (!orthographic) {
        for (const auto& [mesh, matrix] : occluders) {
            FindRuns(*mesh, matrix, false, Looks::InView);
            for (const Run& run : runs) occlusion.Add(*mesh, run.first, run.count, matrix);
        }
    }
    occlusion.Finish();
    std::erase_if(items, [this](const DrawItem& item) {
        return !item.IsTerrain() && occlusion.Hides(item.bounds);
    });
}

void DrawQueue::Sort() {
    solid.clear();
    blended.clear();
    for (const DrawItem& item : items) (item.IsBlended() ? blended : solid).push_back(&item);
    // Objects go first, alike ones together. The terrain follows, nearest first so that it hides
    // what lies behind before that is filled, but in bands, inside which each texture is bound
    // once: a software driver pays for every change of texture.
    constexpr float kBand = 24; // metres
    std::ranges::stable_sort(solid, {}, [](const DrawItem* item) {
        const bool terrain = item->IsTerrain();
        const int band = terrain ? static_cast<int>(std::sqrt(item->distance) / kBand) : 0;
        return std::tuple(terrain, item->blend, band, item->material->serial.Value(),
                          terrain ? 0 : (*item->mesh)->serial.Value(), item->distance);
    });
    // Water goes first: its sheets are too wide for one distance to place them among the rest.
    std::ranges::stable_sort(blended, {}, [](const DrawItem* item) {
        return std::pair(item->material->shading != Shading::Water, -item->distance);
    });
}

} // namespace cubeburst
