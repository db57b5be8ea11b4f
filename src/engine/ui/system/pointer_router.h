#pragma once

#include "engine/input/input.h"
#include "engine/ui/system/press.h"

namespace cubeburst {

class OverlayLayer;
class Screen;

/// Hands each finger, and the free cursor, to the overlay, the canvases or the colliders under it.
class PointerRouter {
public:
    void Update(const Screen& screen, OverlayLayer& overlay);

private:
    struct Finger {
        Press press;
        Ref<Object> dragged;
        bool dragging = false;
    };

    void Begin(const Screen& screen, const Touch& touch);
    void Follow(const Screen& screen, const Touch& touch, Finger& finger);
    void Drag(const Touch& touch, Finger& finger, PointerEvent event);
    void Hover(const Screen& screen);

    std::map<int, Finger> fingers;
    Ref<Object> hovered;
};

} // namespace cubeburst
