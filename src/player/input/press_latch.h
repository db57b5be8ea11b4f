#pragma once

#include "engine/core/time.h"

namespace cubeburst {

/// The button of a state that can be held or toggled, such as the sprint and the zoom. A press
/// toggles the state, and a release ends it when the press was long.
struct PressLatch {
    /// The seconds from which a press is long, for a mode that is `hold`, `toggle` or `both`.
    template <class Mode>
    static constexpr float DelayFor(Mode mode) {
        return mode == Mode::hold ? 0 : mode == Mode::toggle ? 999 : 0.4f;
    }

    void Update(bool held, float delay, bool& active) const {
        const float now = Time::Now();
        if (held && !pressed) {
            pressTime = now;
            if (releaseTime - now < delay * Time::Scale()) active = !active;
        } else if (!held && !released) {
            releaseTime = now;
            if (now - pressTime > delay * Time::Scale()) active = false;
        }
        pressed = held;
        released = !held;
    }

    float& pressTime;
    float& releaseTime;
    bool& pressed;
    bool& released;
};

} // namespace cubeburst
