/*
 * Keeps track of the pointer over a control and draws it accordingly: the hooks change pointedAt
 * and presses, and Shape reads them.
 */
#include "engine/ui/control.h"

#include "engine/audio/audio.h"
#include "engine/ui/theme.h"

namespace cubeburst {
namespace {

constexpr float kHoverShade = 1.15f;
constexpr float kPressedShade = 0.85f;

} // namespace

COMPONENT(Control) {
    FIELDS(interactable, travel, silent);
    OPERATIONS(SetInteractable);
}

// Locked goes before pressed, and pressed before hovered. A press dragged off the control loses
// its look but stays counted, so it returns with the pointer.
void Control::Shape(Element& element) const {
    if (!interactable) {
        element.interactable = false;
        element.greyed = true;
    } else if (IsPressed()) {
        element.tint = element.tint.Shaded(kPressedShade);
        element.sink += travel;
    } else if (pointedAt) {
        element.tint = element.tint.Shaded(kHoverShade);
    }
}

void Control::OnPointerEnter(const PointerEvent&) {
    pointedAt = true;
}

void Control::OnPointerExit(const PointerEvent&) {
    pointedAt = false;
}

void Control::OnPointerDown(const PointerEvent&) {
    ++presses;
    if (!silent) Audio::PlayOneShot(Theme::Current().clickSound);
}

void Control::OnPointerUp(const PointerEvent&) {
    // OnDisable may have cleared the count during a press; a late release must not take it to -1,
    // or the next press would not show.
    presses = std::max(0, presses - 1);
}

void Control::OnPointerClick(const PointerEvent&) {
    Activate();
}

void Control::OnDisable() {
    pointedAt = false;
    presses = 0;
}

COMPONENT(Button) {
    FIELDS(onClick);
}

} // namespace cubeburst
