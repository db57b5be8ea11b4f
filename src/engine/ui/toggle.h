#pragma once

#include "engine/ui/control.h"

namespace cubeburst {

/// Toggles that name the same group switch each other off.
class ToggleGroup : public Component {
    DECLARE_COMPONENT(ToggleGroup, Component);

public:
    /// Whether a press may switch off the one that is on.
    bool allowSwitchOff = false;
};

/// A box to tick.
class Toggle : public Control {
    DECLARE_COMPONENT(Toggle, Control);

public:
    /// Shown while it is on.
    Ref<Object> mark;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Raises `onValueChanged` when that changes anything.
    void SetOn(bool on);

private:
    void OnEnable() override;
    void Activate() override;
    void Assign(bool on);

    bool isOn = false;
};

} // namespace cubeburst
