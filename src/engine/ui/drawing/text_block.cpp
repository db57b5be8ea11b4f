/*
 * Sets a text in a box and paints it. PaintText keeps a TextBlock in its caller's pointer and
 * builds a new one when the text, box or scale differs. The constructor reads the letters, lets
 * SetToFit choose a size and break the lines, and stores each glyph with its pen position. Layout
 * is done in pixels, and Paint divides by the scale to get back to the painter's units.
 */
#include "engine/ui/drawing/text_block.h"

#include "engine/ui/drawing/markup.h"
#include "engine/ui/drawing/painter.h"

namespace cubeburst {
namespace {

// As shares of the font size
constexpr float kLinePitch = 1.2f;
constexpr float kCapitalHeight = 0.66f;

// A floor for shrinking only; a style that asks for less than this keeps its own size.
constexpr float kSmallestShrunk = 14; // units
constexpr int kLargestSize = 400;     // pixels

struct Line {
    std::size_t first = 0;
    std::size_t end = 0;
    float width = 0;
};

/// Letters broken into lines at one size, in pixels.
struct Setting {
    int size = 0;
    // One entry for each letter, line breaks included, so that both lists share their indices.
    std::vector<float> advances;
    std::vector<Line> lines;
    bool splitsWord = false;

    // Rounded so that baselines stay whole pixels apart: size 20 gives a pitch of 24.
    float Pitch() const { return std::round(static_cast<float>(size) * kLinePitch); }
    float Height() const { return Pitch() * static_cast<float>(lines.size()); }
    bool Fits(Vec2 box) const {
        const auto tooWide = [&](const Line& line) { return line.width > box.x; };
        // A single line passes even if it is taller than the box; height counts from the second
        // line on.
        return !splitsWord && std::ranges::none_of(lines, tooWide) &&
               (lines.size() < 2 || Height() <= box.y);
    }
};

// Bold tags change the Regular typeface alone; text in any other keeps its own.
Typeface FaceOf(const Letter& letter, const TextStyle& style) {
    return letter.bold && style.typeface == Typeface::Regular ? Typeface::Bold : style.typeface;
}

/// Breaks at the last blank that fits, or inside a word that is longer than a line.
void BreakLines(const std::vector<Letter>& letters, float width, Setting& setting) {
    Line line;
    std::optional<Line> upToBlank;
    while (line.end < letters.size()) {
        const char32_t code = letters[line.end].code;
        // Noted before the blank is added, so a line broken here does not count the blank in its
        // width.
        if (code == ' ') upToBlank = line;
        // A line takes at least one letter however narrow the box is; otherwise the loop would
        // never advance.
        const bool full = line.end > line.first && line.width + setting.advances[line.end] > width;
        if (code != '\n' && !full) {
            line.width += setting.advances[line.end++];
            continue;
        }
        // With advances of 10 and a width of 40, "ab cd" is full at the d. The line falls back to
        // "ab", 20 wide, and the next starts at the c.
        if (code != '\n' && upToBlank) line = *upToBlank;
        const bool inWord = code != '\n' && !upToBlank;
        setting.splitsWord |= inWord;
        setting.lines.push_back(line);
        // The blank or line break is dropped, whereas a letter that did not fit opens the next
        // line.
        const std::size_t next = inWord ? line.end : line.end + 1;
        line = {next, next, 0};
        upToBlank.reset();
    }
    // A line break at the very end adds no empty line.
    if (line.end > line.first) setting.lines.push_back(line);
}

Setting SetAtSize(Fonts& fonts, const std::vector<Letter>& letters, const Lettering& lettering,
                  int size, float width) {
    Setting setting;
    setting.size = size;
    for (const Letter& letter : letters) {
        setting.advances.push_back(
            letter.code == '\n'
                ? 0
                : fonts.Advance(FaceOf(letter, lettering.style), size, letter.code));
    }
    // Without wrapping the width is endless, so only line breaks in the text end a line.
    BreakLines(letters, lettering.wrap ? width : kInfinity, setting);
    return setting;
}

Setting SetToFit(Fonts& fonts, const std::vector<Letter>& letters, const Lettering& lettering,
                 Vec2 box, float scale) {
    const int smallest = CeilToInt(kSmallestShrunk * scale);
    int size = Clamp(RoundToInt(static_cast<float>(lettering.style.size) * scale), 1, kLargestSize);
    Setting setting = SetAtSize(fonts, letters, lettering, size, box.x);
    // Goes down a pixel at a time and breaks the lines afresh at each size. At a scale of 2, a
    // style size of 20 starts at 40 and stops at 28 even if the text still does not fit.
    while (lettering.shrinkToFit && size > smallest && !setting.Fits(box)) {
        setting = SetAtSize(fonts, letters, lettering, --size, box.x);
    }
    return setting;
}

/// Letters that pulse are rendered at a few sizes only, and stretched in between.
float RenderScale(const Placement& placement) {
    constexpr float kTolerance = 0.25f;
    // The element's own scale, without the canvas's. Up to 1.25 it renders at the plain canvas
    // scale; 1.3 is rendered at double size and drawn smaller.
    const float own = Length(placement.up) / placement.canvasScale;
    return placement.canvasScale * std::max(1.f, std::ceil(own - kTolerance));
}

} // namespace

TextBlock::TextBlock(Fonts& fonts, Lettering wanted, Vec2 box, float scale)
    : lettering(std::move(wanted)), box(box), scale(scale) {
    const std::vector<Letter> letters = ReadLetters(lettering.text, lettering.tags);
    const Vec2 room = box * scale;
    const Setting setting = SetToFit(fonts, letters, lettering, room, scale);
    const Vec2 share = Fraction(lettering.align);
    const float outline = lettering.style.outline * scale;

    // Capitals stand in the middle of their line, whatever the typeface's own metrics say.
    const float top = (room.y - setting.Height()) * share.y + setting.Height();
    // One line of size 20 centred in a room of 40 has its top at 32 and its baseline at 13.
    // Capitals 13.2 high then reach 26.2, about the middle of the room.
    float baseline =
        std::round(top - (setting.Pitch() + static_cast<float>(setting.size) * kCapitalHeight) / 2);
    for (const Line& line : setting.lines) {
        Vec2 pen(std::round((room.x - line.width) * share.x), baseline);
        for (std::size_t i = line.first; i < line.end; ++i) {
            const auto render = [&](float fatter) {
                return fonts.Render(FaceOf(letters[i], lettering.style), setting.size,
                                    letters[i].code, fatter);
            };
            // Blanks only move the pen.
            if (letters[i].code != ' ')
                glyphs.push_back({pen, render(0), render(outline), letters[i].color});
            pen.x += setting.advances[i];
        }
        baseline -= setting.Pitch();
    }
}

// Shadows go first, then outlines, then faces, each in a pass over the whole text. In a single
// pass the edge of one letter would cover the face of its neighbour.
void TextBlock::Paint(Painter& painter, Color color) const {
    const auto draw = [&](const Glyph& glyph, Vec2 pen, Color ink) {
        const Vec2 min = (pen + glyph.area.Min()) / scale;
        painter.Quad({min.x, min.y, glyph.area.width / scale, glyph.area.height / scale},
                     glyph.sprite, ink.WithAlpha(ink.a * color.a), glyph.uv);
    };
    const TextStyle& style = lettering.style;
    if (style.shadow > 0) {
        const Vec2 drop(0, std::round(style.shadow * scale));
        for (const Placed& glyph : glyphs) draw(glyph.edge, glyph.pen - drop, style.edgeColor);
    }
    if (style.outline > 0) {
        for (const Placed& glyph : glyphs) draw(glyph.edge, glyph.pen, style.edgeColor);
    }
    // `draw` multiplies in the alpha of `color`, so the default ink is made opaque first;
    // otherwise the alpha would count twice.
    for (const Placed& glyph : glyphs)
        draw(glyph.face, glyph.pen, glyph.color.value_or(color.WithAlpha(1)));
}

void PaintText(Painter& painter, const Lettering& lettering, Color color,
               std::shared_ptr<TextBlock>& block) {
    if (lettering.text.empty() || color.a <= 0) return;
    const Vec2 box = painter.Where().size;
    const float scale = RenderScale(painter.Where());
    if (!block || !block->Matches(lettering, box, scale))
        block = std::make_shared<TextBlock>(painter.GetFonts(), lettering, box, scale);
    block->Paint(painter, color);
}

} // namespace cubeburst
