/*
 * Switches a toggle together with its mark and its group, and raises the event once the new state
 * is in place.
 */
#include "engine/ui/toggle.h"

namespace cubeburst {

COMPONENT(ToggleGroup) {
    FIELDS(allowSwitchOff);
}

COMPONENT(Toggle) {
    FIELDS(mark, group, onValueChanged);
    PROPERTY(isOn, IsOn, Assign);
    OPERATIONS(SetOn);
}

void Toggle::SetOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    Switch(mark, on);
    if (on && group) {
        // The others raise their events before this one does. They are switched off, so they do
        // not search the group again.
        for (const Ref<Toggle>& other : FindAll<Toggle>(Search::IncludeInactive)) {
            if (other && other != this && other->group == group) other->SetOn(false);
        }
    }
    onValueChanged(on);
}

// A value that comes from content is no change.
void Toggle::Assign(bool on) {
    if (IsRunning()) {
        SetOn(on);
    } else {
        // The mark is left alone here; OnEnable() brings it in line.
        isOn = on;
    }
}

void Toggle::OnEnable() {
    Switch(mark, isOn);
}

void Toggle::Activate() {
    // In a group, pressing the toggle that is on does nothing unless the group allows it.
    if (!isOn || !group || group->allowSwitchOff) SetOn(!isOn);
}

} // namespace cubeburst
