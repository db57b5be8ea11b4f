#include "engine/terrain/mesher.h"

#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/parallel.h"

namespace cubeburst {
namespace {

constexpr int kChunkWidth = 32;      // metres
constexpr int kTileWidth = 8;        // metres: the pieces of a chunk that are culled apart
constexpr float kTextureWidth = 4;   // metres: a block texture holds 4 x 4 variants
constexpr float kOverlap = 0.0015f;  // hides the cracks where a wide face meets narrow ones
constexpr float kLiquidDrop = 0.08f; // a pool stands a little below its bank

/// Light that differs by less than this, in steps of 1/255, is not seen, so faces so lit merge.
constexpr int kUnseenLight = 8;
/// Nor is this much in the distance, where the renderer draws a coarser copy of the faces.
constexpr int kUnseenFarLight = 40;
/// In square metres: a smaller patch of solid faces hides too little to be worth drawing into
/// the renderer's picture of what hides what.
constexpr float kLeastOccluder = 1;

bool LooksAlike(Color32 a, Color32 b, int unseen) {
    return std::abs(a.r - b.r) <= unseen && std::abs(a.g - b.g) <= unseen &&
           std::abs(a.b - b.b) <= unseen && a.a == b.a;
}

/// One cell's side. The corners go by [along][across].
struct Face {
    const Asset<Material>* material = nullptr;
    std::array<std::array<Color32, 2>, 2> corners;

    bool IsLike(const Face& other) const {
        return material && other.material && *material == *other.material;
    }
};

/// The light that a face lit only at its corners shows at `at`, from 0 to 1 across and along.
Color32 Blended(const std::array<std::array<Color32, 2>, 2>& corners, Vec2 at) {
    const auto spread = [&](auto channel) {
        const float low = Lerp(float(channel(corners[0][0])), float(channel(corners[0][1])), at.x);
        const float high = Lerp(float(channel(corners[1][0])), float(channel(corners[1][1])), at.x);
        return static_cast<std::uint8_t>(std::lround(Lerp(low, high, at.y)));
    };
    return {spread([](Color32 c) { return c.r; }), spread([](Color32 c) { return c.g; }),
            spread([](Color32 c) { return c.b; }), spread([](Color32 c) { return c.a; })};
}

Color32 Lit(Color color, Vec3 light) {
    // Coarse steps let more neighbours merge.
    constexpr float kSteps = 48;
    light = glm::round(glm::min(light, 1.f) * kSteps) / kSteps;
    return (color * Color{light.r, light.g, light.b}).Bytes();
}

/// A finished face of the terrain, waiting to join the part of its chunk, material, side and tile.
struct Quad {
    bool operator==(const Quad& other) const {
        return std::ranges::equal(corners, other.corners, [](const auto& a, const auto& b) {
            return a.position == b.position && a.color == b.color;
        });
    }

    Vec3 middle;
    const Asset<Material>* material;
    std::size_t side; // its place in BoxSide::All
    std::array<Mesh::Vertex, 4> corners;
    Mesh::Detail detail = Mesh::Detail::Always;
};

/// A rectangle of faces that nothing can be seen through, whatever they look like.
struct Occluder {
    Vec3 middle;
    std::size_t side;
    std::array<Mesh::Vertex, 4> corners;
};

/// What a chunk shows, and what of it hides what lies behind.
struct ChunkFaces {
    /// In the order in which they are to be added.
    std::vector<Quad> quads;
    std::vector<Occluder> occluders;
};

/// Finds the faces of one chunk. Chunks are meshed side by side on several threads.
class ChunkMesher {
public:
    ChunkMesher(const Terrain& terrain, LightBaker& baker) : terrain(terrain), baker(baker) {}

    ChunkFaces Build(IVec3 min, IVec3 max) {
        AddChunk(min, max);
        return {std::move(quads), std::move(occluders)};
    }

private:
    /// The faces that look one way, in one layer of a chunk.
    struct Sheet {
        Sheet(const BoxSide& side, int across, int along)
            : side(&side), across(across), along(along) {
            acrossStep[across] = 1;
            alongStep[along] = 1;
        }

        const BoxSide* side;
        int across; // axes
        int along;
        // Unit steps along those axes. Setting a component by its number in the inner loop would
        // make every read of the cell wait for the write.
        IVec3 acrossStep;
        IVec3 alongStep;
        IVec3 min;
        IVec2 size;
        std::vector<Face> faces;

