#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A button that knows whether it is held.
class UIButton : public Component {
    DECLARE_COMPONENT(UIButton, Component);

public:
    /// True while it is held. Clearing it takes the press.
    bool m_Status = false;
    // For content
    Event<> onDown, onUp;
    // For screens, which attach while they are enabled
    Event<> down, up, exit;

    void FakeDown();
    /// Raises nothing unless the button is still held.
    void FakeUp();

    void AddOnDown(Entity& listener, std::function<void()> action) {
        onDown.Add(listener, std::move(action));
    }
    void AddOnUp(Entity& listener, std::function<void()> action) {
        onUp.Add(listener, std::move(action));
    }
    void RemoveOnDown(const Entity& listener) { onDown.Remove(listener); }
    void RemoveOnUp(const Entity& listener) { onUp.Remove(listener); }
    void ClearOnDown() { onDown.Clear(); }
    void ClearOnUp() { onUp.Clear(); }

protected:
    void OnPointerDown(const PointerEvent&) override { FakeDown(); }
    void OnPointerUp(const PointerEvent&) override { FakeUp(); }
    void OnPointerExit(const PointerEvent&) override;
    void OnDisable() override { m_Status = false; }
};

/// Makes the button beside it select the weapon of a pick-up slot.
class UIPickUpButton : public Component {
    DECLARE_COMPONENT(UIPickUpButton, Component);

public:
    int index = -1;

    void SetUp(int inventoryIndex);
    void Change();
};

} // namespace cubeburst
