/*
 * Turns an element's rectangles, sliced sprites and pies into triangles in a DrawList. Begin must
 * come first, since it loads the placement, clip and tint that the drawing calls share. Each shape
 * is worked out in the element's units, taken to the screen by the placement and handed to Append.
 * Append has PlaceOnPage move the uv onto an atlas page if one takes the sprite, then extends the
 * last batch or starts another. The order of calls is therefore the order of drawing.
 */
#include "engine/ui/drawing/painter.h"

#include "engine/ui/canvas.h"
#include "engine/ui/drawing/atlas.h"

namespace cubeburst {
namespace {

// Weighs the channels into one brightness, dims it and leans it towards blue: white becomes 0.72,
// 0.72, 0.81. Alpha is kept.
Color Greyed(Color color) {
    constexpr float kDimming = 0.72f;
    const float grey = (0.3f * color.r + 0.59f * color.g + 0.11f * color.b) * kDimming;
    return {grey, grey, grey * 1.12f, color.a};
}

/// Where a side of a sliced image is cut. Borders that do not fit give way evenly.
std::array<float, 4> Cuts(float start, float length, float first, float last) {
    // A length of 10 with borders of 8 and 12 gives a squeeze of 0.5 and cuts at 0, 4, 4 and 10,
    // so the middle vanishes and the borders never overlap.
    const float squeeze = std::min(1.f, Divide(length, first + last, 1));
    return {start, start + first * squeeze, start + length - last * squeeze, start + length};
}

/// The colour inside a sprite's border, when there is only one.
std::optional<Color> PlainMiddle(const Texture& sprite) {
    // The border holds left, top, right and bottom, with rows counted from the top.
    const IVec2 first(sprite.border.x, sprite.border.y);
    const IVec2 end = sprite.picture.Size() - IVec2(sprite.border.z, sprite.border.w);
    if (!sprite.picture.Contains(first.x, first.y) ||
        !sprite.picture.Contains(end.x - 1, end.y - 1))
        return std::nullopt;
    const Color32 color = sprite.picture.At(first.x, first.y);
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            if (sprite.picture.At(x, y) != color) return std::nullopt;
        }
    }
    return Color::FromBytes(color);
}

/// Whether each pixel of the screen between the corners shows one whole pixel of the picture.
bool ShowsPixelForPixel(const DrawList::Vertex& bottomLeft, const DrawList::Vertex& topRight,
                        Vec2 size) {
    // The picture's v runs down while the screen's y runs up, hence the flipped sign. Equal size
    // is not enough: the first texel must also start on a whole number, or each pixel would
    // straddle two.
    constexpr float kSlack = 1e-3f;
    const Vec2 texels = (topRight.uv - bottomLeft.uv) * size * Vec2(1, -1);
    const Vec2 start = bottomLeft.uv * size;
    return glm::all(glm::lessThan(glm::abs(texels - (topRight.position - bottomLeft.position)),
                                  Vec2(kSlack))) &&
           glm::all(glm::lessThan(glm::abs(start - glm::round(start)), Vec2(kSlack)));
}

} // namespace

Rect FitInside(const Rect& area, Vec2 proportions) {
    // The tighter side decides: square proportions in an area of 200 by 100 give 100 by 100, with
    // 50 free on the left and right.
    const Vec2 size = proportions * std::min(Divide(area.width, proportions.x),
                                             Divide(area.height, proportions.y));
    const Vec2 min = area.Center() - size / 2.f;
    return {min.x, min.y, size.x, size.y};
}

Painter::Painter(DrawList& list, Fonts& fonts, Atlas& atlas)
    : list(list), fonts(fonts), atlas(atlas), screen(Canvas::WholeScreen().ScreenRect()) {}

void Painter::Begin(const Element& element) {
    placement = element.placement;
    // The sink is rounded to whole pixels, so a sunken element stays as sharp as it was.
    placement.origin.y -= std::round(element.sink * placement.canvasScale);
    clip = element.clip;
    tint = element.tint;
    greyed = element.greyed;
}

Color32 Painter::Tinted(Color color) const {
    return (greyed ? Greyed(color * tint) : color * tint).Bytes();
}

void Painter::Append(const Sprite& sprite, std::initializer_list<DrawList::Vertex> vertices,
                     bool anyFilter) {
    // An element clipped by nothing but the screen gets no scissor, so it can share a batch with
    // others like it.
    const std::optional<Rect> scissor = clip == screen ? std::nullopt : std::optional(clip);
    const std::size_t first = list.vertices.size();
    list.vertices.insert(list.vertices.end(), vertices);
    // The span is taken after the insert, which may move the vector's storage. PlaceOnPage
    // rewrites the uv in the list itself, and it has to run before the comparison below, which
    // needs the final texture.
    const Sprite drawn = PlaceOnPage(sprite, std::span(list.vertices).subspan(first), anyFilter);
    if (list.batches.empty() || list.batches.back().texture != drawn ||
        list.batches.back().clip != scissor) {
        list.batches.push_back({drawn, scissor, static_cast<std::uint32_t>(first), 0});
    }
    // A batch is one unbroken run of vertices, so growing its count is enough to take in those
    // just appended.
    list.batches.back().vertexCount += static_cast<std::uint32_t>(vertices.size());
}