        Face& At(int i, int j) { return faces[static_cast<std::size_t>(j) * size.x + i]; }
        IVec3 Cell(int i, int j) const { return min + i * acrossStep + j * alongStep; }
    };

    bool Shows(IVec3 cell, IVec3 normal) const {
        const IVec3 front = cell + normal;
        if (baker.IsOpaque(front) || terrain.cells.At(front) == terrain.cells.At(cell))
            return false;
        // Nobody looks at the terrain from outside or from below.
        return terrain.BlockAt(cell).material && (terrain.cells.Contains(front) || normal.y > 0);
    }

    void AddChunk(IVec3 min, IVec3 max) {
        FindShownSides(min, max);
        for (std::size_t number = 0; number < BoxSide::All().size(); ++number) {
            const BoxSide& side = BoxSide::All()[number];
            const int axis = AxisOf(side);
            Sheet sheet(side, axis == 0 ? 2 : 0, axis == 1 ? 2 : 1);
            sheet.min = min;
            sheet.size = {max[sheet.across] - min[sheet.across],
                          max[sheet.along] - min[sheet.along]};
            sheet.faces.resize(static_cast<std::size_t>(sheet.size.x) * sheet.size.y);
            for (; sheet.min[axis] < max[axis]; ++sheet.min[axis]) {
                if (!layersShown[number][sheet.min[axis] - min[axis]]) continue;
                FindFaces(sheet, static_cast<std::uint8_t>(1 << number));
                MergeTwice(sheet);
                MergeOccluders(sheet);
            }
        }
    }

    static int AxisOf(const BoxSide& side) {
        return side.normal.x != 0 ? 0 : side.normal.y != 0 ? 1 : 2;
    }

    /// Marks the sides of the chunk's cells that show, a bit for each, and the layers that have
    /// any. Visiting the cells in the order in which they are stored, once, is far quicker than
    /// looking at each cell from each of its sides.
    void FindShownSides(IVec3 min, IVec3 max) {
        chunkMin = min;
        chunkSize = max - min;
        shown.assign(static_cast<std::size_t>(chunkSize.x) * chunkSize.y * chunkSize.z, 0);
        for (std::size_t number = 0; number < BoxSide::All().size(); ++number)
            layersShown[number].assign(chunkSize[AxisOf(BoxSide::All()[number])], false);
        ForEachCell(min, max, [&](IVec3 cell) {
            if (terrain.cells.At(cell) == kAir) return;
            std::uint8_t sides = 0;
            for (std::size_t number = 0; number < BoxSide::All().size(); ++number) {
                const BoxSide& side = BoxSide::All()[number];
                if (!Shows(cell, IVec3(side.normal))) continue;
                sides |= static_cast<std::uint8_t>(1 << number);
                const int axis = AxisOf(side);
                layersShown[number][cell[axis] - min[axis]] = true;
            }
            shown[ChunkIndex(cell)] = sides;
        });
    }

    std::size_t ChunkIndex(IVec3 cell) const {
        const IVec3 local = cell - chunkMin;
        return (static_cast<std::size_t>(local.z) * chunkSize.x + local.x) * chunkSize.y + local.y;
    }

    void FindFaces(Sheet& sheet, std::uint8_t sideBit) {
        found.clear();
        for (int i = 0; i < sheet.size.x; ++i) {
            for (int j = 0; j < sheet.size.y; ++j) {
                const IVec3 cell = sheet.Cell(i, j);
                if ((shown[ChunkIndex(cell)] & sideBit) == 0) continue;
                Face& face = sheet.At(i, j);
                face = LightFace(sheet, cell);
                found.emplace_back(&face, face);
            }
        }
    }

    Face LightFace(const Sheet& sheet, IVec3 cell) {
        const Block& block = terrain.BlockAt(cell);
        const IVec3 normal(sheet.side->normal);
        Face face{normal.y != 0 && block.top ? &block.top : &block.material, {}};
        for (const int j : {0, 1}) {
            for (const int i : {0, 1}) {
                const IVec3 across = (2 * i - 1) * sheet.acrossStep;
                const IVec3 along = (2 * j - 1) * sheet.alongStep;
                face.corners[j][i] =
                    Lit(block.color,
                        block.glows ? Vec3(1) : baker.AtCorner(cell, normal, across, along));
            }
        }
        return face;
    }

