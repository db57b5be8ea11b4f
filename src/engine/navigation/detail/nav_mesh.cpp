/*
 * Keeps the walkable ground as a grid of square tiles and answers questions about it through
 * Detour. Bake sorts blocks by tile, builds the tiles on several threads and installs them on the
 * calling one. A tile's polygons, which are searched, and its exact floor heights, onto which
 * OnFloor moves found points, are replaced together. The searches share one query object, so even
 * const methods must not run at once on several threads.
 */
#include "engine/navigation/detail/nav_mesh.h"

#include <atomic>
#include <numeric>
#include <thread>

namespace cubeburst {
namespace {

// Detour has 22 bits to tell the tile and the polygon.
constexpr int kMostTilesAcross = 64;
// 64 by 64 tiles take 12 of those bits and 1024 polygons the other 10, so raising either limit
// means lowering the other.
constexpr int kMostPolygonsInTile = 1024;
constexpr int kSearchNodes = 8192;
constexpr int kMostCorners = 256;
constexpr float kHeadroom = 8;
/// The mesh never strays further than this from the floor.
constexpr float kFloorReach = 1.5f;
constexpr float kEdgeReach = 32;

/// On whole metres, so that cells line up with the blocks of the terrain.
Bounds BoundsAround(const std::vector<SolidBox>& blocks) {
    Bounds all = blocks.empty() ? Bounds() : blocks.front().bounds;
    for (const SolidBox& block : blocks) {
        all.Include(block.bounds);
    }
    // Rounding outwards can add nearly 1 m on each side, so the cap is 2 m below the 1024 m that
    // 64 tiles cover.
    all = Bounds::Around(all.Center(), glm::min(all.Size(), kMostTilesAcross * kTileSize - 2));
    return {glm::floor(all.min), glm::ceil(all.max) + kUp * kHeadroom};
}

} // namespace

// The order of the members in the class matters: bounds is computed from fixed, tileCount from
// bounds and floors from tileCount.
NavMesh::NavMesh(std::vector<SolidBox> fixedBlocks, std::span<const SolidBox> obstacles,
                 const BakeSettings& settings)
    : fixed(std::move(fixedBlocks)), settings(settings), bounds(BoundsAround(fixed)),
      tileCount(std::max(CeilToInt(bounds.Size().x / kTileSize), 1),
                std::max(CeilToInt(bounds.Size().z / kTileSize), 1)),
      floors(tileCount.x * tileCount.y) {
    const dtNavMeshParams params{{bounds.min.x, bounds.min.y, bounds.min.z},
                                 kTileSize,
                                 kTileSize,
                                 tileCount.x * tileCount.y,
                                 kMostPolygonsInTile};
    if (dtStatusFailed(mesh.init(&params)) || dtStatusFailed(query.init(&mesh, kSearchNodes)))
        throw std::runtime_error("the navigation mesh could not be made");

    std::vector<int> tiles(floors.size());
    std::iota(tiles.begin(), tiles.end(), 0);
    Bake(tiles, obstacles);
}

Bounds NavMesh::AreaOf(IVec2 tile) const {
    const Vec3 min = bounds.min + Vec3(tile.x, 0, tile.y) * kTileSize;
    return {min, {min.x + kTileSize, bounds.max.y, min.z + kTileSize}};
}

// Each block is widened by the border, as a wall just outside a tile still narrows the ground
// inside it. With a border of 1.25 m, a block from 15 m to 15.5 m along x goes into tiles 0 and 1.
// The lists point into `blocks`, which must outlive them.
void NavMesh::SortIntoTiles(std::span<const SolidBox> blocks,
                            std::vector<std::vector<const SolidBox*>>& tiles) const {
    const float border = settings.Border() * kCellSize;
    for (const SolidBox& block : blocks) {
        const Vec3 low = (block.bounds.min - border - bounds.min) / kTileSize;
        const Vec3 high = (block.bounds.max + border - bounds.min) / kTileSize;
        for (int z = std::max(FloorToInt(low.z), 0);
             z <= std::min(FloorToInt(high.z), tileCount.y - 1); ++z) {
            for (int x = std::max(FloorToInt(low.x), 0);
                 x <= std::min(FloorToInt(high.x), tileCount.x - 1); ++x) {
                tiles[x + z * tileCount.x].push_back(&block);
            }
        }
    }
}

// Only tiles near a changed block are baked, so a block that has moved must be given at both its
// old and its new place, or the tile it left keeps its shape.
void NavMesh::Rebake(std::span<const SolidBox> changed, std::span<const SolidBox> obstacles) {
    std::vector<std::vector<const SolidBox*>> touched(floors.size());
    SortIntoTiles(changed, touched);
    std::vector<int> tiles;
    for (int number = 0; number < std::ssize(touched); ++number) {
        if (!touched[number].empty()) tiles.push_back(number);
    }
    Bake(tiles, obstacles);
}

void NavMesh::Bake(const std::vector<int>& tiles, std::span<const SolidBox> obstacles) {
    std::vector<std::vector<const SolidBox*>> blocks(floors.size());
    SortIntoTiles(fixed, blocks);
    SortIntoTiles(obstacles, blocks);

    std::vector<BakedTile> baked(tiles.size());
    // Hands out each index once, so no two threads write the same entry of `baked`.
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < tiles.size(); i = next++) {
            const IVec2 tile = TileAt(tiles[i]);
            baked[i] = BakeTile(tile, AreaOf(tile), blocks[tiles[i]], settings);
        }
    };
    // The calling thread works too, hence the 1: 8 cores and 3 tiles make 2 workers. An unknown
    // core count is 0, and the caller then bakes alone.
    std::vector<std::jthread> workers;
    while (workers.size() + 1 <
           std::min<std::size_t>(std::thread::hardware_concurrency(), tiles.size()))
        workers.emplace_back(work);
    work();
    // Joins the workers, so that `baked` is complete before it is read.
    workers.clear();

    // In order, so that the mesh is the same whichever thread came first.
    for (std::size_t i = 0; i < tiles.size(); ++i) Install(tiles[i], std::move(baked[i]));
}

