#pragma once

#include "engine/core/math.h"

namespace cubeburst {

class Object;

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// That point of a rectangle, from (0, 0) at the bottom left to (1, 1).
Vec2 Fraction(Align align);

/// The part that two rectangles share; without width or height when there is none.
Rect Intersection(const Rect& a, const Rect& b);

/// A rectangle as it lies on the screen, scaled and turned. Local points are canvas units from its
/// bottom left corner.
struct Placement {
    /// An upright rectangle of the screen, with `pixelsPerUnit` pixels to the unit.
    static Placement Covering(const Rect& pixels, float pixelsPerUnit = 1);
    /// Where an object under a canvas is right now, switched on or not.
    static Placement Of(const Object& object);

    /// Where a child lies if its parent lies here.
    Placement Child(const Object& child) const;
    /// Turned anticlockwise about a point of the screen.
    Placement Turned(float degrees, Vec2 pivot) const;

    Vec2 ToScreen(Vec2 local) const { return origin + right * local.x + up * local.y; }
    Vec2 ToLocal(Vec2 screenPoint) const;
    Vec2 Center() const { return ToScreen(size / 2.f); }
    bool Contains(Vec2 screenPoint) const;
    bool IsUpright() const { return right.y == 0 && up.x == 0; }
    /// The upright rectangle of pixels around it.
    Rect ScreenRect() const;

    Vec2 origin;      // pixels
    Vec2 right{1, 0}; // one unit along each side, in pixels
    Vec2 up{0, 1};
    Vec2 size;
    /// Pixels to the unit before any object's own scale.
    float canvasScale = 1;
};

} // namespace cubeburst
