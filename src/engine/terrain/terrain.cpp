/*
 * Loads a terrain and answers questions about its floors and its collision shape. Load sizes both
 * grids before Sculptor fills them, since the builder works on the terrain it is handed. The floor
 * queries share CanStandIn and read the cells directly, while CollisionBoxes runs a BoxMerger over
 * the cells and then adds a box for each prop that has a collider.
 */
#include "engine/terrain/terrain.h"

#include "engine/prelude.h"
#include "engine/terrain/sculptor.h"

namespace cubeburst {
namespace {

constexpr int kWidestTerrain = 512;  // metres
constexpr int kTallestTerrain = 128; // metres
// Two metres of clear space, counted in cells.
constexpr int kHeadroom = 2 * kCellsPerMetreUp;

/// Covers the cells with boxes from the top down, so that what is walked on is merged first.
class BoxMerger {
public:
    explicit BoxMerger(const Terrain& terrain) : terrain(terrain), covered(terrain.cells.Size()) {}

    std::map<Tag, std::vector<Bounds>> Merge() {
        const IVec3 size = terrain.cells.Size();
        for (int y = size.y - 1; y >= 0; --y) {
            ForEachCell({0, y, 0}, {size.x, y + 1, size.z}, [this](IVec3 cell) {
                if (terrain.cells.At(cell) != kAir && !covered.At(cell)) GrowBox(cell);
            });
        }
        // Moves the result out, so a merger serves for a single call.
        return std::move(boxes);
    }

private:
    static constexpr int kLongestSide = 32; // a longer box would be near everything

    Tag TagAt(IVec3 cell) const {
        return terrain.BlockAt(cell).IsLiquid() ? Tag::Water : terrain.BlockAt(cell).tag;
    }

    /// Nothing can touch such a cell, so its tag does not matter.
    bool IsBuried(IVec3 cell) const {
        // Beyond the grid, the sides and the bottom count as closed but the top does not. A liquid
        // neighbour leaves the cell exposed.
        return std::ranges::all_of(BoxSide::All(), [&](const BoxSide& side) {
            const IVec3 next = cell + IVec3(side.normal);
            return terrain.IsSolid(next) || (!terrain.cells.Contains(next) && next.y <= cell.y);
        });
    }

    // A buried solid cell may join a solid box of another tag, which gives fewer boxes. Water
    // takes no such cells, or it would reach into the ground.
    bool Fits(IVec3 min, IVec3 max, Tag tag) const {
        bool fits = true;
        ForEachCell(min, max, [&](IVec3 cell) {
            fits = fits && terrain.cells.At(cell) != kAir && !covered.At(cell) &&
                   (TagAt(cell) == tag ||
                    (tag != Tag::Water && terrain.IsSolid(cell) && IsBuried(cell)));
        });
        return fits;
    }

    // Widens along x, then z, up to kLongestSide, and last goes down without that limit.
    void GrowBox(IVec3 seed) {
        const Tag tag = TagAt(seed);
        IVec3 min = seed;
        IVec3 max = seed + 1;
        for (const int axis : {0, 2}) {
            while (max[axis] - min[axis] < kLongestSide) {
                IVec3 from = min;
                IVec3 to = max;
                // Tests the new slice alone: a box over x 3 to 5 checks the cells from 5 to 6, as
                // the rest already fitted.
                from[axis] = to[axis]++;
                if (!Fits(from, to, tag)) break;
                max = to;
            }
        }
        while (Fits({min.x, min.y - 1, min.z}, {max.x, min.y, max.z}, tag)) --min.y;

        ForEachCell(min, max, [this](IVec3 cell) { covered[cell] = 1; });
        boxes[tag].push_back({CornerOf(min), CornerOf(max)});
    }

    const Terrain& terrain;
    Grid<std::uint8_t> covered;
    std::map<Tag, std::vector<Bounds>> boxes;
};

} // namespace

ASSET(Terrain, "terrain/");

Terrain Terrain::Load(const Value& document) {
    document.AllowKeys({"size", "seed", "soil", "build"});
    const auto size = Decode<IVec3>(document["size"]);
    // Clamping leaves a valid size unchanged, so this catches 0 and negative sides as well as 513.
    if (glm::clamp(size, IVec3(1), IVec3(kWidestTerrain, kTallestTerrain, kWidestTerrain)) !=
        size) {
        document["size"].Fail(fmt::format("a terrain is up to {} m wide and {} m high",
                                          kWidestTerrain, kTallestTerrain));
    }
    Terrain terrain;
    terrain.blocks = Asset<BlockTable>::Load("blocks", document);
    terrain.cells = Grid<BlockId>({size.x, size.y * kCellsPerMetreUp, size.z});
    terrain.ground = Grid<float>({size.x, 1, size.z});
    Sculptor(terrain, document).Build(document["build"]);
    return terrain;
}

// Liquid does not block the headroom, but it does not carry anyone either.
bool Terrain::CanStandIn(IVec3 cell) const {
    for (int up = 0; up < kHeadroom; ++up) {
        if (IsSolid(cell + IVec3(0, up, 0))) return false;
    }
    return IsSolid(cell - IVec3(0, 1, 0));
}

std::optional<float> Terrain::FloorAt(Vec2 place) const {
    const IVec3 column = CellAt({place.x, 0, place.y});
    const int natural = CellsUp(ground.At(column));
    for (int away = 0; away <= cells.Size().y; ++away) {
        // From a natural height of 10 the order is 10, 11, 9, 12, 8, so the higher floor wins a
        // tie.
        for (const int y : {natural + away, natural - away}) {
            if (CanStandIn({column.x, y, column.z})) return CornerOf({0, y, 0}).y;
        }
    }
    return std::nullopt;
}

std::optional<float> Terrain::FloorBelow(Vec3 point) const {
    IVec3 cell = CellAt(point);
    // Starts no higher than one cell above the grid, where the top of the highest block is. Cell 0
    // is not tried, having nothing below it to stand on.
    for (cell.y = std::min(cell.y, cells.Size().y); cell.y > 0; --cell.y) {
        if (CanStandIn(cell)) return CornerOf(cell).y;
    }
    return std::nullopt;
}

std::map<Tag, std::vector<Bounds>> Terrain::CollisionBoxes() const {
    auto boxes = BoxMerger(*this).Merge();
    for (const Prop& prop : props) {
        const Block& block = (*blocks)[prop.block];
        if (block.collider == Vec3()) continue;
        // Rounding to quarter turns keeps the box along the axes: a yaw of 80 counts as 90 and
        // turns a 1 x 2 x 3 collider into 3 x 2 x 1. The absolute value drops the signs that
        // turning brings in.
        const Vec3 size = glm::abs(Euler(0, 90 * std::round(prop.yaw / 90), 0) * block.collider);
        boxes[block.tag].push_back(Bounds::Around(prop.position + kUp * size.y / 2.f, size));
    }
    return boxes;
}

} // namespace cubeburst
