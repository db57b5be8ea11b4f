#pragma once

#include "engine/ui/pointer_event.h"
#include "engine/ui/widget.h"

namespace cubeburst {

/// What buttons, sliders, toggles and drop-downs share: they light up under the cursor, sink and
/// click when pressed, and turn grey when locked.
class Control : public Widget {
    DECLARE_COMPONENT(Control, Widget);

public:
    /// While false, no component of the object hears of any press.
    bool interactable = true;
    /// Units by which it is drawn lower while pressed.
    float travel = 3;
    bool silent = false;

    void SetInteractable(bool on) { interactable = on; }
    bool IsPressed() const { return presses > 0 && pointedAt; }

    void Shape(Element& element) const override;
    /// The left (-1) or right (1) arrow while it has the focus; false lets the focus move on.
    virtual bool Nudge(int /*direction*/) { return false; }

    // Public, so that the engine sees these hooks in every derived class.
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;

protected:
    Control() = default;

    virtual void Activate() {}

private:
    bool pointedAt = false;
    int presses = 0;
};

/// Raises `onClick` when it is pressed and released. Beside another component with pointer hooks it
/// lends that one the look and sound of a button.
class Button : public Control {
    DECLARE_COMPONENT(Button, Control);

public:
    Event<> onClick;

private:
    void Activate() override { onClick(); }
};

} // namespace cubeburst
