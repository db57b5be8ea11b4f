#pragma once

#include "engine/prelude.h"
#include "engine/ui/placement.h"

namespace cubeburst {

/// An object's rectangle within its parent's, in canvas units with y up. An object without one
/// fills its parent. The Transform comes on top: its local position shifts the rectangle, and its
/// scale and roll act about the pivot. Content writes it as `rect:` (docs/ui.md).
class LayoutRect : public Component {
    DECLARE_COMPONENT(LayoutRect, Component);

public:
    /// The point of the parent, and of this rectangle, that `position` is measured between.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    /// The share of the parent's size that is added to `size`.
    Vec2 stretch;
    Vec2 pivot{0.5f, 0.5f};

    /// With the stretch counted in.
    Vec2 Size() const;
    void SetSize(Vec2 fullSize);
    Rect Within(Vec2 parentSize) const;

    /// Of the pivot, in pixels from the bottom left.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 pixels);
};

} // namespace cubeburst
