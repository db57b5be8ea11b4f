/*
 * Turns the settings of a few widgets into changes to the Element that Shape is handed. Flags are
 * combined with &= and opacity is multiplied by at most 1, so these widgets can take away but not
 * give back what was already off. A Canvas is also listed in Running while it is enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/render/running.h"
#include "engine/scene/engine.h"

namespace cubeburst {

COMPONENT(Canvas) {
    FIELDS(sortOrder, takesPointer, navigable);
}

// A 1920 x 1200 window gives min(1.5, 1.67) = 1.5, so the spare room is in the height.
float Canvas::Scale() {
    const Vec2 screen = ScreenSize();
    return std::min(screen.x / kWidth, screen.y / kHeight);
}

Placement Canvas::WholeScreen() {
    const Vec2 screen = ScreenSize();
    return Placement::Covering({0, 0, screen.x, screen.y}, Scale());
}

void Canvas::Shape(Element& element) const {
    element.takesPointer &= takesPointer;
    element.navigable &= navigable;
}

void Canvas::OnEnable() {
    Running<Canvas>::Add(*this);
}

void Canvas::OnDisable() {
    Running<Canvas>::Remove(*this);
}

COMPONENT(CanvasGroup) {
    FIELDS(alpha, interactable, takesPointer);
}

void CanvasGroup::Shape(Element& element) const {
    element.tint.a *= Clamp01(alpha);
    element.interactable &= interactable;
    element.takesPointer &= takesPointer;
}

COMPONENT(Mask) {
    FIELDS(inset);
}

void Mask::Shape(Element& element) const {
    Placement inner = element.placement;
    inner.origin = inner.ToScreen(Vec2(inset));
    // An inset of 30 in a width of 50 leaves 0, not -10.
    inner.size = glm::max(inner.size - 2 * inset, Vec2(0));
    element.childClip = Intersection(element.clip, inner.ScreenRect());
}

COMPONENT(ShownFor) {
    FIELDS(mode);
}

void ShownFor::Shape(Element& element) const {
    element.shown &= Input::IsTouchMode() == (mode == Mode::Touch);
}

} // namespace cubeburst
