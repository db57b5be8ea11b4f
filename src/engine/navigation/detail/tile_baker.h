#pragma once

#include <memory>
#include <vector>

#include <recastnavigation/DetourAlloc.h>

#include "engine/core/math.h"

namespace cubeburst {

inline constexpr float kCellSize = 0.25f;
inline constexpr int kTileCells = 64;
inline constexpr float kTileSize = kTileCells * kCellSize;

/// Something solid. For walking, every shape is as good as the box around it.
struct SolidBox {
    Vec3 center;
    Quat rotation;
    Vec3 extents;
    Bounds bounds;
};

struct BakeSettings {
    float agentRadius = 0;
    float agentHeight = 0;
    float agentClimb = 0;

    /// How far outside a tile a block still matters to it, in cells.
    int Border() const { return RoundToInt(agentRadius / kCellSize) + 3; }
};

/// The exact heights of the floors in each cell of a tile; the mesh only slopes over steps.
struct TileFloors {
    std::vector<int> firstInCell; // one more than there are cells; empty for an empty tile
    std::vector<float> heights;
};

struct BakedTile {
    /// Detour's tile; null when there is nowhere to walk.
    std::unique_ptr<unsigned char, decltype(&dtFree)> data{nullptr, &dtFree};
    int size = 0;
    TileFloors floors;
};

/// `area` is the tile without its border. Any thread may call this.
BakedTile BakeTile(IVec2 index, const Bounds& area, const std::vector<const SolidBox*>& blocks,
                   const BakeSettings& settings);

} // namespace cubeburst
