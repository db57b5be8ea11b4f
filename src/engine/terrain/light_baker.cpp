#include "engine/terrain/light_baker.h"

#include <atomic>

#include "engine/render/lighting.h"

namespace cubeburst {
namespace {

constexpr std::uint8_t kKnown = 1;
constexpr std::uint8_t kSunlit = 2;
constexpr std::uint8_t kUnderSky = 4;

constexpr float kIndoorAmbient = 0.84f;
constexpr float kCornerShade = 0.15f; // for each block beside a corner
/// Rays start this far up, so that a half step casts no shadow and gentle hills merge into few
/// faces.
constexpr float kShadowLift = 0.55f;
constexpr float kLampSquare = 8; // metres

int SquareAt(float metres, int count) {
    return Clamp(FloorToInt(metres / kLampSquare), 0, count - 1);
}

} // namespace

LightBaker::LightBaker(const Terrain& terrain, const Daylight& daylight)
    : terrain(terrain), daylight(daylight), exposures(terrain.cells.Size()) {
    for (std::size_t id = 0; id < terrain.blocks->Count(); ++id)
        opaque[id] = (*terrain.blocks)[static_cast<BlockId>(id)].IsOpaque();
    FindLamps();
    SortLamps();
}

void LightBaker::SortLamps() {
    const IVec3 size = terrain.cells.Size();
    squares = {CeilToInt(size.x / kLampSquare) + 1, CeilToInt(size.z / kLampSquare) + 1};
    lampsInSquare.resize(static_cast<std::size_t>(squares.x) * squares.y);
    for (std::uint32_t number = 0; number < lamps.size(); ++number) {
        const Vec3 position = lamps[number].position;
        const IVec2 square(SquareAt(position.x, squares.x), SquareAt(position.z, squares.y));
        lampsInSquare[square.y * squares.x + square.x].push_back(number);
        farthestReach = std::max(farthestReach, lamps[number].light.range);
    }
}

void LightBaker::FindLamps() {
    for (const Terrain::Prop& prop : terrain.props) {
        const Block& block = (*terrain.blocks)[prop.block];
        if (block.lamp)
            lamps.push_back({prop.position + kUp * block.model->bounds.max.y, *block.lamp});
    }
    // One lamp for every few metres of a glowing pool or wall is plenty.
    constexpr float kLampSpacing = 4;
    ForEachCell({}, terrain.cells.Size(), [this](IVec3 cell) {
        const Block& block = terrain.BlockAt(cell);
        if (!block.lamp) return;
        const Vec3 middle = CornerOf(cell) + kCellSize / 2.f;
        const auto isNear = [&](const Lamp& lamp) {
            return Distance(lamp.position, middle) < kLampSpacing;
        };
        if (std::ranges::none_of(lamps, isNear)) lamps.push_back({middle, *block.lamp});
    });
}

bool LightBaker::IsClear(Vec3 from, Vec3 direction, float distance) const {
    constexpr float kStep = 0.45f;
    const Vec3 step = direction * kStep / kCellSize;
    Vec3 point = from / kCellSize;
    for (int left = TruncateToInt(distance / kStep); left > 0; --left, point += step) {
        const IVec3 cell(point);
        if (!terrain.cells.Contains(cell)) break;
        if (IsOpaque(cell)) return false;
    }
    return true;
}

LightBaker::Exposure LightBaker::ExposureOf(IVec3 cell) {
    if (!exposures.Contains(cell)) return {1, 1};
    // Threads that work out the same cell at once come to the same answer.
    const std::atomic_ref<std::uint8_t> known(exposures[cell]);
    std::uint8_t packed = known.load(std::memory_order_relaxed);
    if (packed == 0) {
        const Vec3 from = CornerOf(cell) + Vec3(0.5f, kShadowLift, 0.5f);
        packed = kKnown | (IsClear(from, daylight.toSun, kInfinity) ? kSunlit : 0) |
                 (IsClear(from, kUp, 12) ? kUnderSky : 0);
        known.store(packed, std::memory_order_relaxed);
    }
    return {(packed & kSunlit) != 0 ? 1.f : 0.f, (packed & kUnderSky) != 0 ? 1.f : 0.f};
}

Vec3 LightBaker::LampLight(Vec3 point) const {
    if (lamps.empty()) return {};
    std::vector<std::uint32_t> near;
    for (int z = SquareAt(point.z - farthestReach, squares.y);
         z <= SquareAt(point.z + farthestReach, squares.y); ++z) {
        for (int x = SquareAt(point.x - farthestReach, squares.x);
             x <= SquareAt(point.x + farthestReach, squares.x); ++x) {
            const std::vector<std::uint32_t>& inSquare = lampsInSquare[z * squares.x + x];
            near.insert(near.end(), inSquare.begin(), inSquare.end());
        }
    }
    std::ranges::sort(near); // the sum goes in the same order as over all the lamps
    Vec3 sum;
    for (const std::uint32_t number : near) {
        const auto& [position, light] = lamps[number];
        if (SquaredDistance(point, position) >= Square(light.range)) continue;
        const float distance = Distance(point, position);
        // The ray stops short of the lamp, which may be a solid block itself.
        if (IsClear(point, Normalized(position - point), distance - 1))
            sum += Rgb(light.color) * Square(1 - distance / light.range);
    }
    return sum;
}

Vec3 LightBaker::Combine(Exposure exposure, Vec3 point, Vec3 normal) const {
    // Each direction gets a slightly different share, or walls in the shade would run together.
    const float facing = 0.9f + 0.1f * normal.y + 0.08f * std::abs(normal.z);
    const Vec3 daylit = daylight.ambient * facing * Lerp(kIndoorAmbient, 1.f, exposure.sky) +
                        daylight.sun * exposure.sun * std::max(Dot(normal, daylight.toSun), 0.f);
    // Lamps fill what daylight leaves, so they blaze at night and hardly show at noon.
    const float room = 1.15f * Clamp01(1 - std::max({daylit.r, daylit.g, daylit.b}));
    if (room == 0) return daylit;
    return daylit + room * glm::min(1.6f * LampLight(point + normal * 0.3f), 1.f);
}

Vec3 LightBaker::AtCorner(IVec3 cell, IVec3 normal, IVec3 across, IVec3 along) {
    const IVec3 front = cell + normal;
    const bool cornerIsCutOff = IsOpaque(front + across) && IsOpaque(front + along);
    Exposure sum;
    float open = 0;
    float blocked = 0;
    for (const IVec3& offset : {IVec3(), across, along, across + along}) {
        IVec3 sample = front + offset;
        if (normal.y > 0 && IsOpaque(sample)) ++sample.y; // half a step up is still open ground
        const bool isDiagonal = offset == across + along;
        if (IsOpaque(sample) || (isDiagonal && cornerIsCutOff && normal.y <= 0)) {
            ++blocked;
            continue;
        }
        const Exposure exposure = ExposureOf(sample);
        sum = {sum.sun + exposure.sun, sum.sky + exposure.sky};
        ++open;
    }
    const Vec3 corner = CornerOf(cell) + (Vec3(normal + across + along) + 1.f) / 2.f * kCellSize;
    return Combine({Divide(sum.sun, open), Divide(sum.sky, open)}, corner, normal) *
           (1 - kCornerShade * blocked);
}

Vec3 LightBaker::AtPoint(Vec3 point, Vec3 normal) {
    return Combine(ExposureOf(CellAt(point)), point, normal);
}

} // namespace cubeburst
