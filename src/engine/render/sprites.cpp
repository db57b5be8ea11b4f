#include "engine/render/sprites.h"

#include "engine/physics/physics.h"
#include "engine/render/draw_queue.h"
#include "engine/render/quality.h"

namespace cubeburst {
namespace {

constexpr float kLift = 0.015f;    // metres off the surface, against flicker
constexpr float kProbeLead = 0.3f; // the search for the ground starts this far above the feet
constexpr LayerMask kGroundLayers{Layer::World, Layer::MovingPlatform};

/// Lays the quad on the plane whose normal is the rotation's up axis.
Mat4 LaidFlat(Vec3 position, Quat rotation, float size) {
    return Placement(position + rotation * kUp * kLift, rotation * Euler(90, 0, 0),
                     {size, size, 1});
}

/// A dark disc whose vertex colours fade out at the rim.
Asset<Mesh> MakeShadowDisc() {
    constexpr int kSegments = 12;
    constexpr float kCore = 0.3f;
    constexpr std::uint8_t kDarkness = 95;
    const auto at = [](int segment, float radius, std::uint8_t alpha) {
        const float angle = 2 * kPi * segment / kSegments;
        return Mesh::Vertex{
            Vec3(std::sin(angle), std::cos(angle), 0) * radius, {}, {}, {0, 0, 0, alpha}};
    };
    Mesh disc;
    for (int i = 0; i < kSegments; ++i) {
        disc.AddQuad({at(i, kCore, kDarkness), at(i, 0.5f, 0), at(i + 1, 0.5f, 0),
                      at(i + 1, kCore, kDarkness)});
        if (i % 2 == 0)
            disc.AddQuad({at(i, 0, kDarkness), at(i, kCore, kDarkness), at(i + 1, kCore, kDarkness),
                          at(i + 2, kCore, kDarkness)});
    }
    return Asset<Mesh>::Make(std::move(disc));
}

} // namespace

COMPONENT(SpriteRenderer) {
    FIELDS(sprite, size, billboard, additive);
}

const Asset<Material>& SpriteRenderer::DefaultMaterial() const {
    static const Asset<Material> blended = Material::Plain(Shading::Unlit, Blend::Alpha, true);
    static const Asset<Material> shining = Material::Plain(Shading::Unlit, Blend::Additive, true);
    return additive ? shining : blended;
}

void SpriteRenderer::Submit(DrawQueue& queue) const {
    if (!sprite) return;
    const Vec2 pixels = sprite->picture.Size();
    const Vec3 extent{size.x, size.y != 0 ? size.y : size.x * Divide(pixels.y, pixels.x), 1};
    const Quat rotation =
        billboard ? queue.Facing(transform().LocalEulerAngles().z) : transform().Rotation();
    queue.Add(Mesh::Quad(), *GetMaterial(),
              Placement(transform().Position(), rotation, extent * transform().Scale()), color,
              sprite);
}

COMPONENT(Decal) {
    FIELDS(texture, size);
}

const Asset<Material>& Decal::DefaultMaterial() const {
    static const Asset<Material> mark = Material::Plain(Shading::Lit, Blend::Alpha);
    return mark;
}

void Decal::Submit(DrawQueue& queue) const {
    const Mat4 matrix =
        LaidFlat(transform().Position(), transform().Rotation(), size * transform().Scale().x);
    queue.Add(Mesh::Quad(), *GetMaterial(), matrix, color, texture);
}

COMPONENT(BlobShadow) {
    FIELDS(radius, reach);
}

void BlobShadow::OnAfterFrame() {
    // Most shadows stand still, over ground that stays where it is. A still one looks again only
    // now and then, in case what lay below has gone; they take turns, as most start together.
    constexpr int kStillFrames = 8;
    const Vec3 position = transform().Position();
    if (probedFrom == position && --framesUntilProbe > 0) return;
    framesUntilProbe = probedFrom ? kStillFrames : 1 + Id() % kStillFrames;
    probedFrom = position;
    const auto ground = Physics::Raycast(position + kUp * kProbeLead, -kUp, reach + kProbeLead,
                                         kGroundLayers, Triggers::Ignore);
    strength = ground ? InverseLerp(reach, 0, ground->distance - kProbeLead) : 0;
    if (!ground) return;
    groundPoint = ground->point;
    groundNormal = ground->normal;
}

void BlobShadow::Submit(DrawQueue& queue) const {
    static const Asset<Mesh> disc = MakeShadowDisc();
    static const Asset<Material> shade = Material::Plain(Shading::Unlit, Blend::Alpha);
    if (strength <= 0 || !Quality::Current().blobShadows) return;
    const float width = 2 * radius * transform().Scale().x;
    queue.Add(disc, *shade, LaidFlat(groundPoint, FromToRotation(kUp, groundNormal), width),
              color.WithAlpha(color.a * strength));
}

} // namespace cubeburst
