#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Something on the screen that a finger could press right now.
struct VisibleControl {
    Ref<Object> object; // empty for a button of the overlay
    std::string text;
    Rect rect; // pixels from the bottom left
};

// What a player would see, for tests and tools. Both go from back to front.
std::vector<std::string> VisibleTexts();
std::vector<VisibleControl> VisibleControls();

} // namespace cubeburst
