/*
 * Keeps enabled drawables listed in Running<Drawable>, where the draw queue finds them, and
 * supplies their fallback material.
 */
#include "engine/render/drawable.h"

#include "engine/render/running.h"

namespace cubeburst {

COMPONENT(Drawable) {
    FIELDS(material, color);
}

const Asset<Material>& Drawable::DefaultMaterial() const {
    // Made on the first call, then shared.
    static const Asset<Material> plain = Material::Plain(Shading::Lit, Blend::Opaque);
    return plain;
}

void Drawable::OnEnable() {
    Running<Drawable>::Add(*this);
}

void Drawable::OnDisable() {
    Running<Drawable>::Remove(*this);
}

} // namespace cubeburst
