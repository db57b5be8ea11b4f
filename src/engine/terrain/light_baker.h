#pragma once

#include <array>
#include <vector>

#include "engine/terrain/terrain.h"

namespace cubeburst {

/// The scene's light at the time when it was loaded.
struct Daylight {
    Vec3 ambient;
    Vec3 sun;
    Vec3 toSun = kUp;
};

/// Works out the light on a terrain's faces: sun shadows, shade under roofs, dark corners and
/// lamps. Several threads may ask at once.
class LightBaker {
public:
    LightBaker(const Terrain& terrain, const Daylight& daylight);

    /// At one corner of the face of `cell` that looks along `normal`. `across` and `along` are the
    /// steps from the face towards that corner.
    Vec3 AtCorner(IVec3 cell, IVec3 normal, IVec3 across, IVec3 along);
    /// On a surface in the open, such as a prop's.
    Vec3 AtPoint(Vec3 point, Vec3 normal);

    bool IsOpaque(IVec3 cell) const { return opaque[terrain.cells.At(cell)]; }

private:
    struct Lamp {
        Vec3 position;
        Block::Lamp light;
    };

    /// What reaches one empty cell, each in 0..1.
    struct Exposure {
        float sun = 0;
        float sky = 0;
    };

    void FindLamps();
    Exposure ExposureOf(IVec3 cell);
    bool IsClear(Vec3 from, Vec3 direction, float distance) const;
    Vec3 LampLight(Vec3 point) const;
    Vec3 Combine(Exposure exposure, Vec3 point, Vec3 normal) const;

    void SortLamps();

    const Terrain& terrain;
    Daylight daylight;
    std::array<bool, 256> opaque{};
    std::vector<Lamp> lamps;
    /// The numbers of the lamps above each square of the ground, in the order of `lamps`, so that a
    /// point looks only at those near it.
    std::vector<std::vector<std::uint32_t>> lampsInSquare;
    IVec2 squares;
    float farthestReach = 0;      // of any lamp, in metres
    Grid<std::uint8_t> exposures; // packed, and 0 until worked out
};

} // namespace cubeburst
