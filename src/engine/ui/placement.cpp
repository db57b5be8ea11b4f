/*
 * Works out where rectangles of the UI lie on the screen, as an origin and two axes in pixels, and
 * converts points back into their units. Of climbs from an object to its canvas, then applies
 * Child once for each level on the way down. Child and Turned return new placements, so a result
 * is a snapshot that goes stale when an object moves.
 */
#include "engine/ui/placement.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"

namespace cubeburst {

// Relies on Align being declared in rows of three from the top: Right is 5, which gives cell (2,
// 1) and the fraction (1, 0.5).
Vec2 Fraction(Align align) {
    const int index = static_cast<int>(align);
    const IVec2 cell(index % 3, 2 - index / 3);
    return Vec2(cell) / 2.f;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    const Vec2 size = glm::max(glm::min(a.Max(), b.Max()) - min, Vec2(0));
    return {min.x, min.y, size.x, size.y};
}

Placement Placement::Covering(const Rect& pixels, float pixelsPerUnit) {
    return {pixels.Min(),
            {pixelsPerUnit, 0},
            {0, pixelsPerUnit},
            pixels.Size() / pixelsPerUnit,
            pixelsPerUnit};
}

Placement Placement::Of(const Object& object) {
    const Ref<Object> parent = object.Parent();
    // A canvas fills the screen whatever it hangs under, and so does an object without a parent.
    if (!parent || object.Get<Canvas>()) return Canvas::WholeScreen();
    return Of(*parent).Child(object);
}

Placement Placement::Child(const Object& child) const {
    const Ref<LayoutRect> layout = child.Get<LayoutRect>();
    const Rect area = layout ? layout->Within(size) : Rect{0, 0, size.x, size.y};
    const Vec2 pivot = area.Size() * (layout ? layout->pivot : Vec2(0.5f));
    const Transform& transform = child.transform();
    const Vec3 scale = transform.LocalScale();
    const Vec3 childRight = transform.LocalRotation() * kRight * scale.x;
    const Vec3 childUp = transform.LocalRotation() * kUp * scale.y;

    Placement placed = *this;
    placed.size = area.Size();
    placed.right = right * childRight.x + up * childRight.y;
    placed.up = right * childUp.x + up * childUp.y;
    // Scale and rotation leave the pivot where it is, so the origin is found by going back from it
    // along the new axes. At scale 2, a 100 by 50 child centred on (50, 25) in an unscaled parent
    // starts at (-50, -25).
    placed.origin = ToScreen(area.Min() + pivot + Vec2(transform.LocalPosition())) -
                    placed.right * pivot.x - placed.up * pivot.y;
    return placed;
}

Placement Placement::Turned(float degrees, Vec2 pivot) const {
    const Quat rotation = AngleAxis(degrees, kForward);
    const auto turn = [&](Vec2 v) { return Vec2(rotation * Vec3(v, 0)); };
    return {pivot + turn(origin - pivot), turn(right), turn(up), size, canvasScale};
}

// Undoes ToScreen by solving for both axes at once, so it also holds for turned or skewed ones.
// With origin (10, 10) and axes of 2 pixels, the point (30, 20) gives (10, 5).
Vec2 Placement::ToLocal(Vec2 screenPoint) const {
    const Vec2 offset = screenPoint - origin;
    const float area = right.x * up.y - right.y * up.x;
    // A rectangle that is scaled to nothing puts every point outside itself.
    return {Divide(offset.x * up.y - offset.y * up.x, area, -1),
            Divide(right.x * offset.y - right.y * offset.x, area, -1)};
}

bool Placement::Contains(Vec2 screenPoint) const {
    return Rect{0, 0, size.x, size.y}.Contains(ToLocal(screenPoint));
}

Rect Placement::ScreenRect() const {
    // Adding the reach of both sides bounds any turn: 100 by 50 turned by 90 degrees gives 50 by
    // 100.
    const Vec2 extent = glm::abs(right * size.x) + glm::abs(up * size.y);
    const Vec2 min = Center() - extent / 2.f;
    return {min.x, min.y, extent.x, extent.y};
}

} // namespace cubeburst
