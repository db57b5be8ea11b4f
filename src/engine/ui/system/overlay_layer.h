#pragma once

#include "engine/input/input.h"
#include "engine/ui/drawing/text_block.h"
#include "engine/ui/widget.h"

namespace cubeburst {

/// One thing that an Overlay was asked to draw.
struct OverlayItem {
    void Show(Asset<Texture> texture, Color color) {
        picture = std::move(texture);
        fill = color;
    }

    int depth = 0;
    Element element;
    Asset<Texture> picture;
    Color fill = Color::clear;
    bool keepAspect = false;
    Lettering lettering;
    Color textColor;
};

/// What the OnOverlay hooks asked for in this frame. A button is known from frame to frame by its
/// rectangle.
class OverlayLayer {
public:
    /// Runs the hooks.
    void Record();
    void Paint(Painter& painter) const;
    /// From back to front.
    const std::vector<OverlayItem>& Items() const { return items; }

    OverlayItem& Add();
    /// True when it has just been clicked.
    bool MakeButton(OverlayItem& item);
    /// Whether this finger belongs to one of its buttons.
    bool Takes(const Touch& touch);

private:
    std::vector<OverlayItem> items;
    std::optional<int> finger;
    Rect pressed;
    std::optional<Rect> clicked;
};

} // namespace cubeburst
