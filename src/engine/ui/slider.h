#pragma once

#include "engine/ui/control.h"

namespace cubeburst {

class LayoutRect;

/// A value between two bounds. Without a handle it is a bar that only shows its value.
class Slider : public Control {
    DECLARE_COMPONENT(Slider, Control);

public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Stretched from the left over its share of its parent.
    Ref<LayoutRect> fill;
    /// Slides along its parent.
    Ref<LayoutRect> handle;
    Event<float> onValueChanged;

    float GetValue() const { return Limited(value); }
    /// Clamps it, and raises `onValueChanged` when that changes anything.
    void SetValue(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, GetValue()); }

    void Shape(Element& element) const override;
    bool Nudge(int direction) override;

private:
    void OnAfterFrame() override { PlaceParts(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    float Limited(float wanted) const;
    void Assign(float newValue);
    void PlaceParts();

    float value = 0;
};

} // namespace cubeburst
