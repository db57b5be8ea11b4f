#pragma once

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace cubeburst {

/// A picture, or without one a plain colour. A sprite that has a border is sliced: only its middle
/// stretches.
class Image : public Graphic {
    DECLARE_COMPONENT(Image, Graphic);

public:
    /// From the left, from the bottom, or clockwise from the top.
    enum class Fill { Horizontal, Vertical, Radial };

    Asset<Texture> sprite;
    bool keepAspect = false;
    /// Units to each pixel of a sliced sprite's border.
    float pixelSize = 3;
    Fill fill = Fill::Horizontal;
    float fillAmount = 1;
    /// The part of the sprite that is shown, from its top left. A repeating one can be tiled or
    /// scrolled.
    Rect uv{0, 0, 1, 1};

    void Paint(Painter& painter) const override;
};

} // namespace cubeburst
