#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/terrain/blocks.h"
#include "engine/terrain/grid.h"

namespace cubeburst {

/// A place built of blocks, with its lowest corner at the origin. docs/terrain.md has the format.
struct Terrain {
    struct Prop {
        BlockId block = kAir;
        Vec3 position; // of its foot
        float yaw = 0;
    };

    static Terrain Load(const Value& document);

    const Block& BlockAt(IVec3 cell) const { return (*blocks)[cells.At(cell)]; }
    bool IsSolid(IVec3 cell) const { return cells.At(cell) != kAir && !BlockAt(cell).IsLiquid(); }

    // The height of a floor with room to stand on it.

    /// The one nearest to the natural ground: inside a house rather than on its roof.
    std::optional<float> FloorAt(Vec2 place) const;
    /// The highest one that is not above the point.
    std::optional<float> FloorBelow(Vec3 point) const;

    /// Few, large boxes that fill exactly what is solid, and under Tag::Water what is liquid.
    std::map<Tag, std::vector<Bounds>> CollisionBoxes() const;

    Asset<BlockTable> blocks;
    Grid<BlockId> cells;
    /// The natural ground's height in metres, in the cells with y = 0.
    Grid<float> ground;
    std::vector<Prop> props;

private:
    bool CanStandIn(IVec3 cell) const;
};

} // namespace cubeburst