    /// Once for the eye nearby, and once more coarsely for the distance, unless both come out the
    /// same.
    void MergeTwice(Sheet& sheet) {
        const auto near = static_cast<std::ptrdiff_t>(quads.size());
        MergeFaces(sheet, kUnseenLight);
        const auto far = static_cast<std::ptrdiff_t>(quads.size());
        for (const auto& [place, face] : found) *place = face;
        MergeFaces(sheet, kUnseenFarLight);
        const auto nearQuads = std::span(quads).subspan(near, far - near);
        const auto farQuads = std::span(quads).subspan(far);
        if (std::ranges::equal(nearQuads, farQuads)) {
            quads.resize(far);
            return;
        }
        for (Quad& quad : nearQuads) quad.detail = Mesh::Detail::Near;
        for (Quad& quad : farQuads) quad.detail = Mesh::Detail::Far;
    }

    /// Puts the sheet's faces back once more, to find the rectangles of solid faces in it, of any
    /// material and light, and leaves the sheet empty.
    void MergeOccluders(Sheet& sheet) {
        const auto solid = [](const Face& face) {
            return face.material && (*face.material)->blend == Blend::Opaque &&
                   (*face.material)->shading != Shading::Water;
        };
        for (const auto& [place, face] : found) {
            if (solid(face)) *place = face;
        }
        for (int j = 0; j < sheet.size.y; ++j) {
            for (int i = 0; i < sheet.size.x; ++i) {
                if (!solid(sheet.At(i, j))) continue;
                const IVec2 from(i, j);
                const Bounds box = Take(
                    sheet, from, Stretch(sheet, from, solid, [](IVec2, IVec2) { return true; }));
                const Vec3 size = box.Size();
                if (size[sheet.across] * size[sheet.along] < kLeastOccluder) continue;
                occluders.push_back({box.Center(),
                                     static_cast<std::size_t>(sheet.side - BoxSide::All().data()),
                                     sheet.side->Corners(box)});
            }
        }
    }

    /// Grows a rectangle from the face at `from`, first along its row and then by whole rows,
    /// over faces that `fits` takes, while `grows(stripFrom, stripTo)` lets each strip join.
    /// Returns the corner past its last face.
    template <class Fits, class Grows>
    static IVec2 Stretch(Sheet& sheet, IVec2 from, const Fits& fits, const Grows& grows) {
        IVec2 to = from + 1;
        while (to.x < sheet.size.x && fits(sheet.At(to.x, from.y)) &&
               grows(IVec2(to.x, from.y), IVec2(to.x + 1, to.y)))
            ++to.x;
        const auto row = [&](int at) { return std::span(&sheet.At(from.x, at), to.x - from.x); };
        while (to.y < sheet.size.y && std::ranges::all_of(row(to.y), fits) &&
               grows(IVec2(from.x, to.y), IVec2(to.x, to.y + 1)))
            ++to.y;
        return to;
    }

    /// Empties the rectangle of faces, and gives the box of its cells.
    static Bounds Take(Sheet& sheet, IVec2 from, IVec2 to) {
        for (int at = from.y; at < to.y; ++at)
            std::ranges::fill(std::span(&sheet.At(from.x, at), to.x - from.x), Face{});
        return {CornerOf(sheet.Cell(from.x, from.y)), CornerOf(sheet.Cell(to.x - 1, to.y - 1) + 1)};
    }

    /// Takes the faces out of the sheet in rectangles, each as large as its light allows. Light
    /// that changes evenly across a rectangle is left to the interpolation between its corners.
    void MergeFaces(Sheet& sheet, int unseen) {
        for (int j = 0; j < sheet.size.y; ++j) {
            for (int i = 0; i < sheet.size.x; ++i) {
                const Face first = sheet.At(i, j);
                if (!first.material) continue;
                const IVec2 from(i, j);
                // Most light is even, and then only the faces that join need a look.
                std::optional<Color32> even = EvenLight(first.corners);
                const auto grows = [&](IVec2 stripFrom, IVec2 stripTo) {
                    const auto corners = Spanning(sheet, from, stripTo).corners;
                    if (even && EvenLight(corners) == even) {
                        return AllLookAlike(sheet, stripFrom, stripTo, *even, unseen);
                    }
                    if (!IsSmooth(sheet, from, stripTo, corners, unseen)) return false;
                    even = EvenLight(corners);
                    return true;
                };
                const auto isLike = [&](const Face& other) { return first.IsLike(other); };
                const IVec2 to = Stretch(sheet, from, isLike, grows);
                const Face merged = Spanning(sheet, from, to);
                AddQuad(sheet, merged, Take(sheet, from, to));
            }
        }
    }

