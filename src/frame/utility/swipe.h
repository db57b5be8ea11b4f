#pragma once

#include "engine/core/math.h"

namespace cubeburst {

/// Bit flags.
enum class SwipeDirection { None = 0, Left = 1, Right = 2 };

/// The swipe of the current frame.
struct Swipe {
    /// For the owner to call at the start of each frame.
    void Update() { Direction = SwipeDirection::None; }

    bool IsSwiping(SwipeDirection dir) const {
        const int wanted = static_cast<int>(dir);
        return (static_cast<int>(Direction) & wanted) == wanted;
    }

    SwipeDirection Direction = SwipeDirection::None;
    Vec3 mousePosition;
    Vec2 touchPosition;
    float swipeResistanceX = 50; // pixels
};

} // namespace cubeburst
