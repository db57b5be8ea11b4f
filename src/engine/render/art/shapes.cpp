/*
 * Builds the boxes and voxel drawings of a model document as facets, four-cornered faces that each
 * carry their own small picture. Build sends each entry through BuildShape, which makes the facets
 * from a box or a voxel sheet and then turns, repeats and mirrors them. Both kinds are painted by
 * PaintFacet, which also marks glowing faces with a zero normal. PackSkin comes last: it copies
 * the separate pictures into one skin and rewrites the uv of the facets in place, so it must run
 * just once on them.
 */
#include "engine/render/art/shapes.h"

#include "engine/core/random.h"

namespace cubeburst {
namespace {

constexpr float kFarthest = 4096; // from the origin, in the shapes' own units
constexpr float kMostCopies = 1024;

constexpr int kLargestFacet = 64; // pixels; a larger face gets coarser ones
constexpr IVec2 kSkinStep{64, 32};

IVec2 PixelsOf(const BoxSide& side, const Bounds& box) {
    const Vec2 size{Dot(glm::abs(side.right), box.Size()), Dot(glm::abs(side.up), box.Size())};
    return glm::clamp(IVec2(RoundToInt(size.x), RoundToInt(size.y)), 1, kLargestFacet);
}

/// Upright faces darken downwards and wide ones have a faint rim, which sets boxes apart.
float Relief(const BoxSide& side, IVec2 pixel, IVec2 size) {
    const bool onRim =
        pixel.x == 0 || pixel.y == 0 || pixel.x == size.x - 1 || pixel.y == size.y - 1;
    // On a face under four pixels wide or high the rim would cover nearly everything, so it is
    // left out.
    const float rim = onRim && std::min(size.x, size.y) >= 4 ? 0.96f : 1;
    // Measured at the pixel's middle: an upright face two pixels high gets 1.005 above and 0.935
    // below.
    return side.normal.y != 0 ? rim : rim * Lerp(1.04f, 0.9f, (pixel.y + 0.5f) / size.y);
}

// Scales and rotates about the origin, then moves. Normals are only rotated, so they keep their
// length and the zero normal of a glowing facet stays zero.
void Place(std::vector<Facet>& facets, Quat rotation, Vec3 offset, float scale = 1) {
    for (Facet& facet : facets) {
        for (Mesh::Vertex& corner : facet.corners) {
            corner.position = rotation * corner.position * scale + offset;
            corner.normal = rotation * corner.normal;
        }
    }
}

Vec3 MiddleOf(const std::vector<Facet>& facets) {
    Bounds bounds{Vec3(kInfinity), Vec3(-kInfinity)};
    for (const Facet& facet : facets) {
        for (const Mesh::Vertex& corner : facet.corners) bounds.Include(corner.position);
    }
    // Without facets the bounds are still inside out and infinite, and have no usable centre.
    return facets.empty() ? Vec3(0) : bounds.Center();
}

void Append(std::vector<Facet>& facets, const std::vector<Facet>& more) {
    facets.insert(facets.end(), more.begin(), more.end());
}

/// A drawing whose cells each have a thickness. Cells count from the bottom left.
class VoxelSheet {
public:
    explicit VoxelSheet(const Value& shape)
        : drawing(shape["voxels"]), depth(DecodeOr(shape, "depth", 1.0f)),
          depths(DecodeOr(shape, "depths", std::map<std::string, float>())) {
        // A cell as thick as that would reach beyond every shape.
        if (!(std::abs(depth) <= kFarthest)) shape["depth"].Fail("the cells are too thick");
        for (const auto& [key, thickness] : depths) {
            // Written as a negation so that NaN, which fails the comparison, is refused as well.
            if (!(std::abs(thickness) <= kFarthest)) shape["depths"][key].Fail("too thick");
        }
    }

    // A drawing counts its rows from the top. With three rows, cell row 0 is drawing row 2.
    char KeyAt(IVec2 cell) const { return drawing.At(cell.x, drawing.Size().y - 1 - cell.y); }

    // Cells that are empty or outside the drawing have no thickness, which Boxes and IsBuried use
    // to stop at the edges.
    float DepthAt(IVec2 cell) const {
        if (KeyAt(cell) == Drawing::kEmpty) return 0;
        const auto own = depths.find(std::string(1, KeyAt(cell)));
        return own == depths.end() ? depth : own->second;
    }

