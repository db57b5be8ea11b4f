#pragma once

#include <vector>

#include "engine/terrain/light_baker.h"

namespace cubeburst {

struct TerrainMeshes {
    /// The visible faces and the props, lit, as one mesh for each material of each chunk.
    std::vector<Asset<Mesh>> parts;
    /// Large rectangles of solid faces, which hide what lies behind them, in runs by chunk, side
    /// and tile. They are not drawn.
    Mesh occluders;
};

TerrainMeshes BuildMeshes(const Terrain& terrain, const Daylight& daylight);

} // namespace cubeburst
