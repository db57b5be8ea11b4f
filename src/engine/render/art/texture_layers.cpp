/*
 * Paints one layer of a texture document onto a rectangle of a picture. PaintLayer finds the
 * pattern by the layer's first key, checks the other keys, narrows the sheet to `area`, and hands
 * everything to the pattern's function as a Stroke. The functions change the picture in place, and
 * several work on what is already there, so the order of layers matters. Randomness inside a
 * pattern comes from the seed in its Stroke, not from the caller's stream.
 */
#include "engine/render/art/texture_layers.h"

#include "engine/core/text.h"
#include "engine/render/art/portrait.h"

namespace cubeburst {
namespace {

/// One layer while it is being painted.
struct Stroke {
    Color MainColor() const { return palette.Read(argument); }
    float Number(std::string_view key, float fallback) const {
        return DecodeOr(layer, key, fallback);
    }
    // At least 1 each way, because patterns divide by it.
    IVec2 Size(IVec2 fallback) const { return glm::max(DecodeOr(layer, "size", fallback), 1); }
    /// A brightness around 1 that is the same for a whole cell.
    float Variation(IVec2 cell, float amount) const {
        return 1 + amount * (2 * CellNoise(cell.x, cell.y, 0, seed) - 1);
    }
    /// 0 at the middle of the sheet and 1 on the ellipse that fits into it.
    float Radius(IVec2 point) const {
        // Measured at pixel middles: four pixels lie at -0.75, -0.25, 0.25 and 0.75. Corners of
        // the sheet can exceed 1.
        return Length((Vec2(point) + 0.5f) / Vec2(sheet.size) * 2.f - 1.f);
    }

