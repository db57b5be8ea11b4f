/*
 * Holds a value within bounds and lays out the fill and the handle to match. Drags and nudges end
 * in SetValue, which limits the value, moves the parts and then raises the event.
 */
#include "engine/ui/slider.h"

#include "engine/ui/layout_rect.h"

namespace cubeburst {
namespace {

constexpr float kNudgesAcross = 20;

} // namespace

COMPONENT(Slider) {
    FIELDS(minValue, maxValue, wholeNumbers, fill, handle, onValueChanged);
    PROPERTY(value, GetValue, Assign);
    OPERATIONS(SetValue);
}

float Slider::Limited(float wanted) const {
    // Clamping cannot be relied on to catch a NaN, which compares false with everything.
    if (std::isnan(wanted)) return minValue;
    return Clamp(wholeNumbers ? std::round(wanted) : wanted, minValue, maxValue);
}

// While content is being read the bounds may still be to come.
void Slider::Assign(float newValue) {
    if (IsRunning()) {
        SetValue(newValue);
    } else {
        // Kept as given and without an event; GetValue applies the bounds at each reading.
        value = newValue;
    }
}

void Slider::SetValue(float newValue) {
    const float before = GetValue();
    value = Limited(newValue);
    if (value == before) return;
    // Comes before the event, so that listeners find the parts in place.
    PlaceParts();
    onValueChanged(value);
}

void Slider::PlaceParts() {
    if (fill) fill->stretch.x = NormalizedValue();
    if (handle) handle->anchor.x = NormalizedValue();
}

void Slider::Shape(Element& element) const {
    if (handle) {
        Control::Shape(element);
    } else {
        element.listens = false;
    }
}

bool Slider::Nudge(int direction) {
    const float step = (maxValue - minValue) / kNudgesAcross;
    // Whole steps are at least 1. From 0 to 10 the plain step is 0.5, and going left from 3 would
    // give 2.5, which rounds back to 3. The result is true even at a bound, so arrows to the side
    // do not take the focus away.
    SetValue(GetValue() + static_cast<float>(direction) * (wholeNumbers ? std::ceil(step) : step));
    return true;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // A key presses at the control's centre, and following that point would throw the value to the
    // middle.
    if (event.finger != PointerEvent::kKeyFinger) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!handle || !handle->object().Parent()) return;
    const Placement track = Placement::Of(*handle->object().Parent());
    // The handle's centre stays half its width from either end: 20 wide on a track of 220, it runs
    // from 10 to 210, and 110 is halfway.
    const float margin = handle->Size().x / 2;
    SetValue(Lerp(minValue, maxValue,
                  InverseLerp(margin, track.size.x - margin, track.ToLocal(event.position).x)));
}

} // namespace cubeburst