Painter::Sprite Painter::PlaceOnPage(const Sprite& sprite, std::span<DrawList::Vertex> vertices,
                                     bool anyFilter) {
    // The texture of the last batch is the one worth staying on, as a change of texture starts a
    // new batch.
    const Texture* last = list.batches.empty() ? nullptr : list.batches.back().texture.get();
    std::optional<Atlas::Place> place;
    if (!sprite) {
        place = atlas.White(last);
    } else if (std::ranges::all_of(vertices, [](const DrawList::Vertex& vertex) {
                   // Beyond its edges a sprite is clamped, which its margin only mimics close by.
                   return vertex.uv == glm::clamp(vertex.uv, 0.f, 1.f);
               })) {
        // Where the filter makes no difference, the sprite takes that of the page in use, so that
        // it may land there and keep the batch going.
        const bool smooth = anyFilter && last && atlas.Owns(last) ? last->smooth : sprite->smooth;
        place = atlas.Find(sprite, smooth);
    }
    // Without a place the sprite is drawn from its own texture, and the uv stay as they were.
    if (!place) return sprite;
    for (DrawList::Vertex& vertex : vertices) vertex.uv = place->Map(vertex.uv);
    return place->page;
}

void Painter::Quad(const Rect& area, const Sprite& sprite, Color color, const Rect& uv) {
    const Color32 bytes = Tinted(color);
    if (bytes.a == 0 || area.width <= 0 || area.height <= 0) return;
    // Corners count from the bottom left, but v counts from the top, so y = 0 reads the lower edge
    // of the uv rectangle.
    const auto corner = [&](float x, float y) {
        const Vec2 point = placement.ToScreen(area.Min() + area.Size() * Vec2(x, y));
        // A bias keeps the two edges of a letter from rounding opposite ways at half a pixel.
        constexpr float kHalf = 0.51f;
        return DrawList::Vertex{placement.IsUpright() ? glm::floor(point + kHalf) : point,
                                uv.Min() + uv.Size() * Vec2(x, 1 - y), bytes};
    };
    const DrawList::Vertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
    // A turned quad can have any corner outermost, so all four go into the bounds that are tested
    // against the clip.
    const Vec2 min = glm::min(glm::min(a.position, b.position), glm::min(c.position, d.position));
    const Vec2 max = glm::max(glm::max(a.position, b.position), glm::max(c.position, d.position));
    const Rect seen = Intersection(clip, {min.x, min.y, max.x - min.x, max.y - min.y});
    if (seen.width <= 0 || seen.height <= 0) return;
    // Two triangles share the diagonal from a to c. These are also the bottom left and top right
    // corners that ShowsPixelForPixel expects.
    Append(sprite, {a, b, c, a, c, d},
           sprite && placement.IsUpright() && ShowsPixelForPixel(a, c, sprite->picture.Size()));
}

// Draws nine quads, or a plain one and eight. At a pixelSize of 3 and a canvas scale of 1.5, a
// sprite pixel would cover 4.5 screen pixels; it is rounded to 5, which is 3.33 units. The sprite
// must not be null.
void Painter::Sliced(const Rect& area, const Sprite& sprite, float pixelSize, Color color) {
    // Whole pixels of the screen to each of the sprite's keep the bevels even.
    const float texel =
        std::max(1.f, std::round(pixelSize * placement.canvasScale)) / placement.canvasScale;
    const Vec4 border = sprite->border;
    const Vec2 size = sprite->picture.Size();
    const auto xs = Cuts(area.x, area.width, border.x * texel, border.z * texel);
    // Rows of the area count from the bottom and those of the picture from the top. The bottom
    // border therefore comes first here and last in `vs`, and `row` is paired with `2 - row`.
    const auto ys = Cuts(area.y, area.height, border.w * texel, border.y * texel);
    const auto us = Cuts(0, 1, border.x / size.x, border.z / size.x);
    const auto vs = Cuts(0, 1, border.y / size.y, border.w / size.y);
    // A clear middle costs nothing, and a plain one reads a single pixel of the page all over.
    const std::optional<Color> middle = PlainMiddle(*sprite);
    if (middle) Quad({xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1]}, nullptr, color * *middle);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (middle && row == 1 && column == 1) continue;
            Quad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, sprite,
                 color,
                 {us[column], vs[2 - row], us[column + 1] - us[column], vs[3 - row] - vs[2 - row]});
        }
    }
}

// Builds a fan of triangles around the centre. A share of 0.3 needs three wedges: two whole ones
// up to 0.25, and a last one cut short at 0.3.
void Painter::Pie(const Rect& area, float share, const Sprite& sprite, Color color) {
    constexpr int kWedges = 8; // so that each corner starts one
    const Color32 bytes = Tinted(color);
    const auto vertex = [&](Vec2 point) {
        return DrawList::Vertex{
            placement.ToScreen(area.Min() + area.Size() * point), {point.x, 1 - point.y}, bytes};
    };
    // Dividing by the longer component pushes the point from the circle out to the square's edge:
    // an eighth of a turn lands exactly on the top right corner.
    const auto rim = [&](float turns) {
        const Vec2 direction(std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi));
        return vertex(0.5f +
                      0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    for (int wedge = 0; wedge < CeilToInt(share * kWedges); ++wedge) {
        const float from = static_cast<float>(wedge) / kWedges;
        // The later rim point comes before the earlier one, which winds the triangle the same way
        // as those of Quad.
        Append(sprite, {vertex(Vec2(0.5f)), rim(std::min(share, from + 1.f / kWedges)), rim(from)});
    }
}

} // namespace cubeburst