    /// The light of all four corners, when they have the same.
    static std::optional<Color32> EvenLight(const std::array<std::array<Color32, 2>, 2>& corners) {
        const Color32 light = corners[0][0];
        const bool even =
            corners[0][1] == light && corners[1][0] == light && corners[1][1] == light;
        return even ? std::optional(light) : std::nullopt;
    }

    static bool AllLookAlike(Sheet& sheet, IVec2 from, IVec2 to, Color32 light, int unseen) {
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                for (const auto& corners : sheet.At(x, y).corners) {
                    for (const Color32 corner : corners) {
                        if (!LooksAlike(corner, light, unseen)) return false;
                    }
                }
            }
        }
        return true;
    }

    /// One face over the faces from `from` up to `to`, lit at its corners as they are.
    static Face Spanning(Sheet& sheet, IVec2 from, IVec2 to) {
        Face face = sheet.At(from.x, from.y);
        face.corners[0][1] = sheet.At(to.x - 1, from.y).corners[0][1];
        face.corners[1][0] = sheet.At(from.x, to.y - 1).corners[1][0];
        face.corners[1][1] = sheet.At(to.x - 1, to.y - 1).corners[1][1];
        return face;
    }

    /// Whether one face over the rectangle, lit at `corners`, would light every corner in it near
    /// enough as it is.
    static bool IsSmooth(Sheet& sheet, IVec2 from, IVec2 to,
                         const std::array<std::array<Color32, 2>, 2>& corners, int unseen) {
        // Either diagonal may part the face; the light must not bend far from its plane.
        const auto bend = [&](auto channel) {
            return std::abs(channel(corners[0][0]) + channel(corners[1][1]) -
                            channel(corners[0][1]) - channel(corners[1][0]));
        };
        if (bend([](Color32 c) { return int(c.r); }) > unseen ||
            bend([](Color32 c) { return int(c.g); }) > unseen ||
            bend([](Color32 c) { return int(c.b); }) > unseen)
            return false;
        const Vec2 size(to - from);
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                const Face& face = sheet.At(x, y);
                for (const int along : {0, 1}) {
                    for (const int across : {0, 1}) {
                        const Vec2 at = (Vec2(x + across, y + along) - Vec2(from)) / size;
                        if (!LooksAlike(face.corners[along][across], Blended(corners, at), unseen))
                            return false;
                    }
                }
            }
        }
        return true;
    }

    void AddQuad(const Sheet& sheet, const Face& face, Bounds box) {
        const BoxSide& side = *sheet.side;
        const Vec3 middle = box.Center();
        if ((*face.material)->blend == Blend::Opaque) {
            const Vec3 margin = (1.f - glm::abs(side.normal)) * kOverlap;
            box = {box.min - margin, box.max + margin};
        }
        if ((*face.material)->shading == Shading::Water && side.normal.y > 0)
            box.max.y -= kLiquidDrop;

        std::array<Mesh::Vertex, 4> corners = side.Corners(box);
        for (Mesh::Vertex& corner : corners) {
            const Vec3 position = corner.position;
            corner.uv = Vec2(Dot(position, side.right), -Dot(position, side.up)) / kTextureWidth;
            corner.color = face.corners[position[sheet.along] > middle[sheet.along]]
                                       [position[sheet.across] > middle[sheet.across]];
        }
        // Splitting along the diagonal whose ends are more alike keeps a dark corner round.
        const auto contrast = [&](int first) {
            return std::abs(corners[first].color.g - corners[first + 2].color.g);
        };
        if (contrast(0) > contrast(1))
            std::rotate(corners.begin(), corners.begin() + 1, corners.end());
        quads.push_back({middle, face.material,
                         static_cast<std::size_t>(&side - BoxSide::All().data()), corners});
    }

    const Terrain& terrain;
    LightBaker& baker;
    // The chunk being built.
    IVec3 chunkMin;
    IVec3 chunkSize;
    std::vector<std::uint8_t> shown;              // a bit for each side of each cell
    std::vector<std::pair<Face*, Face>> found;    // in the sheet being merged, as it was found
    std::array<std::vector<bool>, 6> layersShown; // for each side, from the chunk's start
    std::vector<Quad> quads;
    std::vector<Occluder> occluders;
};

