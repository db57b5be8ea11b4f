/*
 * Turns the operations of a terrain document into blocks and props. Build walks a list and hands
 * each entry to Run, which picks a handler by key. Handlers read metres as cells in the space of
 * the current frame, and Paint and AddProp carry them into the terrain. Stamp and Scatter call
 * Build again for a piece, under a new frame that is put back afterwards. The frame, one random
 * stream and the grid of taken columns are shared, so order matters: an extra draw changes later
 * ones, and an area must be kept clear before anything is scattered there.
 */
#include "engine/terrain/sculptor.h"

#include "engine/prelude.h"

namespace cubeburst {
namespace {

// Ends the recursion of a piece that stamps itself: eight nested levels build, the ninth fails in
// BuildIn.
constexpr int kDeepestStamp = 8;
constexpr int kMostRepeats = 512;
constexpr float kFarthest = 600; // metres; keeps a slip of the pen from running for hours

enum class Form { Box, Cylinder, Ball };

/// A list of operations that terrains can stamp.
struct Piece {
    // The document becomes the build list of a tiny terrain that is thrown away. The returned
    // Piece stays empty, because stamping reads the document itself through PieceNamed.
    static Piece Load(const Value& document) {
        Terrain::Load(
            Value::MapOf({{"size", Value::ListOf({1, 1, 1})}, {"build", document}})); // checks it
        return {};
    }
};

ASSET(Piece, "pieces/");

/// Three numbers of a list, in metres, as cells.
IVec3 CellsAt(const Value& list, std::size_t first) {
    // Sideways a metre is one cell, so x and z are read as integers and used as they are; y may be
    // a fraction and goes through CellsUp.
    const Vec3 metres(list.At(first).AsInt(), list.At(first + 1).AsFloat(),
                      list.At(first + 2).AsInt());
    // Measured in metres, before the conversion. Sizes pass through here as well as places, so
    // this also bounds the loops over them.
    if (Length(metres) > kFarthest) list.Fail("this lies far outside any terrain");
    return {metres.x, CellsUp(metres.y), metres.z};
}

bool IsInside(Form form, IVec3 cell, IVec3 size) {
    // Rejects cells beyond the box, which IsWall relies on when it asks about neighbours past the
    // edge.
    if (glm::clamp(cell, IVec3(0), size - 1) != cell) return false;
    // Whole metres up, so that a ball is made of cubes.
    const Vec3 middle(cell.x + 0.5f, cell.y - cell.y % kCellsPerMetreUp + kCellsPerMetreUp / 2.f,
                      cell.z + 0.5f);
    // Maps the cell's middle to -1..1 on each axis, so unequal sizes give ellipses. In a cylinder
    // of 4 by 4, the corner cell has offsets of -0.75 and -0.75, whose squares add up to 1.125, so
    // it is left out; its neighbour has -0.75 and -0.25, or 0.625, and stays.
    const Vec3 offset = middle / Vec3(size) * 2.f - 1.f;
    return form == Form::Box || SquaredLength(form == Form::Ball ? offset : Flat(offset)) <= 1;
}

// A cell is wall if one of the eight cells around it in the same layer is outside the form. Layers
// above and below don't count, so a hollow box has no floor or lid: 5 by 5 cells keep the outer 16
// and leave 3 by 3 open.
bool IsWall(Form form, IVec3 cell, IVec3 size) {
    bool wall = false;
    ForEachCell(cell - IVec3(1, 0, 1), cell + IVec3(2, 1, 2),
                [&](IVec3 next) { wall |= !IsInside(form, next, size); });
    return wall;
}

Value PieceNamed(const Value& name) {
    return Content::Read("pieces/" + name.AsText(), name);
}

} // namespace

IVec3 Sculptor::Frame::ToTerrain(IVec3 cell) const {
    // Turns about the cell at the frame's origin: one turn takes (2, 0, 1) to (1, 0, -2). The
    // origin is added afterwards, since it is already in terrain cells.
    for (int turn = 0; turn < quarterTurns; ++turn) cell = {cell.z, cell.y, -cell.x};
    return origin + cell;
}

Sculptor::Sculptor(Terrain& terrain, const Value& document)
    : terrain(terrain), seed(DecodeOr(document, "seed", 0)), random(seed),
      taken(terrain.ground.Size()) {
    // The defaults must be in place before SoilOf, which starts from the present soil and replaces
    // as many layers as the document names.
    soil = {BlockNamed("grass"), BlockNamed("dirt"), BlockNamed("rock")};
    soil = SoilOf(document);
}

void Sculptor::Build(const Value& operations) {
    for (const Value& operation : operations.Items()) {
        const Value* repeat = operation.Find("repeat");
        // A count of zero or less skips the operation.
        const int count = repeat ? Clamp(repeat->At(0).AsInt(), 0, kMostRepeats) : 1;
        const IVec3 origin = frame.origin;
        for (int i = 0; i < count; ++i) {
            Run(operation);
            // The step is taken through the frame, so in a turned piece the row turns too. A step
            // of 3 metres along x in an unturned frame puts the copies at 0, 3, 6 and so on.
            if (repeat) frame.origin = frame.ToTerrain(CellsAt(*repeat, 1));
        }
        // Without this the next operation would start where the last copy ended.
        frame.origin = origin;
    }
}

void Sculptor::Run(const Value& operation) {
    using Handler = void (Sculptor::*)(const Value&);
    static const std::map<std::string_view, Handler> kHandlers{
        {"ground", &Sculptor::Ground},      {"rim", &Sculptor::Rim},
        {"mound", &Sculptor::Mound},        {"level", &Sculptor::Level},
        {"path", &Sculptor::Path},          {"flood", &Sculptor::Flood},
        {"fill", &Sculptor::Fill},          {"stairs", &Sculptor::Stairs},
        {"roof", &Sculptor::Roof},          {"put", &Sculptor::Put},
        {"stamp", &Sculptor::Stamp},        {"scatter", &Sculptor::Scatter},
        {"keepClear", &Sculptor::KeepClear}};

    // The first member names the operation, so a document has to write that key ahead of options
    // such as "yaw". An empty operation gets an empty name and ends in the failure below.
    const std::string name = operation.Members().empty() ? "" : operation.Members().front().key;
    if (const auto found = kHandlers.find(name); found != kHandlers.end())
        return (this->*found->second)(operation);
    std::vector<std::string_view> known;
    for (const auto& [key, handler] : kHandlers) known.push_back(key);
    operation.Fail(UnknownName("operation", name, known));
}

BlockId Sculptor::BlockNamed(const Value& name) const {
    const BlockId block = terrain.blocks->Require(name);
    // Looked up once, without following chains; FrameAt has already resolved the replacements of
    // nested pieces.
    const auto swap = frame.swaps.find(block);
    return swap == frame.swaps.end() ? block : swap->second;
}

std::vector<BlockId> Sculptor::BlocksNamed(const Value& names) const {
    if (!names.IsList()) return {BlockNamed(names)};
    std::vector<BlockId> blocks;
    for (const Value& name : names.Items()) blocks.push_back(BlockNamed(name));
    return blocks;
}

Sculptor::Soil Sculptor::SoilOf(const Value& operation) const {
    const Value* names = operation.Find("soil");
    if (!names) return soil;
    const std::vector<BlockId> given = BlocksNamed(*names);
    Soil result = soil;
    // A shorter list changes the upper layers and keeps the rest: one name replaces just the top
    // block. Names after the third are ignored.
    std::copy_n(given.begin(), std::min(given.size(), result.size()), result.begin());
    return result;
}

void Sculptor::Paint(IVec3 cell, BlockId block) {
    cell = frame.ToTerrain(cell);
    // Cells outside the terrain are dropped, so a piece may hang over the edge. Air is painted
    // like other blocks and so carves.
    if (terrain.cells.Contains(cell)) terrain.cells[cell] = block;
}

void Sculptor::AddProp(IVec3 cell, BlockId block, float yaw) {
    const Vec3 foot = CornerOf(frame.ToTerrain(cell)) + Flat(kCellSize) / 2.f;
    terrain.props.push_back({block, foot, yaw + 90.f * frame.quarterTurns});
}

IVec3 Sculptor::PlaceOf(const Value& arguments) const {
    if (arguments.Items().size() != 3) return CellsAt(arguments, 1);
    IVec3 place =
        CellsAt(Value::ListOf({arguments.At(1), 0, arguments.At(2)}).PlacedAt(arguments), 0);
    const IVec3 inTerrain = frame.ToTerrain(place);
    // The floor is a height in the terrain, while the result is in the frame, whose origin
    // ToTerrain adds again. With a floor at cell 20 and an origin at 12, y becomes 8.
    place.y = CellsUp(terrain.FloorAt({inTerrain.x, inTerrain.z}).value_or(0)) - frame.origin.y;
    return place;
}

Sculptor::Frame Sculptor::FrameAt(IVec3 place, const Value& operation) const {
    const int yaw = DecodeOr(operation, "yaw", 0);
    if (yaw % 90 != 0) operation["yaw"].Fail("blocks turn by quarters only");
    Frame inner = frame;
    inner.origin = frame.ToTerrain(place);
    // The remainder of a negative yaw is negative, hence the added 4: -90 in an unturned frame
    // gives -1 + 4 = 3 turns.
    inner.quarterTurns = (frame.quarterTurns + yaw / 90 % 4 + 4) % 4;
    // The copied frame already holds the outer swaps. BlockNamed still sees the outer frame here,
    // so if that swaps A for B, an inner swap of C for A stores C for B.
    if (const Value* swaps = operation.Find("swap")) {
        for (const auto& [from, to] : swaps->Members())
            inner.swaps[terrain.blocks->Require(Value(from).PlacedAt(to))] = BlockNamed(to);
    }
    return inner;
}

void Sculptor::BuildIn(Frame inner, const Value& operations) {
    if (++inner.depth > kDeepestStamp) operations.Fail("a piece stamps itself");
    // Takes `inner` by value because `frame`, from which it was made, is overwritten here and must
    // come back once the piece is built.
    const Frame outer = std::exchange(frame, std::move(inner));
    Build(operations);
    frame = outer;
}

void Sculptor::Fill(const Value& operation) {
    operation.AllowKeys({"fill", "form", "hollow", "chance", "over", "repeat"});
    const Value& arguments = operation["fill"];
    const BlockId block = BlockNamed(arguments.At(0));
    const IVec3 corner = CellsAt(arguments, 1);
    const IVec3 size = CellsAt(arguments, 4);
    const Form form = DecodeOr(operation, "form", Form::Box);
    const bool hollow = DecodeOr(operation, "hollow", false);
    const float chance = DecodeOr(operation, "chance", 1.f);
    const Value* over = operation.Find("over");
    const std::vector<BlockId> replaced = over ? BlocksNamed(*over) : std::vector<BlockId>();
    const bool isProp = static_cast<bool>((*terrain.blocks)[block].model);
    // Drawn even if `chance` stays 1, so setting a chance does not shift the draws of later
    // operations. Each repeat draws its own pattern.
    const std::uint32_t pattern = random.Next();

    ForEachCell({}, size, [&](IVec3 offset) {
        if (!IsInside(form, offset, size) || (hollow && !IsWall(form, offset, size))) return;
        // Height is divided down to whole metres so that all cells of one cube share the same
        // noise and stay or go together.
        if (chance < 1 &&
            CellNoise(offset.x, offset.y / kCellsPerMetreUp, offset.z, pattern) >= chance)
            return;
        const IVec3 cell = corner + offset;
        if (over && std::ranges::count(replaced, terrain.cells.At(frame.ToTerrain(cell))) == 0)
            return;
        // A block with a model becomes a prop, added once per metre of height instead of once per
        // cell.
        if (!isProp) return Paint(cell, block);
        // A row of props runs along the longer side, like a fence.
        if (offset.y % kCellsPerMetreUp == 0) AddProp(cell, block, size.z > size.x ? 90 : 0);
    });
}

void Sculptor::Stairs(const Value& operation) {
    operation.AllowKeys({"stairs", "yaw", "tread", "repeat"});
    constexpr int kHeadroom = 3 * kCellsPerMetreUp;
    const Value& arguments = operation["stairs"];
    const BlockId block = BlockNamed(arguments.At(0));
    const IVec3 size =
        CellsAt(Value::ListOf({arguments.At(4), arguments.At(5), 0}).PlacedAt(arguments), 0);
    // At least 1, since the rows below are divided by it.
    const int tread = Clamp(DecodeOr(operation, "tread", 1), 1, 8);

    // Lets the steps be laid out along z, whatever the yaw; FrameAt reads the old frame before it
    // is replaced.
    const Frame outer = std::exchange(frame, FrameAt(CellsAt(arguments, 1), operation));
    for (int z = 0; z < size.y * tread; ++z) {
        // Each row is solid up to its step, with headroom cut out above it. With a height of 3
        // cells and a tread of 2, the six rows reach 1, 1, 2, 2, 3 and 3 cells.
        const int top = z / tread + 1;
        ForEachCell({0, 0, z}, {size.x, top + kHeadroom, z + 1},
                    [&](IVec3 cell) { Paint(cell, cell.y < top ? block : kAir); });
    }
    frame = outer;
}

void Sculptor::Roof(const Value& operation) {
    operation.AllowKeys({"roof", "gable", "pitch", "repeat"});
    const Value& arguments = operation["roof"];
    const BlockId block = BlockNamed(arguments.At(0));
    const IVec3 corner = CellsAt(arguments, 1);
    // The pitch takes the place of the height, so size.y is the number of cells the roof rises per
    // metre inwards.
    const IVec3 size =
        CellsAt(Value::ListOf({arguments.At(4), DecodeOr(operation, "pitch", 1.f), arguments.At(5)})
                    .PlacedAt(arguments),
                0);
    const Value* gable = operation.Find("gable");
    const BlockId gableBlock = gable ? BlockNamed(*gable) : kAir;

    ForEachCell({}, {size.x, 1, size.z}, [&](IVec3 offset) {
        const int inX = std::min(offset.x, size.x - 1 - offset.x);
        const int inZ = std::min(offset.z, size.z - 1 - offset.z);
        const auto [across, along] = size.x <= size.z ? std::pair(inX, inZ) : std::pair(inZ, inX);
        // A gable roof rises from its two long sides, other roofs from all four. For a gable roof
        // 6 wide with size.y 2, the eaves lie at 0, 2, 4, 4, 2 and 0, each covered by 2 cells of
        // roof.
        const int eave = (gable ? across : std::min(across, along)) * size.y;
        for (int y = 0; y < eave + size.y; ++y) {
            // The gable wall stands one cell in from the ends, so the roof overhangs it.
            const bool isGable = gable && along == 1;
            if (y >= eave || isGable)
                Paint(corner + offset + IVec3(0, y, 0), y >= eave ? block : gableBlock);
        }
    });
}

void Sculptor::Put(const Value& operation) {
    operation.AllowKeys({"put", "yaw", "repeat"});
    const BlockId block = BlockNamed(operation["put"].At(0));
    const IVec3 place = PlaceOf(operation["put"]);
    if ((*terrain.blocks)[block].model)
        return AddProp(place, block, DecodeOr(operation, "yaw", 0.f));
    // One block of a document is a metre high, which takes several calls if cells are lower than
    // that.
    for (int y = 0; y < kCellsPerMetreUp; ++y) Paint(place + IVec3(0, y, 0), block);
}

void Sculptor::Stamp(const Value& operation) {
    operation.AllowKeys({"stamp", "yaw", "swap", "repeat"});
    BuildIn(FrameAt(PlaceOf(operation["stamp"]), operation), PieceNamed(operation["stamp"].At(0)));
}

void Sculptor::KeepClear(const Value& operation) {
    operation.AllowKeys({"keepClear"});
    const Value& area = operation["keepClear"];
    const auto cells = [&](std::size_t first) {
        return CellsAt(Value::ListOf({area.At(first), 0, area.At(first + 1)}).PlacedAt(area), 0);
    };
    ForEachCell(cells(0), cells(0) + cells(2) + IVec3(0, 1, 0), [this](IVec3 cell) {
        // The grid of taken columns is addressed at y 0, whatever height the frame stands at.
        const IVec3 column = frame.ToTerrain(cell) * IVec3(1, 0, 1);
        if (taken.Contains(column)) taken[column] = 1;
    });
}

bool Sculptor::IsOpenGround(IVec3 column, int radius) const {
    bool open = true;
    ForEachCell(column - IVec3(radius, 0, radius), column + IVec3(radius + 1, 1, radius + 1),
                [&](IVec3 near) {
                    // The first cell above the ground. It must be air, so flooded or built-over
                    // columns are refused, as are those beyond the terrain's edge.
                    const int floor = CellsUp(terrain.ground.At(near));
                    open = open && taken.Contains(near) && !taken.At(near) &&
                           terrain.cells.At({near.x, floor, near.z}) == kAir;
                });
    return open;
}

void Sculptor::Scatter(const Value& operation) {
    operation.AllowKeys({"scatter", "count", "area", "on", "room", "swap"});
    const Value& written = operation["scatter"];
    const Value::List names = written.IsList() ? written.Items() : Value::List{written};
    const Rect area = DecodeOr(operation, "area", WholeArea());
    const Value* on = operation.Find("on");
    const std::vector<BlockId> floors = on ? BlocksNamed(*on) : std::vector{soil[0]};
    const int room = Clamp(DecodeOr(operation, "room", 0), 0, 16);

    // Bounds the search: 10 things get 200 tries, and a crowded area ends up with fewer.
    constexpr int kTriesEach = 20;
    int left = Clamp(operation["count"].AsInt(), 0, 10'000);
    for (int tries = left * kTriesEach; tries > 0 && left > 0; --tries) {
        const IVec3 column = CellAt(
            {area.x + area.width * random.Fraction(), 0, area.y + area.height * random.Fraction()});
        const IVec3 place(column.x, CellsUp(terrain.ground.At(column)), column.z);
        if (!taken.Contains(column) ||
            std::ranges::count(floors, terrain.cells.At(place - IVec3(0, 1, 0))) == 0 ||
            !IsOpenGround(column, room))
            continue;

        --left;
        // Marks just this column; the distance comes from IsOpenGround on later tries. With a room
        // of 2, the next thing lands at least 3 columns away along x or z.
        taken[column] = 1;
        const Value name = random.Pick(names);
        // Props may face any angle. Other names are read as pieces, which turn by quarters.
        if (const auto prop = terrain.blocks->Find(name.AsText());
            prop && (*terrain.blocks)[*prop].model) {
            AddProp(place, *prop, random.Range(0.f, 360.f));
        } else {
            Frame inner = FrameAt(place, operation);
            inner.quarterTurns = random.Range(0, 4);
            BuildIn(std::move(inner), PieceNamed(name));
        }
    }
}

} // namespace cubeburst
