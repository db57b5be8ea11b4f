/*
 * Shapes the land by giving each column a new height. Most operations hand Reshape a function from
 * a place and its present height to the wanted one; Reshape walks the area and SetColumn rebuilds
 * the column from top to bottom, wiping out what stood there. Flood instead fills air cells and
 * leaves the heights alone. The noise comes from the document's seed, not from the random stream,
 * so these operations don't disturb later draws.
 */
#include "engine/prelude.h"
#include "engine/terrain/sculptor.h"

namespace cubeburst {
namespace {

/// Two octaves, in 0..1.
float Roughness(Vec2 place, float size, std::uint32_t seed) {
    // The second octave uses seed + 1, which is why callers step their seeds by two: seed, seed +
    // 2, seed + 4 and so on. A new caller needs an unused pair to get a pattern of its own.
    place /= std::max(size, 1.f);
    return 0.8f * SmoothNoise(place.x, place.y, seed) +
           0.2f * SmoothNoise(place.x * 2.3f, place.y * 2.3f, seed + 1);
}

/// Cliffs are made of wide, tall steps: they look like rock, cannot be climbed and cost few faces.
constexpr float kCliffWidth = 3;
constexpr float kCliffStep = 2;

Vec2 CliffMiddle(Vec2 place) {
    // Gives the 3 by 3 columns of a block one shared place, and so one height: 4 lies in the block
    // from 3 to 6 and becomes 4.5.
    return (glm::floor(place / kCliffWidth) + 0.5f) * kCliffWidth;
}
float CliffHeight(float height) {
    return std::round(height / kCliffStep) * kCliffStep;
}

Rect Grown(Rect area, float margin) {
    return {area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin};
}

/// `target` at distance 0, fading into the present height over `blend` metres.
std::optional<float> Blended(float target, float present, float distance, float blend) {
    // No answer leaves the column untouched. Otherwise, with target 10, present height 4 and a
    // blend of 6, a distance of 3 gives 7.
    if (distance > blend) return std::nullopt;
    return Lerp(target, present, Divide(distance, blend));
}

struct NearestOnLine {
    // Stays infinite for a line of fewer than two points, so such a path reaches no column.
    float distance = kInfinity;
    float height = 0;
};

NearestOnLine Nearest(const std::vector<Vec3>& line, Vec2 place) {
    NearestOnLine nearest;
    const Vec3 point(place.x, 0, place.y);
    for (std::size_t i = 1; i < line.size(); ++i) {
        // Distances are measured in plan, while onLine keeps the height of the slope. From (0, 10,
        // 0) to (10, 20, 0), the place (4, 3) is 0.4 along, at distance 3 and height 14.
        const Vec3 along = Flat(line[i] - line[i - 1]);
        const Vec3 onLine = Lerp(line[i - 1], line[i],
                                 Divide(Dot(point - line[i - 1], along), SquaredLength(along)));
        const float distance = Distance(Flat(onLine), point);
        if (distance < nearest.distance) nearest = {distance, onLine.y};
    }
    return nearest;
}

} // namespace

Rect Sculptor::WholeArea() const {
    const Vec3 size = terrain.ground.Size();
    return {0, 0, size.x, size.z};
}

void Sculptor::SetColumn(IVec3 column, float height, const Soil& columnSoil) {
    constexpr int kEarthDepth = 3; // cells
    const int cellsUp = terrain.cells.Size().y;
    // Keeps the stored height within the grid of cells.
    height = Clamp(height, 0.f, static_cast<float>(cellsUp) / kCellsPerMetreUp);
    terrain.ground[column] = height;
    // `top` is the first cell of air. If it is 5, cell 4 gets the top block, cells 3 and 2 the
    // earth, and cells 1 and 0 the rock.
    for (int y = 0, top = CellsUp(height); y < cellsUp; ++y) {
        const int depth = top - 1 - y;
        terrain.cells[{column.x, y, column.z}] = depth < 0 ? kAir
                                                           : columnSoil[depth == 0            ? 0
                                                                        : depth < kEarthDepth ? 1
                                                                                              : 2];
    }
}

template <class Height>
void Sculptor::Reshape(const Value& operation, Rect area, Height height) {
    // Areas are read in terrain metres and don't pass through the frame, so they would ignore
    // where the piece stands.
    if (frame.depth > 0) operation.Fail("a piece cannot shape the land");
    Soil columnSoil = SoilOf(operation);
    // The tall steps expose the layer beneath the top block; this makes their sides rock while the
    // tops keep their cover.
    if (operation.Find("rim") || DecodeOr(operation, "cliffs", false))
        columnSoil[1] = columnSoil[2]; // bare rock
    const IVec3 min = glm::max(CellAt({area.x, 0, area.y}), IVec3(0));
    // Exclusive and rounded up, so a column that the area partly covers is included: an edge at
    // 7.2 takes in column 7.
    const IVec3 max =
        glm::min(IVec3(CeilToInt(area.Max().x), 1, CeilToInt(area.Max().y)), terrain.ground.Size());
    ForEachCell(min, max, [&](IVec3 column) {
        const std::optional<float> wanted =
            height(Vec2(column.x, column.z) + 0.5f, terrain.ground[column]);
        if (wanted) SetColumn(column, *wanted, columnSoil);
    });
}

void Sculptor::Ground(const Value& operation) {
    operation.AllowKeys({"ground", "hills", "size", "soil", "area"});
    const float base = operation["ground"].AsFloat();
    const float hills = DecodeOr(operation, "hills", 0.f);
    const float size = DecodeOr(operation, "size", 24.f);
    // The noise lies in 0..1, so a ground of 4 with hills of 6 runs from 4 to 10.
    Reshape(operation, DecodeOr(operation, "area", WholeArea()),
            [&](Vec2 place, float) { return base + hills * Roughness(place, size, seed); });
}

void Sculptor::Rim(const Value& operation) {
    operation.AllowKeys({"rim", "soil", "area"});
    const auto extent = Decode<Vec2>(operation["rim"]); // width, height
    const Vec2 size = WholeArea().Size();
    // A cliff block reads the height at its middle. In the live grid that column may already be
    // raised, and the rest of the block would be raised a second time.
    const Grid<float> before = terrain.ground;
    Reshape(
        operation, DecodeOr(operation, "area", WholeArea()),
        [&](Vec2 place, float) -> std::optional<float> {
            // The last block may be cut off by the edge. On a terrain 100 wide, column 99 has its
            // block's middle at 100.5, which is pulled back to 99.5.
            place = glm::min(CliffMiddle(place), size - 0.5f);
            const float fromEdge = std::min({place.x, place.y, size.x - place.x, size.y - place.y});
            const float width = extent.x * (0.6f + 0.4f * Roughness(place, 14, seed + 2));
            if (fromEdge > width) return std::nullopt;
            const float peak = extent.y * (0.35f + 0.65f * Roughness(place, 13, seed + 4));
            constexpr float kFoot = 4; // the first step is too high to jump
            // The factor 1.2 brings the full peak a sixth of the width in from the edge. With
            // width 12, peak 20 and ground 0, a distance of 6 gives 4 + 16 * 0.6 = 13.6, which
            // rounds to 14.
            return CliffHeight(before.At(CellAt({place.x, 0, place.y})) + kFoot +
                               (peak - kFoot) * Clamp01(1.2f * (1 - Divide(fromEdge, width))));
        });
}

void Sculptor::Mound(const Value& operation) {
    operation.AllowKeys({"mound", "cliffs", "soil"});
    const auto numbers = Decode<Vec4>(operation["mound"]);
    const Vec2 middle(numbers.x, numbers.y);
    const float radius = numbers.z;
    const bool cliffs = DecodeOr(operation, "cliffs", false);
    const Grid<float> before = terrain.ground;
    // The extra margin takes in the outer columns of cliff blocks whose middle is still within
    // reach.
    Reshape(operation, Grown({middle.x, middle.y, 0, 0}, radius + kCliffWidth),
            [&](Vec2 place, float present) -> std::optional<float> {
                if (cliffs) place = CliffMiddle(place);
                const float reach = radius * (0.75f + 0.25f * Roughness(place, 7, seed + 6));
                const float rise =
                    SmoothStep(numbers.w, 0, Divide(Distance(place, middle), reach, 1));
                // A negative height digs a hollow, hence the absolute value. Cliffs ignore less
                // than half a step, and smooth mounds a rise too slight to be worth new soil.
                if (std::abs(rise) < (cliffs ? 1 : 0.05f)) return std::nullopt;
                return cliffs ? CliffHeight(before.At(CellAt({place.x, 0, place.y})) + rise)
                              : present + rise;
            });
}

void Sculptor::Level(const Value& operation) {
    operation.AllowKeys({"level", "to", "blend", "soil"});
    const auto area = Decode<Rect>(operation["level"]);
    const float height = operation["to"].AsFloat();
    const float blend = DecodeOr(operation, "blend", 0.f);
    // Zero inside the area, and outside it the distance to the nearest edge.
    const auto distance = [&](Vec2 place) {
        return Distance(place, glm::clamp(place, area.Min(), area.Max()));
    };
    // The slope around it keeps the terrain's own soil.
    Reshape(Value::MapOf(), Grown(area, blend), [&](Vec2 place, float present) {
        return Blended(height, present, distance(place), blend);
    });
    // Must come second: the pass above also covers the area itself and would replace this soil
    // with the terrain's own.
    Reshape(operation, area, [&](Vec2, float) { return height; });
}

void Sculptor::Path(const Value& operation) {
    operation.AllowKeys({"path", "width", "blend", "soil"});
    // The first point decides for all: three numbers are x, height and z, two are x and z on the
    // ground as it lies.
    const bool hasHeights = operation["path"].At(0).Items().size() == 3;
    std::vector<Vec3> line;
    for (const Value& point : operation["path"].Items()) {
        const Vec3 given = hasHeights ? Decode<Vec3>(point) : Vec3(Decode<Vec2>(point), 0);
        line.push_back(hasHeights ? given : Vec3(given.x, 0, given.y));
    }
    const float halfWidth = DecodeOr(operation, "width", 3.f) / 2;
    const float blend = DecodeOr(operation, "blend", 0.f);
    // The noise shifts the edge by up to half a metre, so a path 3 wide reaches between 1 and 2
    // metres from its line. Both passes use the same seed and agree on the edge.
    const auto beyondEdge = [&](Vec2 place, const NearestOnLine& nearest) {
        return nearest.distance - halfWidth - (Roughness(place, 4, seed + 8) - 0.5f);
    };

    if (hasHeights) {
        Reshape(Value::MapOf(), WholeArea(), [&](Vec2 place, float present) {
            const NearestOnLine nearest = Nearest(line, place);
            return Blended(nearest.height, present, std::max(beyondEdge(place, nearest), 0.f),
                           blend);
        });
    }
    // Runs after the heights are set, because it keeps the present height and just lays the soil.
    Reshape(operation, WholeArea(), [&](Vec2 place, float present) -> std::optional<float> {
        if (beyondEdge(place, Nearest(line, place)) > 0) return std::nullopt;
        // Keeps later scattering off the path.
        taken[CellAt({place.x, 0, place.y})] = 1;
        return present;
    });
}

void Sculptor::Flood(const Value& operation) {
    operation.AllowKeys({"flood", "to", "area", "bed"});
    const BlockId liquid = BlockNamed(operation["flood"]);
    // Capped at the grid's top, as the loop below indexes cells directly.
    const int surface = std::min(CellsUp(operation["to"].AsFloat()), terrain.cells.Size().y);
    const Rect area = DecodeOr(operation, "area", WholeArea());
    const Value* bed = operation.Find("bed");
    const BlockId bedBlock = bed ? BlockNamed(*bed) : kAir;

    ForEachCell({}, terrain.ground.Size(), [&](IVec3 column) {
        if (!area.Contains(Vec2(column.x, column.z))) return;
        for (IVec3 cell = column; cell.y < surface; ++cell.y) {
            // Filling just the air keeps ground and buildings. Closed rooms below the surface fill
            // too, since nothing tests whether the liquid could get in.
            if (terrain.cells[cell] == kAir) terrain.cells[cell] = liquid;
        }
        const IVec3 top(column.x, CellsUp(terrain.ground[column]) - 1, column.z);
        // Applies where the top block is still the terrain's own, so a path of other soil keeps
        // its look. With the surface at 6, ground whose top cell is 5 also changes, which gives a
        // dry shore level with the liquid.
        if (bed && top.y < surface && terrain.cells.At(top) == soil[0])
            terrain.cells[top] = bedBlock;
    });
}

} // namespace cubeburst