class Mesher {
public:
    Mesher(const Terrain& terrain, const Daylight& daylight)
        : terrain(terrain), baker(terrain, daylight) {}

    TerrainMeshes Build() {
        const IVec3 size = terrain.cells.Size();
        std::vector<std::pair<IVec3, IVec3>> chunks;
        for (int z = 0; z < size.z; z += kChunkWidth) {
            for (int x = 0; x < size.x; x += kChunkWidth)
                chunks.emplace_back(
                    IVec3(x, 0, z),
                    glm::min(IVec3(x + kChunkWidth, size.y, z + kChunkWidth), size));
        }
        std::vector<ChunkFaces> faces(chunks.size());
        OnAllCores(chunks.size(), [&](std::size_t i) {
            faces[i] = ChunkMesher(terrain, baker).Build(chunks[i].first, chunks[i].second);
        });

        // In order, so that the meshes are the same whichever thread came first. A face on the
        // far edge of a chunk joins the next chunk's part.
        // Each chunk's faces go as soon as they are sorted, and each part's tiles as soon as they
        // are joined, so that a level's terrain is not held twice or three times while it is built.
        std::map<std::tuple<int, int, std::size_t, int>, Mesh> occluderTiles;
        for (ChunkFaces& chunk : faces) {
            for (const Quad& quad : chunk.quads) {
                PartFor(quad.middle, *quad.material)
                    .tiles[{quad.detail, quad.side, TileOf(quad.middle)}]
                    .AddQuad(quad.corners);
            }
            for (const Occluder& occluder : chunk.occluders) {
                const IVec3 place = CellAt(occluder.middle) / kChunkWidth;
                occluderTiles[{place.x, place.z, occluder.side, TileOf(occluder.middle)}].AddQuad(
                    occluder.corners);
            }
            chunk = {};
        }
        AddProps();

        TerrainMeshes finished;
        for (Part& part : parts) {
            finished.parts.push_back(Asset<Mesh>::Make(part.Join()));
            part = {};
        }
        Mesh& occluders = finished.occluders;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        for (const auto& [key, tile] : occluderTiles) {
            vertexCount += tile.vertices.size();
            indexCount += tile.indices.size();
        }
        occluders.vertices.reserve(vertexCount);
        occluders.indices.reserve(indexCount);
        occluders.facings.reserve(occluderTiles.size());
        for (auto& [key, tile] : occluderTiles) {
            tile.facings = {Facing(tile, BoxSide::All()[std::get<2>(key)].normal, tile.bounds,
                                   Mesh::Detail::Always)};
            occluders.Append(tile, Vec3(0));
            tile = {};
        }
        return finished;
    }

private:
    static int TileOf(Vec3 point) {
        const IVec3 tile = CellAt(point) % kChunkWidth / kTileWidth;
        return tile.x + tile.z * (kChunkWidth / kTileWidth);
    }

    /// One run over the whole of a tile's faces, which all look the way of `normal`.
    static Mesh::Facing Facing(const Mesh& tile, Vec3 normal, const Bounds& reach,
                               Mesh::Detail detail) {
        float nearest = std::numeric_limits<float>::max();
        for (const Mesh::Vertex& vertex : tile.vertices)
            nearest = std::min(nearest, Dot(normal, vertex.position));
        return {normal, nearest, tile.bounds,
                reach,  0,       static_cast<std::uint32_t>(tile.indices.size()),
                detail};
    }

