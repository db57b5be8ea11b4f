#pragma once

#include <optional>
#include <span>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/detail/tile_baker.h"
#include "engine/navigation/navigation.h"

namespace cubeburst {

/// A point of the mesh.
struct Spot {
    dtPolyRef polygon = 0;
    Vec3 position;
};

struct Route {
    std::vector<dtPolyRef> polygons;
    Vec3 end;
    bool isPartial = false;
};

/// The walkable ground, in square tiles that can be baked again one by one. Its coordinates are the
/// world's at the time of the first bake.
class NavMesh {
public:
    static constexpr int kLongestRoute = 1024; // polygons

    NavMesh(std::vector<SolidBox> fixed, std::span<const SolidBox> obstacles,
            const BakeSettings& settings);

    /// Bakes the tiles around the `changed` blocks again, with the obstacles as they are now.
    void Rebake(std::span<const SolidBox> changed, std::span<const SolidBox> obstacles);

    /// The nearest point, if it lies within `reach` along every axis.
    std::optional<Spot> Nearest(Vec3 point, Vec3 reach) const;
    /// The point moved onto the floor that the mesh stands for there.
    Vec3 OnFloor(Vec3 point) const;
    std::optional<Route> FindRoute(const Spot& from, const Spot& to) const;
    std::vector<Vec3> Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const;
    std::optional<Vec3> Raycast(const Spot& from, Vec3 to) const;
    std::optional<Vec3> ClosestEdge(const Spot& from) const;

    // For corridors
    mutable dtNavMeshQuery query;
    const dtQueryFilter filter;

private:
    Bounds AreaOf(IVec2 tile) const;
    IVec2 TileAt(int number) const { return {number % tileCount.x, number / tileCount.x}; }
    /// For each tile, the blocks that matter to it.
    void SortIntoTiles(std::span<const SolidBox> blocks,
                       std::vector<std::vector<const SolidBox*>>& tiles) const;
    void Bake(const std::vector<int>& tiles, std::span<const SolidBox> obstacles);
    void Install(int number, BakedTile tile);

    std::vector<SolidBox> fixed;
    BakeSettings settings;
    Bounds bounds;
    IVec2 tileCount;
    dtNavMesh mesh;
    std::vector<TileFloors> floors;
};

} // namespace cubeburst
