/*
 * Keeps a list of the enabled shortcuts for the key router to search, and refreshes the key hints
 * after each frame.
 */
#include "engine/ui/shortcut.h"

#include "engine/input/input.h"
#include "engine/render/running.h"
#include "engine/ui/text.h"

namespace cubeburst {

COMPONENT(Shortcut) {
    FIELDS(button);
}

void Shortcut::OnEnable() {
    Running<Shortcut>::Add(*this);
}

void Shortcut::OnDisable() {
    Running<Shortcut>::Remove(*this);
}

COMPONENT(KeyHint) {
    FIELDS(button);
}

void KeyHint::OnAfterFrame() {
    const Ref<Shortcut> shortcut = button.empty() ? GetInParents<Shortcut>() : nullptr;
    const std::string& name = shortcut ? shortcut->button : button;
    const std::string hint = name.empty() ? std::string() : Input::Hint(name);
    // Inactive children are searched too, because the Switch below may have turned off the one
    // with the Text. It leaves this object itself on, so the hint can come back.
    SetText(GetInChildren<Text>(Search::IncludeInactive), hint);
    Switch(object().Children(), !hint.empty());
}

COMPONENT(FirstFocus) {}

} // namespace cubeburst
