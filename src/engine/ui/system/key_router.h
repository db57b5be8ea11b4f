#pragma once

#include "engine/ui/system/press.h"

namespace cubeburst {

class Screen;
struct Element;

/// Works the controls by keys and controller: the shortcuts, and the focus that arrows move.
class KeyRouter {
public:
    void Update();
    /// The control that wears the focus mark; empty while none does.
    Ref<Object> Focused() const { return focusShown && !trail.empty() ? trail.back() : nullptr; }

private:
    struct KeyPress {
        std::string button;
        Press press;
        PointerEvent event;
    };
    using Controls = std::vector<const Element*>;

    void PressWith(const std::string& button, const Element& control);
    void FollowPresses(const Screen& screen);
    bool PressShortcuts(const Screen& screen);

    void Navigate(const Screen& screen);
    /// The arrow that is down, when it is time for its next step.
    Vec2 NextStep();
    const Element& SettleFocus(const Controls& controls);
    void MoveFocus(const Element& from, Vec2 direction, const Controls& controls);
    void Focus(const Ref<Object>& control);

    std::vector<KeyPress> presses;
    /// Where the focus has been, so that it returns when a pop-up closes. The last has it now.
    std::vector<Ref<Object>> trail;
    bool focusShown = false;
    Vec2 lastMouse{-1, -1};
    double repeatAt = 0;
};

} // namespace cubeburst
