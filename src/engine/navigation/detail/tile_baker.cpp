/*
 * Turns the blocks around one tile into Detour's polygon data and a list of exact floor heights.
 * Blocks become solid columns in a Recast heightfield, which is then reduced step by step to open
 * space, regions, outlines and polygons. Pack hands the polygons to Detour, while FloorsOf reads
 * the heights from the open space. The work touches only its arguments and local objects, so tiles
 * can be baked side by side.
 */
#include "engine/navigation/detail/tile_baker.h"

#include <array>
#include <optional>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace cubeburst {
namespace {

constexpr float kCellHeight = 0.125f;
constexpr float kSteepestNormal = 0.7f; // about 45 degrees
// A cell covers 0.0625 square metres, so this is half a square metre and the next one 25.
constexpr int kSmallestIsland = 8;      // cells
constexpr int kMergedRegion = 400;      // cells
constexpr float kOutlineError = 1.1f;   // cells
constexpr int kLongestEdge = 32;        // cells
constexpr int kPolygonCorners = 6;
// This and the next one are in metres, unlike the cell counts above.
constexpr float kDetailSpacing = 2;
constexpr float kDetailError = 0.5f;
/// How far apart in height two tiles' edges may be and still join. Cliffs are eroded before that.
constexpr float kTileJoint = 0.9f;

template <class T>
auto Own(T* made, void (*release)(T*)) {
    return std::unique_ptr<T, void (*)(T*)>(made, release);
}

// The stretch of an upright line inside a block, as heights above the line's foot. It starts
// endless and each pair of faces shortens it; a bottom above the top means a miss. `topNormal` is
// the upright part of the normal where the line leaves at the top: 1 for a level face.
struct Column {
    float bottom = -kInfinity;
    float top = kInfinity;
    float topNormal = 1;
};

/// Where an upright line through a cell's centre is inside the block. The block is widened by
/// nearly half a cell, so that no thin wall slips between two lines.
std::optional<Column> ColumnThrough(const SolidBox& block, const std::array<Vec3, 3>& axes,
                                    Vec3 foot) {
    Column column;
    for (int i = 0; i < 3; ++i) {
        const Vec3 axis = axes[i];
        const float along = Dot(foot - block.center, axis);
        // The line runs along these two faces, so it is between them for its whole length or not
        // at all. Dividing by the tiny axis.y below would give useless heights.
        if (std::abs(axis.y) < 1e-3f) {
            if (std::abs(along) > block.extents[i] + kCellSize * 0.49f) return {};
            continue;
        }
        // The sign makes `top` the upper crossing even when the axis points down. For a centre 3
        // above the foot, extent 2 and axis.y -1, `along` is 3 and `reach` -2, which gives a top
        // of 5 and a bottom of 1.
        const float reach = Sign(axis.y) * block.extents[i];
        const float top = (reach - along) / axis.y;
        // Must come before the top is lowered, as it compares with the old one.
        if (top < column.top) column.topNormal = std::abs(axis.y);
        column.top = std::min(column.top, top);
        column.bottom = std::max(column.bottom, (-reach - along) / axis.y);
    }
    if (column.bottom > column.top) return {};
    return column;
}

/// Fills whole columns instead of rasterising faces: it is faster, and leaves no floor inside a
/// hill.
void Rasterise(rcContext& context, rcHeightfield& field, const SolidBox& block) {
    const Vec3 origin(field.bmin[0], field.bmin[1], field.bmin[2]);
    const Vec3 low = (block.bounds.min - origin) / kCellSize;
    const Vec3 high = (block.bounds.max - origin) / kCellSize;
    const std::array axes{block.rotation * kRight, block.rotation * kUp, block.rotation * kForward};
    // Heights in steps of 0.125 above the field's bottom, held within what a Recast span can
    // store: 1.3 m becomes level 10.
    const auto level = [&](float y) {
        return Clamp(RoundToInt((y - origin.y) / kCellHeight), 0, RC_SPAN_MAX_HEIGHT - 1);
    };

    const int lastX = std::min(FloorToInt(high.x), field.width - 1);
    const int lastZ = std::min(FloorToInt(high.z), field.height - 1);
    for (int z = std::max(FloorToInt(low.z), 0); z <= lastZ; ++z) {
        for (int x = std::max(FloorToInt(low.x), 0); x <= lastX; ++x) {
            // Column heights count from the foot and `level` takes world heights, so the foot has
            // to lie at height 0.
            const std::optional<Column> column =
                ColumnThrough(block, axes, Flat(origin) + Vec3(x + 0.5f, 0, z + 0.5f) * kCellSize);
            if (!column) continue;
            // Keeps the span at least one level thick. A slab from 1.25 m to 1.3 m rounds to level
            // 10 at both ends and becomes 9 to 10.
            const int top = std::max(level(column->top), 1);
            const int bottom = std::min(level(column->bottom), top - 1);
            // A slope of 45 degrees has a normal of 0.707 and can be walked on; one of 50 degrees
            // has 0.643 and cannot. The last argument lets the walkable mark win where merged
            // spans have tops at most one level apart.
            rcAddSpan(&context, field, x, z, bottom, top,
                      column->topNormal >= kSteepestNormal ? RC_WALKABLE_AREA : RC_NULL_AREA, 1);
        }
    }
}

// Leaves out the border and stores the heights cell after cell. Cells with 1, 0 and 2 floors give
// the starts 0, 1, 1, 3, so a cell's floors end where the next one's begin. Erosion only marks
// spans, so floors close to walls are listed too.
TileFloors FloorsOf(const rcCompactHeightfield& open, int border) {
    const auto cellAt = [&](int x, int z) -> const rcCompactCell& {
        return open.cells[x + border + (z + border) * open.width];
    };
    // Sized once, as the floors are kept for as long as the level: growing lists left a third of
    // them slack.
    std::size_t spans = 0;
    for (int z = 0; z < kTileCells; ++z) {
        for (int x = 0; x < kTileCells; ++x) spans += cellAt(x, z).count;
    }
    TileFloors floors;
    floors.firstInCell.reserve(kTileCells * kTileCells + 1);
    floors.heights.reserve(spans);
    for (int z = 0; z < kTileCells; ++z) {
        for (int x = 0; x < kTileCells; ++x) {
            floors.firstInCell.push_back(static_cast<int>(floors.heights.size()));
            const rcCompactCell& cell = cellAt(x, z);
            for (unsigned i = 0; i < cell.count; ++i)
                floors.heights.push_back(open.bmin[1] + open.spans[cell.index + i].y * kCellHeight);
        }
    }
    // Closes the last cell, so that readers can look at index + 1 for any cell.
    floors.firstInCell.push_back(static_cast<int>(floors.heights.size()));
    return floors;
}

void Pack(IVec2 index, rcPolyMesh& polygons, const rcPolyMeshDetail& detail,
          const BakeSettings& settings, BakedTile& tile) {
    // Recast leaves the flags at 0, and Detour's default filter turns away polygons without a
    // flag.
    std::fill_n(polygons.flags, polygons.npolys, 1);
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = kTileJoint;
    params.tileX = index.x;
    params.tileY = index.y;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = kCellSize;
    params.ch = kCellHeight;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    // On failure `data` stays null, which Install takes as a tile without polygons.
    if (dtCreateNavMeshData(&params, &data, &tile.size)) tile.data.reset(data);
}

} // namespace

