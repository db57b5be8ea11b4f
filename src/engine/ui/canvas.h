#pragma once

#include "engine/ui/widget.h"

namespace cubeburst {

/// The top of a screen. It covers the window, at the largest scale at which 1280 x 720 units fit.
/// A canvas inside another is a screen of its own.
class Canvas : public Widget {
    DECLARE_COMPONENT(Canvas, Widget);

public:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;

    /// Pixels to the unit.
    static float Scale();
    static Placement WholeScreen();

    /// Higher ones lie on top; of equal ones, the last that was switched on.
    int sortOrder = 0;
    bool takesPointer = true;
    /// Whether arrows and the d-pad move among its controls. Off for the HUD.
    bool navigable = true;

    void Shape(Element& element) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Fades, locks or lets presses through everything below it.
class CanvasGroup : public Widget {
    DECLARE_COMPONENT(CanvasGroup, Widget);

public:
    float alpha = 1;
    bool interactable = true;
    bool takesPointer = true;

    void Shape(Element& element) const override;
};

/// Cuts off whatever reaches beyond its rectangle.
class Mask : public Widget {
    DECLARE_COMPONENT(Mask, Widget);

public:
    /// Keeps the children off a frame of this thickness.
    float inset = 0;

    void Shape(Element& element) const override;
};

/// Shows its object only for one way of playing. The object stays active, so a Shortcut in it still
/// works.
class ShownFor : public Widget {
    DECLARE_COMPONENT(ShownFor, Widget);

public:
    enum class Mode { Touch, Keys };

    Mode mode = Mode::Touch;

    void Shape(Element& element) const override;
};

} // namespace cubeburst
