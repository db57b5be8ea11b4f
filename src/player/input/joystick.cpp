/*
 * Turns a thumb's drag into values on virtual axes, which other code can read by name. The first
 * finger down owns the stick until it lifts or the component is disabled, and events from other
 * fingers are ignored. Every write to the axes passes through SetAxes, whether it comes from the
 * drag, the frame's fallback input or the release. An axis that was not created is skipped and
 * reads as 0.
 */
#include "player/input/joystick.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/slider.h"
#include "player/input/frame_order.h"
#include "player/input/input_control.h"

namespace cubeburst {
namespace {

// Each notch of the slider shortens the travel by a step, down to one step.
constexpr int kNotches = 20;
constexpr int kRadiusStep = 10;

} // namespace

COMPONENT(Joystick) {
    FIELDS(deactivate, radius, axesToUse, horizontalAxisName, verticalAxisName, bottom, top,
           sliderRadius, graphic);
    READOUT(axis, Axis);
    OPERATIONS(SetColor, UpdateRadiusFromSlider);
    ORDER(PlayerOrder::kJoystick);
}

void Joystick::OnCreate() {
    startBottomPosition = bottom->position;
    startTopPosition = top->position;
}

bool Joystick::AxesRegistered() const {
    return Input::HasVirtualAxis(horizontalAxisName);
}

void Joystick::CreateVirtualAxes() {
    if (axesToUse != AxisOption::OnlyVertical)
        horizontalVirtualAxis = Input::RegisterVirtualAxis(horizontalAxisName);
    if (axesToUse != AxisOption::OnlyHorizontal)
        verticalVirtualAxis = Input::RegisterVirtualAxis(verticalAxisName);
}

// Both names are dropped whatever axesToUse says, so a stick with one axis also removes the other
// one.
void Joystick::AssignVirtualAxes() {
    Input::UnregisterVirtualAxis(horizontalAxisName);
    Input::UnregisterVirtualAxis(verticalAxisName);
    CreateVirtualAxes();
}

Vec3 Joystick::Axis() const {
    return {horizontalVirtualAxis ? horizontalVirtualAxis->value : 0, 0,
            verticalVirtualAxis ? verticalVirtualAxis->value : 0};
}

void Joystick::SetColor(Color color) {
    for (const Ref<Image>& image : graphic) {
        if (image) image->color = color;
    }
}

void Joystick::UpdateRadiusFromSlider() {
    // Slider value 0 gives 200 and 10 gives 100, while 20 gives 0, which the next line raises to
    // 10. That minimum also keeps OnDrag from dividing by a zero radius.
    if (sliderRadius) radius = (kNotches - TruncateToInt(sliderRadius->GetValue())) * kRadiusStep;
    radius = std::max(radius, kRadiusStep);
}

void Joystick::OnFrame() {
    UpdateRadiusFromSlider();
    // While a finger holds the stick, this would overwrite the values from OnDrag in every frame.
    if (!finger && !deactivate)
        SetAxes(Vec2(Input::Axis("Horizontal"), Input::Axis("Vertical")) +
                InputSnapshot::MoveStick());
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (finger) return;
    finger = event.finger;
    bottomPosition = event.position;
    bottom->SetScreenPosition(bottomPosition);
    top->SetScreenPosition(bottomPosition);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (finger != event.finger) return;
    // The radius is in canvas units and the pointer in pixels. With a radius of 100 and a scale of
    // 2, the travel is 200 pixels, so a drag of 50 gives 0.25 and one of 300 stops at 1.
    const float travel = static_cast<float>(radius) * Canvas::Scale();
    const Vec2 offset = ClampLength(event.position - bottomPosition, travel);
    top->SetScreenPosition(bottomPosition + offset);
    if (!deactivate) SetAxes(offset / travel);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (finger == event.finger) Release();
}

// Runs on disable too; otherwise a stick disabled in mid-drag would keep its axes pushed and
// refuse the next finger.
void Joystick::Release() {
    finger.reset();
    if (bottom) bottom->position = startBottomPosition;
    if (top) top->position = startTopPosition;
    SetAxes({});
}

void Joystick::SetAxes(Vec2 values) {
    // Limits the length rather than each axis, so a diagonal (1, 1) becomes about (0.71, 0.71) and
    // is no faster than straight ahead.
    values = ClampLength(values, 1);
    if (horizontalVirtualAxis) horizontalVirtualAxis->value = values.x;
    if (verticalVirtualAxis) verticalVirtualAxis->value = values.y;
}

} // namespace cubeburst
