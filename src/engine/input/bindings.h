#pragma once

#include <set>

#include "engine/prelude.h"

namespace cubeburst {

/// A key's name, checked as it is read. "WheelUp" and "WheelDown" count as keys.
struct KeyName {
    std::string name;
};
DECLARE_CODEC(KeyName);

/// A controller button or axis, checked as it is read. As a button, an axis may end in "+" or "-".
/// "back+y" is a chord: y while back is held.
struct PadName {
    std::string name;
    float direction = 1;
    std::string held; // the chord's modifier, if it is one
};
DECLARE_CODEC(PadName);

inline constexpr std::string_view kWheelUp = "WheelUp";
inline constexpr std::string_view kWheelDown = "WheelDown";

struct ButtonBinding {
    DECLARE_RECORD(ButtonBinding);

    std::vector<KeyName> keys;
    std::vector<PadName> pad;
};

/// The sum of all its sources, times `scale`.
struct AxisBinding {
    DECLARE_RECORD(AxisBinding);

    enum class Mouse { None, X, Y, Wheel };

    ButtonBinding negative;
    ButtonBinding positive;
    std::optional<PadName> pad;
    Mouse mouse = Mouse::None;
    float scale = 1;
};

/// `content/input.yaml`.
struct InputBindings {
    DECLARE_RECORD(InputBindings);

    const ButtonBinding& ButtonNamed(std::string_view name) const;
    const AxisBinding& AxisNamed(std::string_view name) const;
    /// The hint for a key or a controller button.
    std::string Label(const std::string& name) const;
    std::string Label(const PadName& pad) const;
    /// The controller buttons that are held for a chord.
    std::set<std::string, std::less<>> Modifiers() const;

    std::map<std::string, ButtonBinding, std::less<>> buttons;
    std::map<std::string, AxisBinding, std::less<>> axes;
    std::map<std::string, std::string> labels;
};

} // namespace cubeburst
