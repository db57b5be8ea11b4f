/*
 * Answers questions about the HUD's controls by polling the held flags of its buttons and the
 * distance a finger moved over the look area. A press is either taken, which clears the button's
 * flag, or just looked at, which leaves it for the next caller. Some buttons that are not assigned
 * are looked up by object name on first use.
 */
#include "player/input/ui_input_manager.h"

#include "engine/input/input.h"
#include "engine/ui/pointer_event.h"
#include "player/input/ui_button.h"

namespace cubeburst {
namespace {

bool IsHeld(const Ref<UIButton>& button) {
    return button && button->m_Status;
}

// Clearing the flag makes a long press count once, and also means that the button's later FakeUp
// raises nothing.
bool TakePress(const Ref<UIButton>& button) {
    return button && std::exchange(button->m_Status, false);
}

// Stores what it finds in the field, so the search is repeated only while the button is missing.
const Ref<UIButton>& OrNamed(Ref<UIButton>& button, std::string_view objectName) {
    if (button) return button;
    if (const Ref<Object> found = FindObject(objectName)) button = found->Get<UIButton>();
    return button;
}

} // namespace

COMPONENT(UIMovementTouch) {
    FIELDS(pointerDown, m_DistanceMoved);
}

void UIMovementTouch::OnPointerDown(const PointerEvent& event) {
    pointerDown = true;
    // A place in the list of touches, not a finger's number: when another finger is already down,
    // this one is taken to be the second.
    touchIndex = Input::Touches().size() > 1 ? 1 : 0;
    m_PreviousPosition = event.position;
}

void UIMovementTouch::OnFrame() {
    const std::vector<Touch>& touches = Input::Touches();
    if (!pointerDown || touches.empty()) return;
    // The list shrinks when the other finger lifts, so an index of 1 must fall back to 0.
    const Vec2 position = touches[std::min<std::size_t>(touchIndex, touches.size() - 1)].position;
    // A move from 100 to 110 pixels in a frame of 0.02 seconds gives 0.2.
    m_DistanceMoved = (position - std::exchange(m_PreviousPosition, position)) * Time::Delta();
}

// Without the reset, the look would go on turning by the last distance after the finger lifts.
void UIMovementTouch::Release() {
    pointerDown = false;
    m_DistanceMoved = {};
}

COMPONENT(UIInputManager) {
    FIELDS(m_RightSwapButton, m_LeftSwapButton, m_FireButton, m_ReloadButton, m_ZoomButton,
           m_JumpButton, m_RunButton, m_CrouchButton, m_PauseButton, m_PickUpButton, m_MoveCamera,
           getLeft, getRight, getForward, getBack);
}

bool UIInputManager::GetReload() {
    if (!OrNamed(m_ReloadButton, "reload_button (1)v")) Log::Debug("reload button not found");
    return TakePress(m_ReloadButton);
}

bool UIInputManager::GetZoom() {
    return TakePress(OrNamed(m_ZoomButton, "zoom_button"));
}

bool UIInputManager::GetJump() {
    if (!OrNamed(m_JumpButton, "jump_button")) Log::Debug("jump button not found");
    return TakePress(m_JumpButton);
}

bool UIInputManager::GetPause() {
    return TakePress(m_PauseButton);
}

bool UIInputManager::GetFire() {
    // IsHeld must come first, as it rules out a null button before the object is asked for.
    return IsHeld(OrNamed(m_FireButton, "fire_button")) && m_FireButton->object().IsActive();
}

bool UIInputManager::GetRun() const {
    return IsHeld(m_RunButton);
}

bool UIInputManager::GetCrouch() const {
    return IsHeld(m_CrouchButton);
}

bool UIInputManager::GetPickUp() const {
    return IsHeld(m_PickUpButton);
}

bool UIInputManager::GetRightSwap() const {
    return IsHeld(m_RightSwapButton);
}

bool UIInputManager::GetleftSwap() const {
    return IsHeld(m_LeftSwapButton);
}

float UIInputManager::GetLookX() const {
    return m_MoveCamera ? m_MoveCamera->m_DistanceMoved.x : 0;
}

float UIInputManager::GetLookY() const {
    return m_MoveCamera ? m_MoveCamera->m_DistanceMoved.y : 0;
}

} // namespace cubeburst
