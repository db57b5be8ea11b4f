/*
 * Feeds drags into the look input, measured in canvas units.
 */
#include "engine/ui/touch_look_area.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"

namespace cubeburst {

COMPONENT(TouchLookArea) {
    FIELDS(sensitivity);
}

void TouchLookArea::OnDrag(const PointerEvent& event) {
    // At a scale of 2, a drag of 40 pixels is 20 units, which at a sensitivity of 0.05 gives 1.
    Input::AddTouchLook(event.delta / Canvas::Scale() * sensitivity);
}

} // namespace cubeburst
