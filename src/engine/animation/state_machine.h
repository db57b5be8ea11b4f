#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"

namespace cubeburst {

/// A document of `content/animators/`. See docs/sound_and_motion.md.
struct StateMachine {
    struct Transition {
        enum class Cause { Trigger, FlagSet, FlagClear, ClipEnd };

        Cause cause = Cause::Trigger;
        std::string parameter;
        int to = 0;
    };

    struct State {
        std::string name;
        Asset<Clip> clip;
        float speed = 1;
        float fade = 0; // seconds of cross-fade on entering
        std::vector<Transition> transitions;
        std::vector<const Class*> behaviours;
    };

    static StateMachine Load(const Value& document);

    /// -1 when there is no such state.
    int IndexOf(std::string_view name) const;

    std::vector<State> states; // the first is the start
    std::vector<Transition> fromAnyState;
};

} // namespace cubeburst
