#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace cubeburst {

enum class PathStatus {
    Complete,
    Partial, // it ends as near to the goal as one can get
    Invalid,
};

struct NavPath {
    PathStatus status = PathStatus::Invalid;
    /// From the start to the end, both included. An invalid path has none.
    std::vector<Vec3> corners;

    float Length() const;
};

/// A point on the border of the navigation mesh.
struct NavEdge {
    Vec3 position;
    float distance = 0;
};

/// Questions about the ground that agents can walk on. A scene without a NavMeshSurface has none.
class Navigation {
public:
    /// The nearest point of the mesh, if there is one within `maxDistance`.
    static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);
    /// Invalid when either end is more than a few metres from the mesh.
    static NavPath CalculatePath(Vec3 from, Vec3 to);
    /// Where a straight walk is stopped; nothing when it gets through.
    static std::optional<NavEdge> Raycast(Vec3 from, Vec3 to);
    static std::optional<NavEdge> FindClosestEdge(Vec3 point);
};

} // namespace cubeburst
