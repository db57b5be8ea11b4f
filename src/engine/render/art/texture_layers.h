#pragma once

#include "engine/core/random.h"
#include "engine/render/art/palette.h"
#include "engine/render/picture.h"

namespace cubeburst {

/// A rectangle of a picture, with its own coordinates from its top left.
struct Sheet {
    bool Contains(IVec2 point) const;
    Color At(IVec2 point) const;
    // These leave alone whatever lies outside the rectangle.
    void Set(IVec2 point, Color color) const;
    /// Lays the colour over what is there.
    void Paint(IVec2 point, Color color) const;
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
