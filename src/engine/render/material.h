#pragma once

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/serial.h"
#include "engine/render/texture.h"

namespace cubeburst {

/// Where a surface gets its light.
enum class Shading {
    Lit,   // from the scene's lights
    Unlit, // it glows
    Baked, // from its vertex colours, following later changes of the scene's light
    Water, // as Baked, with a texture that drifts and ripples; seen from both sides
};

/// How a surface covers what lies behind it.
enum class Blend { Opaque, Cutout, Alpha, Additive };

/// The look of a surface, shared by everything that uses it. See `Drawable::color` for one object.
struct Material {
    DECLARE_RECORD(Material);

    /// White and without a texture.
    static Asset<Material> Plain(Shading shading, Blend blend, bool twoSided = false);

    /// Plain white without one.
    Asset<Texture> texture;
    Color color;
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    bool twoSided = false;
    /// How strongly a coloured tint also shines, so that a red flash shows on a green skin.
    float tintGlow = 0;
    /// Texture widths a second.
    Vec2 scroll;
    /// Orders materials when drawing.
    Serial serial;
};

} // namespace cubeburst
