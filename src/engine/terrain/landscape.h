#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/terrain/mesher.h"

namespace cubeburst {

/// Puts a terrain into the scene: it draws it, and gives itself a child with the colliders of each
/// surface tag and a light for each lamp. `terrain: NAME` at the top of a scene makes one.
class Landscape : public Drawable {
    DECLARE_COMPONENT(Landscape, Drawable);

public:
    Asset<Terrain> terrain;

    void Submit(DrawQueue& queue) const override;
    int TriangleCount() const;

private:
    void OnCreate() override;
    void AddColliders();
    void AddLights();
    /// Built when first drawn, so that a run without pictures never pays for them.
    const TerrainMeshes& Meshes() const;

    Daylight daylight;
    mutable std::optional<TerrainMeshes> meshes;
};

} // namespace cubeburst