    /// What one material of one chunk shows. Its faces are kept apart by the way they look and
    /// by the tile they lie in, so that the renderer can pass over those that turn their backs to
    /// the eye or lie out of view.
    struct Part {
        /// Marks each tile as a run of its own as it goes, so the tiles are of no further use.
        Mesh Join() {
            // A face merged from a few tiles lies in the tile of its middle, which may differ
            // between the fine and the coarse merge. So the runs of a chunk's side are all judged
            // near or far together, or part of a face would be drawn twice, or not at all.
            std::map<std::size_t, Bounds> reaches;
            for (const auto& [key, tile] : tiles) {
                const auto [detail, side, place] = key;
                Bounds& reach = reaches.try_emplace(side, tile.bounds).first->second;
                reach.Include(tile.bounds);
            }
            Mesh whole;
            whole.material = material;
            // Sized once: the slack of a growing list would be held for as long as the level.
            std::size_t vertexCount = props.vertices.size();
            std::size_t indexCount = props.indices.size();
            for (const auto& [key, tile] : tiles) {
                vertexCount += tile.vertices.size();
                indexCount += tile.indices.size();
            }
            whole.vertices.reserve(vertexCount);
            whole.indices.reserve(indexCount);
            whole.facings.reserve(tiles.size() + 1);
            for (auto& [key, tile] : tiles) {
                const auto [detail, side, place] = key;
                tile.facings = {
                    Facing(tile, BoxSide::All()[side].normal, reaches.at(side), detail)};
                whole.Append(tile, Vec3(0));
                tile = {};
            }
            whole.Append(props, Vec3(0));
            return whole;
        }

        Asset<Material> material;
        /// By detail, so that the runs drawn together lie together, then by the side's place in
        /// BoxSide::All, and then by the tile.
        std::map<std::tuple<Mesh::Detail, std::size_t, int>, Mesh> tiles;
        Mesh props;
    };

    Part& PartFor(Vec3 point, const Asset<Material>& material) {
        const IVec3 chunk = CellAt(point) / kChunkWidth;
        const auto [entry, isNew] =
            partIndices.try_emplace({chunk.x, chunk.z, material.Get()}, parts.size());
        if (isNew) parts.emplace_back().material = material;
        return parts[entry->second];
    }

    /// A few at a time, so that not every lit copy is held at once.
    void AddProps() {
        constexpr std::size_t kBatch = 256;
        const std::vector<Terrain::Prop>& props = terrain.props;
        for (std::size_t first = 0; first < props.size(); first += kBatch) {
            const std::size_t count = std::min(kBatch, props.size() - first);
            std::vector<Mesh> placed(count);
            OnAllCores(count, [&](std::size_t i) { placed[i] = Placed(props[first + i]); });
            for (std::size_t i = 0; i < count; ++i) {
                const Terrain::Prop& prop = props[first + i];
                PartFor(prop.position, BakedMaterial(placed[i].material))
                    .props.Append(placed[i], prop.position);
            }
        }
    }

    /// The prop's model, turned and lit where it stands.
    Mesh Placed(const Terrain::Prop& prop) {
        const Quat rotation = Euler(0, prop.yaw, 0);
        Mesh placed = *(*terrain.blocks)[prop.block].model;
        for (Mesh::Vertex& vertex : placed.vertices) {
            vertex.position = rotation * vertex.position;
            if (vertex.normal == Vec3()) continue; // it glows
            vertex.normal = rotation * vertex.normal;
            const Vec3 axisPoint = prop.position + kUp * std::max(vertex.position.y, 0.1f);
            vertex.color =
                Lit(Color::FromBytes(vertex.color), baker.AtPoint(axisPoint, vertex.normal));
        }
        // Turned, its faces look other ways than the model's runs say.
        placed.facings.clear();
        placed.GroupBySide();
        return placed;
    }

    const Asset<Material>& BakedMaterial(const Asset<Material>& modelMaterial) {
        Asset<Material>& baked = bakedMaterials[modelMaterial.Get()];
        if (!baked) {
            Material material = modelMaterial ? *modelMaterial : Material();
            material.shading = Shading::Baked;
            baked = Asset<Material>::Make(std::move(material));
        }
        return baked;
    }

    const Terrain& terrain;
    LightBaker baker;
    std::vector<Part> parts;
    std::map<std::tuple<int, int, const Material*>, std::size_t> partIndices;
    std::map<const Material*, Asset<Material>> bakedMaterials;
};

} // namespace

TerrainMeshes BuildMeshes(const Terrain& terrain, const Daylight& daylight) {
    return Mesher(terrain, daylight).Build();
}

} // namespace cubeburst