    /// Covers the cells with few boxes, each of one thickness and of cells that are `alike`.
    template <class Alike>
    std::vector<Bounds> Boxes(Alike alike) const {
        const IVec2 size = drawing.Size();
        std::vector<bool> taken(static_cast<std::size_t>(size.x) * size.y);
        std::vector<Bounds> boxes;
        // Goes through the cells from the bottom left. Each one not yet taken grows a box to the
        // right as far as it can, then upwards by whole rows. A plain sheet of 3 by 2 cells
        // becomes a single box.
        for (int i = 0; i < size.x * size.y; ++i) {
            const IVec2 first{i % size.x, i / size.x};
            const float thickness = DepthAt(first);
            if (taken[i] || thickness <= 0) continue;
            const auto joins = [&](IVec2 cell) {
                // The thickness must be compared first. Outside the drawing it is 0 and never
                // equals the positive thickness sought, which keeps the index into `taken` within
                // range.
                return DepthAt(cell) == thickness && !taken[cell.y * size.x + cell.x] &&
                       alike(KeyAt(first), KeyAt(cell));
            };
            IVec2 end = first + 1;
            while (joins({end.x, first.y})) ++end.x;
            while (AllCells({first.x, end.y}, {end.x, end.y + 1}, joins)) ++end.y;
            for (int y = first.y; y < end.y; ++y)
                std::fill_n(taken.begin() + y * size.x + first.x, end.x - first.x, true);
            // The box is centred on z = 0, so cells of different thickness stand out equally at
            // front and back.
            boxes.push_back({Vec3(first, -thickness / 2), Vec3(end, thickness / 2)});
        }
        return boxes;
    }

    // Whether the neighbours beyond this side hide it completely, so that it need not be painted.
    // Front and back have no step within the sheet and are never buried.
    bool IsBuried(const BoxSide& side, const Bounds& box) const {
        const IVec2 step = side.normal;
        // The whole box is shifted by one cell, not just its edge. The cells that still overlap
        // the box have its own thickness and pass, so the new row or column decides.
        return step != IVec2(0) &&
               AllCells(IVec2(box.min) + step, IVec2(box.max) + step,
                        [&](IVec2 cell) { return DepthAt(cell) >= box.Size().z; });
    }

private:
    template <class Test>
    static bool AllCells(IVec2 first, IVec2 end, Test test) {
        for (int y = first.y; y < end.y; ++y) {
            for (int x = first.x; x < end.x; ++x) {
                if (!test(IVec2(x, y))) return false;
            }
        }
        return true;
    }

