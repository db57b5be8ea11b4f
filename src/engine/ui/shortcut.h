#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Lets a key or a controller button press and release its object as a finger would. It works while
/// ShownFor hides the control, but not while it is switched off, locked or under a pop-up.
class Shortcut : public Component {
    DECLARE_COMPONENT(Shortcut, Component);

public:
    /// One of the buttons of `content/input.yaml`, each of which has its keys and controller
    /// buttons.
    std::string button;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Keeps the Text in its object reading the key or controller button to press, and hides the
/// object's children while the device in use has none.
class KeyHint : public Component {
    DECLARE_COMPONENT(KeyHint, Component);

public:
    /// When empty, that of the nearest Shortcut above.
    std::string button;

private:
    void OnAfterFrame() override;
};

/// Marks the control that arrows and the controller start from, and that Enter presses at once.
class FirstFocus : public Component {
    DECLARE_COMPONENT(FirstFocus, Component);
};

} // namespace cubeburst
