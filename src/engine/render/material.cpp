/*
 * Lists the material fields that content can carry, `serial` not among them, and builds untextured
 * materials directly in code.
 */
#include "engine/render/material.h"

namespace cubeburst {

ASSET(Material, "materials/");

RECORD(Material) {
    FIELDS(texture, color, shading, blend, twoSided, tintGlow, scroll);
}

Asset<Material> Material::Plain(Shading shading, Blend blend, bool twoSided) {
    Material material;
    material.shading = shading;
    material.blend = blend;
    material.twoSided = twoSided;
    return Asset<Material>::Make(std::move(material));
}

} // namespace cubeburst