    Drawing drawing;
    float depth;
    std::map<std::string, float> depths;
};

Quat FacingOf(const Value& shape) {
    const std::string name = DecodeOr<std::string>(shape, "from", "right");
    const auto side = std::ranges::find(BoxSide::All(), name, &BoxSide::name);
    if (side == BoxSide::All().end())
        shape["from"].Fail("expected front, back, left, right, top or bottom");
    // Looks into the model from the named side, against that side's normal.
    return LookRotation(-side->normal, side->up);
}

// Gives at least one step, even for 0: with a step of 64, both 0 and 64 give 64, and 65 gives 128.
int RoundUp(int value, int step) {
    return std::max((value + step - 1) / step, 1) * step;
}

} // namespace

ShapeBuilder::ShapeBuilder(const Value& document)
    : palette(document), glowing(DecodeOr(document, "glow", std::vector<std::string>())),
      noise(DecodeOr(document, "noise", 0.04f)) {}

std::vector<Facet> ShapeBuilder::Build(const Value& shapes) const {
    std::vector<Facet> facets;
    for (const Value& shape : shapes.Items()) {
        // A bare list is short for a box without further keys.
        Append(facets, BuildShape(shape.IsList() ? Value::MapOf({{"box", shape}}) : shape));
    }
    return facets;
}

// The order matters: the turn applies to the single shape, the repeats copy the turned shape, and
// the mirror doubles all the copies.
std::vector<Facet> ShapeBuilder::BuildShape(const Value& shape) const {
    std::vector<Facet> one = shape.Find("voxels") ? BuildVoxels(shape) : BuildBox(shape);
    if (const Value* turn = shape.Find("turn")) {
        const Quat rotation = Decode<Quat>(*turn);
        const Vec3 pivot = DecodeOr(shape, "about", MiddleOf(one));
        // This offset leaves the pivot where it is, since rotation * pivot + pivot - rotation *
        // pivot is the pivot again.
        Place(one, rotation, pivot - rotation * pivot);
    }
    std::vector<Facet> all = one;
    const Vec4 repeat = DecodeOr(shape, "repeat", Vec4(1, 0, 0, 0));
    if (repeat.x > kMostCopies) shape["repeat"].Fail("too many copies");
    for (int copy = 1; copy < repeat.x; ++copy) {
        // `one` moves on from its last place, so the steps add up. A repeat of [3, 4, 0, 0] puts
        // shapes at 0, 4 and 8 along x. A count of 1 or less leaves the original alone.
        Place(one, Quat(), {repeat.y, repeat.z, repeat.w});
        Append(all, one);
    }
    if (DecodeOr(shape, "mirror", false)) {
        std::vector<Facet> twin = all;
        Mirror(twin);
        Append(all, twin);
    }
    return all;
}

std::vector<Facet> ShapeBuilder::BuildBox(const Value& shape) const {
    shape.AllowKeys({"box", "front", "back", "left", "right", "sides", "top", "bottom", "turn",
                     "about", "repeat", "mirror"});
    const Value& written = shape["box"];
    if (written.Items().size() != 7)
        written.Fail("expected [colour, x, y, z, width, height, depth]");
    // Reads three numbers in a row: from 1 the position of the lowest corner, from 4 the size.
    const auto vectorAt = [&](std::size_t i) {
        return Vec3(written.At(i).AsFloat(), written.At(i + 1).AsFloat(),
                    written.At(i + 2).AsFloat());
    };
    const Bounds box{vectorAt(1), vectorAt(1) + vectorAt(4)};
    if (glm::any(glm::lessThanEqual(box.max, box.min)))
        written.Fail("a box's size must be positive");
    if (glm::length(box.min) > kFarthest || glm::length(box.max) > kFarthest)
        written.Fail("the box lies too far out");
    const Color ground = palette.Read(written.At(0));

    std::vector<Facet> facets;
    for (const BoxSide& side : BoxSide::All()) {
        const Value* own = shape.Find(side.name);
        // A face's own drawing goes first. Only the left and right faces fall back to `sides`, and
        // the one towards negative x shows it reversed, so that the same column lies at the same
        // depth of the model on both.
        const Value* rows = own || side.normal.x == 0 ? own : shape.Find("sides");
        const bool flipped = !own && side.normal.x < 0;
        const std::optional<Drawing> drawing = rows ? std::optional(Drawing(*rows)) : std::nullopt;
        // A drawing sets the resolution of its face and is stretched over it, whatever the size of
        // the box.
        const IVec2 size = drawing ? drawing->Size() : PixelsOf(side, box);
        // The box's written colour decides the glow for all six faces. The characters of a drawing
        // have no say in it.
        facets.push_back(
            PaintFacet(side, box, size, Glows(written.At(0).AsText()), [&](IVec2 pixel, Vec3) {
                const char key =
                    drawing ? drawing->At(flipped ? size.x - 1 - pixel.x : pixel.x, pixel.y)
                            : Drawing::kEmpty;
                // `rows` is null on a face without a drawing, but there the key is empty and the
                // ground colour is taken.
                return (key == Drawing::kEmpty ? ground : palette.Of(key, *rows))
                    .Shaded(Relief(side, pixel, size));
            }));
    }
    return facets;
}

std::vector<Facet> ShapeBuilder::BuildVoxels(const Value& shape) const {
    shape.AllowKeys(
        {"voxels", "from", "at", "cell", "depth", "depths", "turn", "about", "repeat", "mirror"});
    const VoxelSheet sheet(shape);
    const auto glows = [this](char key) { return Glows({&key, 1}); };
    std::vector<Facet> facets;
    // Only glowing must agree within a box, because it is a matter of the normals of a whole
    // facet. Different colours can share a box, since they are painted pixel by pixel.
    for (const Bounds& box : sheet.Boxes([&](char a, char b) { return glows(a) == glows(b); })) {
        for (const BoxSide& side : BoxSide::All()) {
            if (sheet.IsBuried(side, box)) continue;
            facets.push_back(PaintFacet(
                side, box, PixelsOf(side, box), glows(sheet.KeyAt(box.min)),
                [&](IVec2, Vec3 point) {
                    // The point lies on the surface, between two cells, so half a cell is taken
                    // back inwards. On a right face at x = 3 that gives 2.5 and thus cell 2, not
                    // its neighbour.
                    return palette.Of(sheet.KeyAt(point - side.normal / 2.f), shape["voxels"]);
                }));
        }
    }
    // Comes after painting, which looks up cells in the sheet's own units of one per cell.
    Place(facets, FacingOf(shape), DecodeOr(shape, "at", Vec3(0)), DecodeOr(shape, "cell", 1.0f));
    return facets;
}

bool ShapeBuilder::Glows(std::string_view colorName) const {
    return std::ranges::find(glowing, colorName) != glowing.end();
}

template <class ColorAt>
Facet ShapeBuilder::PaintFacet(const BoxSide& side, const Bounds& box, IVec2 size, bool glows,
                               ColorAt colorAt) const {
    Facet facet{side.Corners(box), Picture(size)};
    // Corner 0 is the pixels' top left, corner 1 the end of the first row and corner 3 the start
    // of the last edge.
    const Vec3 origin = facet.corners[0].position;
    const Vec3 across = (facet.corners[1].position - origin) / static_cast<float>(size.x);
    const Vec3 down = (facet.corners[3].position - origin) / static_cast<float>(size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Vec3 point = origin + across * (x + 0.5f) + down * (y + 0.5f);
            // A quarter of a unit inside the surface, so that a face lying exactly on a cell
            // border does not waver between two cells: a top at y = 8 reads cell 7.
            const IVec3 cell = glm::floor(point - side.normal / 4.f);
            // With a noise of 0.04, a cell value of 0.5 leaves the brightness at 1 and a value of
            // 1 raises it to 1.04.
            const float grain = 1 + noise * (2 * CellNoise(cell.x, cell.y, cell.z) - 1);
            facet.pixels.At(x, y) = colorAt(IVec2(x, y), point).Shaded(grain).Bytes();
        }
    }
    if (glows) {
        for (Mesh::Vertex& corner : facet.corners) corner.normal = Vec3(0);
    }
    return facet;
}

