/*
 * Paints a sprite or plain colour, cut down to the filled share. A radial fill below 1 becomes a
 * pie; other fills shrink the area and the uv together, so the picture is cropped and not
 * squashed.
 */
#include "engine/ui/image.h"

#include "engine/ui/drawing/painter.h"

namespace cubeburst {

COMPONENT(Image) {
    FIELDS(sprite, keepAspect, pixelSize, fill, fillAmount, uv);
}

void Image::Paint(Painter& painter) const {
    const float amount = Clamp01(fillAmount);
    if (amount == 0) return;
    Rect area = painter.Area();
    if (sprite && keepAspect) area = FitInside(area, sprite->picture.Size());
    if (fill == Fill::Radial && amount < 1)
        return painter.Pie(area, amount, sprite.Shared(), color);

    Rect shown = uv;
    if (fill == Fill::Horizontal) {
        area.width *= amount;
        shown.width *= amount;
    } else {
        area.height *= amount;
        // v counts from the top, so a quarter filled from the bottom starts at 0.75.
        shown.y += shown.height * (1 - amount);
        shown.height *= amount;
    }
    // Slicing ignores `uv`: a partly filled sliced sprite is drawn whole in the smaller area.
    if (sprite && sprite->border != Vec4()) {
        painter.Sliced(area, sprite.Shared(), pixelSize, color);
    } else {
        painter.Quad(area, sprite.Shared(), color, shown);
    }
}

} // namespace cubeburst
