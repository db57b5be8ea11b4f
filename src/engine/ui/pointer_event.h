#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// What the pointer hooks are told. Positions are pixels from the bottom left.
///
/// A press goes to the topmost object under the pointer that has a pointer hook or a blocking
/// graphic, and from there up to the nearest one with a hook. Every OnPointerDown is followed by
/// one OnPointerUp. A pointer that has left, or whose press was called off, gets OnPointerExit
/// first and no OnPointerClick.
struct PointerEvent {
    /// A key or a controller button presses a control at its centre as this finger.
    static constexpr int kKeyFinger = -2;

    int finger = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    /// The topmost object under the pointer, which may be a child of the one that is told.
    Ref<Object> target;
};

} // namespace cubeburst