void Mirror(std::vector<Facet>& facets) {
    for (Facet& facet : facets) {
        for (Mesh::Vertex& corner : facet.corners) {
            corner.position.x = -corner.position.x;
            corner.normal.x = -corner.normal.x;
        }
        // Negating x alone turns the winding around and the faces would be seen from behind. The
        // uv move along with their corners, so the pictures are mirrored too.
        std::ranges::reverse(facet.corners);
    }
}

Picture PackSkin(std::vector<Facet*> facets) {
    // Highest first, so that no later facet on a shelf is higher than the one that opened it.
    // Facets of equal height keep their order.
    std::ranges::stable_sort(facets, std::greater(),
                             [](const Facet* facet) { return facet->pixels.Size().y; });
    std::vector<Color32> colors;
    int widest = 0;
    for (const Facet* facet : facets) {
        const IVec2 size = facet->pixels.Size();
        colors.insert(colors.end(), facet->pixels.Data(), facet->pixels.Data() + size.x * size.y);
        widest = std::max(widest, size.x);
    }

    // Shelves, each as high as its first facet.
    const int width = RoundUp(std::max(widest, CeilToInt(std::sqrt(colors.size()))), kSkinStep.x);
    std::vector<IVec2> places;
    // Starts at the right end, so that the first facet opens the first shelf.
    IVec2 next{width, 0};
    int height = 0;
    for (const Facet* facet : facets) {
        // The new shelf begins at the old height. At a width of 64, facets of 40 by 20 and 30 by
        // 10 go to (0, 0) and (0, 20), and the height of 30 is rounded up to 32.
        if (next.x + facet->pixels.Size().x > width)
            next = {0, std::exchange(height, height + facet->pixels.Size().y)};
        places.push_back(next);
        next.x += facet->pixels.Size().x;
    }

    Picture skin({width, RoundUp(height, kSkinStep.y)});
    RandomStream random;
    // Fills the whole skin with colours picked from the facets, so that places no facet covers
    // hold plausible ones.
    std::generate_n(skin.Data(), skin.Size().x * skin.Size().y,
                    [&] { return random.Pick(colors); });
    for (std::size_t i = 0; i < facets.size(); ++i) {
        constexpr float kInset = 0.02f; // pixels; keeps a neighbour's from showing at the edge
        const Picture& pixels = facets[i]->pixels;
        for (int y = 0; y < pixels.Size().y; ++y) {
            std::copy_n(pixels.Data() + y * pixels.Size().x, pixels.Size().x,
                        &skin.At(places[i].x, places[i].y + y));
        }
        for (Mesh::Vertex& corner : facets[i]->corners) {
            // A facet 8 pixels wide at x = 16 runs from 16.02 to 23.98 before the division by the
            // skin's size.
            corner.uv =
                (Vec2(places[i]) + kInset + corner.uv * (Vec2(pixels.Size()) - 2 * kInset)) /
                Vec2(skin.Size());
        }
    }
    return skin;
}

} // namespace cubeburst
