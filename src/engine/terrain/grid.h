#pragma once

#include <vector>

#include "engine/core/math.h"

namespace cubeburst {

/// Cells are a metre wide and half a metre high, so that slopes and stairs can be walked.
inline constexpr int kCellsPerMetreUp = 2;
inline const Vec3 kCellSize{1, 1.0f / kCellsPerMetreUp, 1};

inline int CellsUp(float metres) {
    return RoundToInt(metres * kCellsPerMetreUp);
}
inline IVec3 CellAt(Vec3 point) {
    const Vec3 scaled = point / kCellSize;
    return {FloorToInt(scaled.x), FloorToInt(scaled.y), FloorToInt(scaled.z)};
}
/// A cell's lowest corner, in metres.
inline Vec3 CornerOf(IVec3 cell) {
    return Vec3(cell) * kCellSize;
}

/// Visits the cells from `min` up to, but without, `max`.
template <class Visit>
void ForEachCell(IVec3 min, IVec3 max, Visit visit) {
    for (int z = min.z; z < max.z; ++z) {
        for (int x = min.x; x < max.x; ++x) {
            for (int y = min.y; y < max.y; ++y) visit(IVec3(x, y, z));
        }
    }
}

/// A value for every cell of a box that starts at the origin.
template <class T>
class Grid {
public:
    Grid() = default;
    explicit Grid(IVec3 size, T fill = {})
        : size(size), cells(static_cast<std::size_t>(size.x) * size.y * size.z, fill) {}

    IVec3 Size() const { return size; }
    bool Contains(IVec3 c) const {
        return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < size.x && c.y < size.y && c.z < size.z;
    }
    T& operator[](IVec3 cell) { return cells[Index(cell)]; }
    /// The default value outside the box.
    T At(IVec3 cell) const { return Contains(cell) ? cells[Index(cell)] : T{}; }

private:
    std::size_t Index(IVec3 c) const {
        return (static_cast<std::size_t>(c.z) * size.x + c.x) * size.y + c.y;
    }

    IVec3 size;
    std::vector<T> cells;
};

} // namespace cubeburst