    const Sheet& sheet;
    const Value& layer;
    const Value& argument;
    const Palette& palette;
    std::uint32_t seed;
};

/// How many pixels the point lies inside a rectangle with round corners.
float Inset(IVec2 point, IVec2 size, float cornerRadius) {
    const Vec2 half = Vec2(size) / 2.f;
    const Vec2 beyond = glm::abs(Vec2(point) + 0.5f - half) - half + cornerRadius;
    return cornerRadius - Length(glm::max(beyond, 0.f)) -
           std::min(std::max(beyond.x, beyond.y), 0.f);
}

void Fill(const Stroke& s) {
    const Color color = s.MainColor();
    const float radius = s.Number("round", 0);
    const float width = s.Number("width", kInfinity);
    s.sheet.ForEach([&](IVec2 p) {
        const float inset = Inset(p, s.sheet.size, radius);
        // A width of 1 paints a border of one pixel, as the outermost middles lie 0.5 inside and
        // the next 1.5. By default everything within the shape is filled.
        if (inset > 0 && inset < width) s.sheet.Paint(p, color);
    });
}

void Erase(const Stroke& s) {
    RandomStream random(s.seed);
    s.sheet.ForEach([&](IVec2 p) {
        // Set rather than Paint, since laying a clear colour over a pixel would leave it as it
        // was. The argument is the chance for each pixel.
        if (random.Chance(s.argument.AsFloat())) s.sheet.Set(p, s.sheet.At(p).WithAlpha(0));
    });
}

void Noise(const Stroke& s) {
    const IVec2 cell = s.Size({1, 1});
    s.sheet.ForEach(
        [&](IVec2 p) { s.sheet.Shade(p, s.Variation(p / cell, s.argument.AsFloat())); });
}

void Speckle(const Stroke& s) {
    const Color color = s.MainColor();
    const IVec2 size = s.Size({1, 1});
    const IVec2 room = s.sheet.size;
    RandomStream random(s.seed);
    for (int left =
             RoundToInt(Clamp01(s.Number("amount", 0.1f)) * room.x * room.y / (size.x * size.y));
         left > 0; --left) {
        const IVec2 corner{random.Range(0, room.x), random.Range(0, room.y)};
        for (int i = 0; i < size.x * size.y; ++i) {
            // A spot that runs over an edge continues at the opposite one, which keeps the tile
            // seamless.
            s.sheet.Paint((corner + IVec2(i % size.x, i / size.x)) % room, color);
        }
    }
}

/// Courses of blocks with seams at their right and lower edges, each course shifted against the
/// last.
void Masonry(const Stroke& s, IVec2 usualSize, float grain) {
    constexpr float kLitEdge = 1.08f;
    const Color seam = s.MainColor();
    const IVec2 block = s.Size(usualSize);
    // Never negative, as the remainders below would then be negative too and miss the seams.
    const int shift = std::abs(DecodeOr(s.layer, "shift", block.x / 2));
    const float vary = s.Number("vary", 0.08f);
    s.sheet.ForEach([&](IVec2 p) {
        // With blocks of 8 by 4 and a shift of 4, the first course has a seam at x = 7 and the
        // second at x = 3, where the shifted x is 7.
        const IVec2 shifted{(p.x + p.y / block.y * shift) % s.sheet.size.x, p.y};
        const IVec2 within = shifted % block;
        if (within.x == block.x - 1 || within.y == block.y - 1) return s.sheet.Paint(p, seam);
        // The second variation draws streaks five pixels long that move by three from row to row.
        // With a grain of 0 it is 1 and has no effect.
        s.sheet.Shade(p, s.Variation(shifted / block, vary) *
                             s.Variation({(shifted.x + p.y * 3) / 5, p.y}, grain) *
                             (within.y == 0 ? kLitEdge : 1));
    });
}

void Stripes(const Stroke& s) {
    const Color color = s.MainColor();
    const IVec2 across = DecodeOr(s.layer, "across", IVec2(0, 1));
    const float period = s.Number("every", 4);
    const float width = s.Number("width", 1);
    s.sheet.ForEach([&](IVec2 p) {
        // The position along `across` decides, so the default (0, 1) gives level stripes at y = 0,
        // 4, 8 and (1, 1) gives diagonal ones.
        if (Repeat(Dot(Vec2(p), Vec2(across)), period) < width) s.sheet.Paint(p, color);
    });
}

void Bevel(const Stroke& s) {
    const float width = s.Number("width", 1);
    s.sheet.ForEach([&](IVec2 p) {
        const int lit = std::min(p.x, p.y);
        const int shaded = std::min(s.sheet.size.x - 1 - p.x, s.sheet.size.y - 1 - p.y);
        // Pixels equally far from the lit and the shaded edges, such as the top right corner,
        // belong to neither and stay as they are.
        if (std::min(lit, shaded) >= width || lit == shaded) return;
        // Brighter near the top and left, darker near the bottom and right, by the same amount.
        s.sheet.Shade(p, 1 + Sign(shaded - lit) * s.argument.AsFloat());
    });
}

void Gradient(const Stroke& s) {
    const Color from = s.palette.Read(s.argument.At(0));
    const Color to = s.palette.Read(s.argument.At(1));
    const bool radial = DecodeOr(s.layer, "radial", false);
    const int axis = DecodeOr(s.layer, "sideways", false) ? 0 : 1;
    s.sheet.ForEach([&](IVec2 p) {
        // Divided by the size less one, so that the last pixel gets the second colour exactly.
        s.sheet.Paint(
            p, Lerp(from, to, radial ? s.Radius(p) : Divide(p[axis], s.sheet.size[axis] - 1)));
    });
}

void Circle(const Stroke& s) {
    const Color color = s.MainColor();
    const float radius = std::min(s.sheet.size.x, s.sheet.size.y) / 2.f;
    const float width = s.Number("width", kInfinity);
    // Kept above zero because it is a divisor. So small a value gives a hard edge.
    const float soft = std::max(s.Number("soft", 0), 1e-3f);
    s.sheet.ForEach([&](IVec2 p) {
        const float inset = (1 - s.Radius(p)) * radius;
        // The smaller distance counts, so a ring fades at its inner edge as well as its outer one.
        // With `soft` at 2, a pixel 1 inside is half covered.
        const float cover = SmoothStep(0, 1, Clamp01(std::min(inset, width - inset) / soft));
        s.sheet.Paint(p, color.WithAlpha(color.a * cover));
    });
}

void DrawRows(const Stroke& s) {
    const Drawing drawing(s.argument);
    const IVec2 scale = s.Size({1, 1});
    s.sheet.ForEach([&](IVec2 p) {
        // Each character covers `size` pixels. Beyond the drawing the key is empty and the sheet
        // shows unchanged.
        const char key = drawing.At(p.x / scale.x, p.y / scale.y);
        if (key != Drawing::kEmpty) s.sheet.Paint(p, s.palette.Of(key, s.argument));
    });
}

template <class T>
Asset<T> Required(const Value& value) {
    if (value.IsNull()) value.Fail("expected a name or a document");
    // Held only while the asset is decoded. The painting that follows runs without it.
    const auto lock = LockContentForPainting();
    return Decode<Asset<T>>(value);
}

void Stretch(const Picture& picture, const Sheet& sheet) {
    sheet.ForEach([&](IVec2 p) {
        // Takes the nearest pixel without blending: from 32 pixels to 16, pixel 5 reads 10, and
        // from 16 to 32 it reads 2.
        const IVec2 source = p * picture.Size() / sheet.size;
        sheet.Paint(p, picture.At(source.x, source.y));
    });
}

void Stamp(const Stroke& s) {
    Stretch(Required<Texture>(s.argument)->picture, s.sheet);
}

/// A weapon's icon and its greyed copy are painted one after the other from the same portraits,
/// so the last few are kept. Each thread that paints keeps its own.
const Picture& RecentPortrait(const Asset<Mesh>& mesh, Quat view, IVec2 size) {
    struct Drawn {
        std::shared_ptr<const Mesh> mesh; // held, so that no other mesh can take its address
        Quat view;
        IVec2 size;
        Picture picture;
    };
    constexpr std::size_t kKept = 4;
    thread_local std::array<Drawn, kKept> kept;
    thread_local std::size_t next = 0;
    for (const Drawn& drawn : kept) {
        if (drawn.mesh == mesh.Shared() && drawn.view == view && drawn.size == size)
            return drawn.picture;
    }
    // The four places are used in turn, whether or not an entry was found again lately. The
    // returned reference holds until its place is reused, so callers must not keep it.
    Drawn& drawn = kept[next++ % kKept];
    drawn = {mesh.Shared(), view, size, DrawPortrait(*mesh, view, size)};
    return drawn.picture;
}

void Portrait(const Stroke& s) {
    const Quat view = DecodeOr(s.layer, "view", Euler(12, -80, 0));
    // The portrait is drawn at the sheet's own size, so this copies it pixel for pixel.
    Stretch(RecentPortrait(Required<Mesh>(s.argument), view, s.sheet.size), s.sheet);
}

void Outline(const Stroke& s) {
    const Color color = s.MainColor();
    // A copy, because the outline must follow the shape as it was. Read from the sheet itself,
    // pixels just painted would count as shape and the outline would spread.
    Picture before = s.sheet.picture;
    const Sheet shape{before, s.sheet.origin, s.sheet.size};
    // Compared as bytes, which gives the same as comparing the colours and saves converting each.
    const auto opacity = [&](IVec2 p) -> std::uint8_t {
        // Outside the sheet counts as clear, so a neighbouring tile in the same picture casts no
        // outline into this one.
        return shape.Contains(p) ? before.At(shape.origin.x + p.x, shape.origin.y + p.y).a : 0;
    };
    s.sheet.ForEach([&](IVec2 p) {
        // The shape covers an opaque pixel whole, and a clear pixel away from it stays as it is.
        std::uint8_t cover = opacity(p);
        if (cover == 255) return;
        for (const IVec2& step : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
            cover = std::max(cover, opacity(p + step));
        }
        if (cover == 0) return;
        // The outline is as opaque as the strongest of the pixel and its four neighbours, and the
        // old pixel is then laid over it. A half-clear edge pixel thus blends with the outline
        // instead of the background.
        s.sheet.Set(p, color.WithAlpha(color.a * Color::FromBytes({0, 0, 0, cover}).a));
        s.sheet.Paint(p, shape.At(p));
    });
}

void Grey(const Stroke& s) {
    s.sheet.ForEach([&](IVec2 p) {
        const Color color = s.sheet.At(p);
        // The weights add up to 1, so white keeps its brightness before the argument scales it.
        const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        s.sheet.Set(p, Color::white.Shaded(luminance * s.argument.AsFloat()).WithAlpha(color.a));
    });
}

// The name is both the key that selects the pattern and the one that holds its argument. An option
// must be listed here to be accepted, since PaintLayer refuses other keys.
struct Pattern {
    std::string_view name;
    void (*paint)(const Stroke&);
    std::array<std::string_view, 3> options;
};

constexpr Pattern kPatterns[] = {
    {"fill", Fill, {"round", "width"}},
    {"erase", Erase, {}},
    {"noise", Noise, {"size"}},
    {"speckle", Speckle, {"size", "amount"}},
    {"bricks",
     [](const Stroke& s) {
         Masonry(s, {8, 4}, 0);
     },
     {"size", "shift", "vary"}},
    {"planks",
     [](const Stroke& s) {
         Masonry(s, {16, 4}, 0.06f);
     },
     {"size", "shift", "vary"}},
    {"stripes", Stripes, {"across", "every", "width"}},
    {"bevel", Bevel, {"width"}},
    {"gradient", Gradient, {"radial", "sideways"}},
    {"circle", Circle, {"width", "soft"}},
    {"rows", DrawRows, {"size"}},
    {"texture", Stamp, {}},
    {"model", Portrait, {"view"}},
    {"outline", Outline, {}},
    {"grey", Grey, {}},
};

const Pattern& PatternOf(const Value& layer) {
    if (layer.Members().empty()) layer.Fail("a layer needs a pattern");
    // The pattern must be the first key written in the layer, ahead of `area`, `chance` and the
    // options.
    const std::string& name = layer.Members().front().key;
    std::vector<std::string_view> known;
    for (const Pattern& pattern : kPatterns) {
        if (pattern.name == name) return pattern;
        known.push_back(pattern.name);
    }
    layer.Fail(UnknownName("pattern", name, known));
}

} // namespace

// The sheet is a copy, so narrowing it to an area ends with this layer, while the picture it
// refers to is shared.
void PaintLayer(Sheet sheet, const Value& layer, const Palette& palette, RandomStream& random) {
    const Pattern& pattern = PatternOf(layer);
    layer.AllowKeys({pattern.name, "area", "chance", pattern.options[0], pattern.options[1],
                     pattern.options[2]});
    if (const Value* written = layer.Find("area")) {
        const auto area = Decode<std::array<int, 4>>(*written);
        const IVec2 corner{area[0], area[1]};
        const IVec2 size{area[2], area[3]};
        // Testing two opposite corners is enough for a rectangle. In a tile of 16, a start of 8
        // allows a size of 8, whose last pixel is 15, but not 9.
        if (std::min(size.x, size.y) < 1 || !sheet.Contains(corner) ||
            !sheet.Contains(corner + size - 1)) {
            written->Fail("the area must lie inside the tile");
        }
        sheet.origin += corner;
        sheet.size = size;
    }
    // The seed and the chance are both drawn even if the layer is then skipped, so the layers
    // after it get the same random numbers either way.
    const std::uint32_t seed = random.Next();
    if (random.Fraction() > DecodeOr(layer, "chance", 1.0f)) return;
    pattern.paint({sheet, layer, layer[pattern.name], palette, seed});
}

} // namespace cubeburst
