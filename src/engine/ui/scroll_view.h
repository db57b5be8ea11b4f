#pragma once

#include "engine/ui/canvas.h"

namespace cubeburst {

class LayoutRect;

/// A window onto a larger child, moved by dragging, by the wheel and by the focus.
class ScrollView : public Mask {
    DECLARE_COMPONENT(ScrollView, Mask);

public:
    /// It scrolls along whichever sides are longer than the view's.
    Ref<LayoutRect> content;
    /// Optional: slides down its parent, and hides when there is nothing to scroll.
    Ref<LayoutRect> thumb;

    /// Moves the content by that many units, as far as it goes.
    void ScrollBy(Vec2 offset);
    void ScrollToTop();
    /// Scrolls just far enough to show one of the content's descendants.
    void Reveal(const Object& descendant);

private:
    void OnAfterFrame() override;
    void OnDisable() override { dragging = false; }
    void OnDragBegin(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { dragging = false; }

    Vec2 Overhang() const;
    void PlaceThumb();

    bool dragging = false;
    Vec2 dragged;  // in this frame
    Vec2 velocity; // units a second
};

} // namespace cubeburst
