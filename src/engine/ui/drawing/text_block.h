#pragma once

#include "engine/ui/drawing/fonts.h"
#include "engine/ui/placement.h"

namespace cubeburst {

class Painter;

/// A text and how it is to be set. Sizes are the painter's units.
struct Lettering {
    std::string text;
    TextStyle style;
    Align align = Align::Center;
    bool wrap = true;
    bool shrinkToFit = false;
    bool tags = true;

    bool operator==(const Lettering&) const = default;
};

/// A text broken into lines and placed in a box, for one scale.
class TextBlock {
public:
    /// `box` is in units, and `scale` the pixels to each.
    TextBlock(Fonts& fonts, Lettering lettering, Vec2 box, float scale);

    bool Matches(const Lettering& otherLettering, Vec2 otherBox, float otherScale) const {
        return box == otherBox && scale == otherScale && lettering == otherLettering;
    }
    void Paint(Painter& painter, Color color) const;

private:
    struct Placed {
        Vec2 pen; // pixels from the box's bottom left
        Glyph face;
        Glyph edge;
        std::optional<Color> color;
    };

    Lettering lettering;
    Vec2 box;
    float scale;
    std::vector<Placed> glyphs;
};

/// Fills the painter's area, setting the text anew only when `block` no longer matches.
void PaintText(Painter& painter, const Lettering& lettering, Color color,
               std::shared_ptr<TextBlock>& block);

} // namespace cubeburst
