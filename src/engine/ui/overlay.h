#pragma once

#include "engine/ui/placement.h"
#include "engine/ui/theme.h"

namespace cubeburst {

/// How the overlay writes a text. Sizes are pixels.
struct OverlayStyle {
    DECLARE_RECORD(OverlayStyle);

    TextStyle letters;
    int fontSize = 20;
    Color color;
    Align align = Align::TopLeft;
    bool wrap = false;
};

/// Immediate-mode drawing on top of every canvas, for one OnOverlay hook. Rectangles are pixels
/// from the top left.
///
///     Overlay overlay;
///     if (overlay.Button({20, 20, 200, 60}, "Back", style)) Leave();
class Overlay {
public:
    /// A lower depth lies on top.
    explicit Overlay(int depth = 0) : depth(depth) {}

    /// Tints everything that follows.
    Color color;

    /// Turns everything that follows clockwise about a point, on top of earlier turns.
    void Rotate(float degrees, Vec2 pivot);

    void Label(const Rect& area, std::string_view text, const OverlayStyle& style = {}) const;
    void Box(const Rect& area, Color fill) const;
    /// An empty texture draws nothing.
    void Draw(const Rect& area, const Asset<Texture>& texture) const;
    /// True in the frame in which it is clicked.
    bool Button(const Rect& area, std::string_view text, const OverlayStyle& style = {}) const;
    bool Button(const Rect& area, const Asset<Texture>& picture) const;

private:
    Placement Place(const Rect& area) const;

    int depth;
    Placement screen; // where the turns have taken the screen's own axes
};

} // namespace cubeburst