void NavMesh::Install(int number, BakedTile tile) {
    const IVec2 index = TileAt(number);
    // Detour refuses a tile whose place is taken, so the old one goes first. References to its
    // polygons stop being valid.
    if (const dtTileRef old = mesh.getTileRefAt(index.x, index.y, 0))
        mesh.removeTile(old, nullptr, nullptr);
    floors[number] = std::move(tile.floors);
    // After a successful addTile the mesh owns the data and frees it, so the pointer must let go;
    // after a failure the pointer still frees it.
    if (tile.data &&
        dtStatusSucceed(mesh.addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        static_cast<void>(tile.data.release());
    }
}

// Searches 1.5 m further up and down than asked, since the mesh may be that far from its floor,
// then holds the floor point to the true reach.
std::optional<Spot> NavMesh::Nearest(Vec3 point, Vec3 reach) const {
    if (!IsFinite(point) || !bounds.Intersects({point - reach, point + reach})) return {};
    // Detour looks at every tile in reach, whether it exists or not.
    const Vec3 searched =
        glm::min(reach + kUp * kFloorReach, bounds.Size() + glm::abs(point - bounds.Center()));
    Spot spot;
    query.findNearestPoly(&point.x, &searched.x, &filter, &spot.polygon, &spot.position.x);
    if (!spot.polygon) return {};
    spot.position = OnFloor(spot.position);
    if (!Bounds{point - reach, point + reach}.Contains(spot.position)) return {};
    return spot;
}

Vec3 NavMesh::OnFloor(Vec3 point) const {
    const IVec2 cell(FloorToInt((point.x - bounds.min.x) / kCellSize),
                     FloorToInt((point.z - bounds.min.z) / kCellSize));
    const IVec2 tile = cell / kTileCells;
    // Division rounds towards zero, so cell -1 would fall into tile 0; hence the test on the cell
    // itself.
    if (cell.x < 0 || cell.y < 0 || tile.x >= tileCount.x || tile.y >= tileCount.y) return point;
    const TileFloors& found = floors[tile.x + tile.y * tileCount.x];
    if (found.firstInCell.empty()) return point;

    // The same order as in FloorsOf, along x first: cell (70, 3) is in tile 1 at index 6 + 3 * 64
    // = 198.
    const int index = cell.x % kTileCells + cell.y % kTileCells * kTileCells;
    // Starts at the limit, so only nearer floors count. For heights 2 and 3 and a point at 2.4 it
    // becomes -0.4, and 0.6 does not replace it.
    float offset = kFloorReach;
    for (int i = found.firstInCell[index]; i < found.firstInCell[index + 1]; ++i) {
        if (std::abs(found.heights[i] - point.y) < std::abs(offset))
            offset = found.heights[i] - point.y;
    }
    return offset < kFloorReach ? point + kUp * offset : point;
}

std::optional<Route> NavMesh::FindRoute(const Spot& from, const Spot& to) const {
    Route route{std::vector<dtPolyRef>(kLongestRoute), to.position};
    int count = 0;
    query.findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &filter,
                   route.polygons.data(), &count, kLongestRoute);
    if (count == 0) return {};
    route.polygons.resize(count);
    // An unreachable goal and a route too long for the buffer both show as a different last
    // polygon.
    route.isPartial = route.polygons.back() != to.polygon;
    if (route.isPartial)
        query.closestPointOnPoly(route.polygons.back(), &to.position.x, &route.end.x, nullptr);
    return route;
}

std::vector<Vec3> NavMesh::Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const {
    std::vector<Vec3> corners(kMostCorners);
    int count = 0;
    query.findStraightPath(&from.x, &to.x, polygons.data(), static_cast<int>(polygons.size()),
                           &corners[0].x, nullptr, nullptr, &count, kMostCorners);
    corners.resize(count);
    for (Vec3& corner : corners) corner = OnFloor(corner);
    return corners;
}

std::optional<Vec3> NavMesh::Raycast(const Spot& from, Vec3 to) const {
    dtRaycastHit hit{};
    query.raycast(from.polygon, &from.position.x, &to.x, &filter, 0, &hit);
    // Detour sets a huge t when nothing is in the way. A failed call leaves 0, which counts as
    // stopped at the start.
    if (hit.t >= 1) return {};
    return OnFloor(Lerp(from.position, to, hit.t));
}

std::optional<Vec3> NavMesh::ClosestEdge(const Spot& from) const {
    float distance = kEdgeReach;
    Vec3 edge;
    Vec3 normal;
    query.findDistanceToWall(from.polygon, &from.position.x, kEdgeReach, &filter, &distance,
                             &edge.x, &normal.x);
    // The distance stays at the limit when no edge is near enough.
    if (distance >= kEdgeReach) return {};
    return OnFloor(edge);
}

} // namespace cubeburst