BakedTile BakeTile(IVec2 index, const Bounds& area, const std::vector<const SolidBox*>& blocks,
                   const BakeSettings& settings) {
    const int border = settings.Border();
    // The border brings in the neighbours' blocks, so that erosion comes out right at the seam;
    // rcBuildRegions keeps it out of the mesh. A radius of 0.5 m gives a border of 5 cells and 74
    // cells across.
    const int cells = kTileCells + 2 * border;
    const Vec3 margin = Vec3(border, 0, border) * kCellSize;
    const Vec3 min = area.min - margin;
    const Vec3 max = area.max + margin;
    // Rounded up, while the climb below is rounded down, so that neither favours the agent: 1.9 m
    // of height needs 16 levels or 2 m, and 0.6 m of climb allows 4 levels or 0.5 m.
    const int height = CeilToInt(settings.agentHeight / kCellHeight);

    BakedTile tile;
    rcContext context(false);
    const auto solid = Own(rcAllocHeightfield(), rcFreeHeightField);
    if (blocks.empty() || !rcCreateHeightfield(&context, *solid, cells, cells, &min.x, &max.x,
                                               kCellSize, kCellHeight))
        return tile;
    for (const SolidBox* block : blocks) Rasterise(context, *solid, *block);
    // Needs all blocks in place, as it unmarks floors with too little room beneath what is above
    // them. It must precede the compact field, which takes over only walkable spans.
    rcFilterWalkableLowHeightSpans(&context, height, *solid);

    const auto open = Own(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const auto outlines = Own(rcAllocContourSet(), rcFreeContourSet);
    const auto polygons = Own(rcAllocPolyMesh(), rcFreePolyMesh);
    const auto detail = Own(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // Each step reads what the earlier ones made, and the first that fails or finds nothing to
    // walk on ends the chain. The tile then stays empty.
    const bool built =
        rcBuildCompactHeightfield(&context, height, FloorToInt(settings.agentClimb / kCellHeight),
                                  *solid, *open) &&
        open->spanCount > 0 &&
        rcErodeWalkableArea(&context, RoundToInt(settings.agentRadius / kCellSize), *open) &&
        rcBuildDistanceField(&context, *open) &&
        rcBuildRegions(&context, *open, border, kSmallestIsland, kMergedRegion) &&
        rcBuildContours(&context, *open, kOutlineError, kLongestEdge, *outlines) &&
        outlines->nconts > 0 && rcBuildPolyMesh(&context, *outlines, kPolygonCorners, *polygons) &&
        rcBuildPolyMeshDetail(&context, *polygons, *open, kDetailSpacing, kDetailError, *detail);
    if (!built) return tile;

    Pack(index, *polygons, *detail, settings, tile);
    tile.floors = FloorsOf(*open, border);
    return tile;
}

} // namespace cubeburst
