#pragma once

#include <optional>

#include "engine/render/drawable.h"

namespace cubeburst {

/// A flat, unlit picture in the world, seen by looking along the object's forward axis.
class SpriteRenderer : public Drawable {
    DECLARE_COMPONENT(SpriteRenderer, Drawable);

public:
    Asset<Texture> sprite;
    /// In metres, before the object's scale. A height of 0 keeps the picture's proportions.
    Vec2 size{1, 0};
    /// Always faces the camera, keeping only the object's own roll.
    bool billboard = false;
    bool additive = false;

    void Submit(DrawQueue& queue) const override;

private:
    const Asset<Material>& DefaultMaterial() const override;
};

/// A mark on a surface whose normal is the object's up axis. It takes the scene's light.
class Decal : public Drawable {
    DECLARE_COMPONENT(Decal, Drawable);

public:
    Asset<Texture> texture;
    float size = 0.25f; // metres

    void Submit(DrawQueue& queue) const override;

private:
    const Asset<Material>& DefaultMaterial() const override;
};

/// A soft round shadow on the world or the moving platform below the object.
class BlobShadow : public Drawable {
    DECLARE_COMPONENT(BlobShadow, Drawable);

public:
    float radius = 0.6f;
    /// The height above the ground at which it has faded away.
    float reach = 6;

    void Submit(DrawQueue& queue) const override;

private:
    void OnAfterFrame() override;

    Vec3 groundPoint;
    Vec3 groundNormal;
    float strength = 0;
    std::optional<Vec3> probedFrom;
    int framesUntilProbe = 0;
};

} // namespace cubeburst
