/*
 * Keeps a button's held flag in step with the pointer and tells listeners about it, and lets a
 * pick-up button select its inventory slot.
 */
#include "player/input/ui_button.h"

#include "engine/ui/control.h"
#include "engine/ui/shortcut.h"
#include "frame/locator.h"
#include "player/weapons/player_weapons.h"

namespace cubeburst {

COMPONENT(UIButton) {
    FIELDS(m_Status, onDown, onUp);
    OPERATIONS(FakeDown, FakeUp);
}

void UIButton::FakeDown() {
    m_Status = true;
    down();
    onDown();
}

void UIButton::FakeUp() {
    if (!m_Status) return;
    up();
    onUp();
    m_Status = false;
}

// Clears the flag, so the release that follows outside the button raises neither up nor onUp.
void UIButton::OnPointerExit(const PointerEvent&) {
    m_Status = false;
    exit();
}

COMPONENT(UIPickUpButton) {
    FIELDS(index);
    OPERATIONS(Change);
}

void UIPickUpButton::SetUp(int inventoryIndex) {
    constexpr int kFirstKey = 5; // after the carried weapons' keys
    index = inventoryIndex;
    // Pick-up slots count down from -1, and ~ turns them into 0, 1 and so on: slot -1 shows key 5
    // and slot -2 shows key 6.
    if (const Ref<KeyHint> hint = GetInChildren<KeyHint>())
        hint->button = fmt::format("Select Weapon {}", kFirstKey + ~index);
    Get<Button>()->onClick.Add(*this, &UIPickUpButton::Change);
}

void UIPickUpButton::Change() {
    if (const auto inventory = Locator::Get<PlayerWeapons>()) inventory->SelectWeapon(index);
}

} // namespace cubeburst
