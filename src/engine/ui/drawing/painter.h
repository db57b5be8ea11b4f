#pragma once

#include <span>

#include "engine/render/draw_list.h"
#include "engine/ui/widget.h"

namespace cubeburst {

class Atlas;
class Fonts;

/// The largest rectangle of those proportions in the middle of `area`.
Rect FitInside(const Rect& area, Vec2 proportions);

/// Appends to a DrawList on behalf of one element after the other. Areas are in the element's own
/// units. Sprites and plain colour are drawn from the atlas's pages where they can be.
class Painter {
public:
    using Sprite = std::shared_ptr<const Texture>;

    Painter(DrawList& list, Fonts& fonts, Atlas& atlas);

    /// What follows is placed, tinted and clipped as this element is.
    void Begin(const Element& element);
    const Placement& Where() const { return placement; }
    Rect Area() const { return {0, 0, placement.size.x, placement.size.y}; }
    Fonts& GetFonts() const { return fonts; }

    /// Unless it is turned, its edges fall on whole pixels.
    void Quad(const Rect& area, const Sprite& sprite, Color color, const Rect& uv = {0, 0, 1, 1});
    /// Keeps the sprite's border at about `pixelSize` units to the pixel.
    void Sliced(const Rect& area, const Sprite& sprite, float pixelSize, Color color);
    /// A share of the area, clockwise from the top.
    void Pie(const Rect& area, float share, const Sprite& sprite, Color color);

private:
    Color32 Tinted(Color color) const;
    /// `anyFilter` when each pixel of the screen shows one pixel of the sprite, so that smooth and
    /// pixel pages draw it alike.
    void Append(const Sprite& sprite, std::initializer_list<DrawList::Vertex> vertices,
                bool anyFilter = false);
    /// What the vertices just appended are drawn with, their uv moved onto it.
    Sprite PlaceOnPage(const Sprite& sprite, std::span<DrawList::Vertex> vertices, bool anyFilter);

    DrawList& list;
    Fonts& fonts;
    Atlas& atlas;
    Rect screen;
    Placement placement;
    Rect clip;
    Color tint;
    bool greyed = false;
};

} // namespace cubeburst
