#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Turns drags over its rectangle into Input::TouchLook. On the fire button it lets the thumb aim
/// while it fires.
class TouchLookArea : public Component {
    DECLARE_COMPONENT(TouchLookArea, Component);

public:
    /// Axis value for each canvas unit dragged.
    float sensitivity = 0.05f;

private:
    void OnDrag(const PointerEvent& event) override;
};

} // namespace cubeburst
