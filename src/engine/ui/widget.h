#pragma once

#include "engine/prelude.h"
#include "engine/ui/placement.h"

namespace cubeburst {

class Painter;

/// One active object under a canvas as it is shown now. It starts as a copy of its parent's.
struct Element {
    Ref<Object> object;
    int parent = -1; // index in the list of elements
    Placement placement;
    Rect clip; // pixels
    Rect childClip;

    // How it is drawn
    Color tint;
    bool greyed = false;
    float sink = 0;    // units by which a pressed control is drawn lower
    bool shown = true; // false when it belongs to another way of playing

    // How it takes input
    bool takesPointer = true;
    bool interactable = true;
    bool navigable = true;
    bool listens = false; // has a pointer hook; not inherited
    bool blocks = false;  // stops a pointer even without one; not inherited
};

/// A component that has a say in how its object and the children are shown.
class Widget : public Component {
    DECLARE_COMPONENT(Widget, Component);

public:
    virtual void Shape(Element&) const {}

protected:
    Widget() = default;
};

/// A widget that draws itself over its object's rectangle.
class Graphic : public Widget {
    DECLARE_COMPONENT(Graphic, Widget);

public:
    Color color;
    /// Keeps presses from whatever lies behind it.
    bool blocksPointer = false;

    void SetAlpha(float alpha) { color.a = alpha; }
    void Shape(Element& element) const override { element.blocks |= blocksPointer; }
    virtual void Paint(Painter& painter) const = 0;
};

} // namespace cubeburst
