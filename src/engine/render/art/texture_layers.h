#pragma once

#include "engine/core/random.h"
#include "engine/render/art/palette.h"
#include "engine/render/picture.h"

namespace cubeburst {

/// A rectangle of a picture, with its own coordinates from its top left.
/// Its members are called for every pixel that is painted, so they are inline.
struct Sheet {
    bool Contains(IVec2 point) const {
        return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y &&
               picture.Contains(origin.x + point.x, origin.y + point.y);
    }
    Color At(IVec2 point) const {
        return Contains(point)
                   ? Color::FromBytes(picture.At(origin.x + point.x, origin.y + point.y))
                   : Color::clear;
    }
    // These leave alone whatever lies outside the rectangle.
    void Set(IVec2 point, Color color) const {
        if (Contains(point)) picture.At(origin.x + point.x, origin.y + point.y) = color.Bytes();
    }
    /// Lays the colour over what is there.
    void Paint(IVec2 point, Color color) const {
        const Color below = At(point);
        const float alpha = color.a + below.a * (1 - color.a);
        // Clear pixels take the colour too, or smoothing would give the shape a dark rim.
        Set(point, Lerp(below, color, Divide(color.a, alpha, 1)).WithAlpha(alpha));
    }
    /// The same for a colour read from a picture. Most such pixels are opaque or clear, and those
    /// come out as the blend would give them without it.
    void Paint(IVec2 point, Color32 color) const {
        if (!Contains(point)) return;
        Color32& pixel = picture.At(origin.x + point.x, origin.y + point.y);
        if (color.a == 255) {
            pixel = color;
        } else if (color.a > 0) {
            Paint(point, Color::FromBytes(color));
        } else if (pixel.a == 0) {
            pixel = color; // the blend takes the colour of a clear pixel over a clear one
        }
    }
    void Shade(IVec2 point, float factor) const { Set(point, At(point).Shaded(factor)); }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) visit(IVec2(x, y));
        }
    }

    Picture& picture;
    IVec2 origin;
    IVec2 size;
};

/// Paints one entry of a texture's `layers`. See docs/art.md.
void PaintLayer(Sheet sheet, const Value& layer, const Palette& palette, RandomStream& random);

} // namespace cubeburst
