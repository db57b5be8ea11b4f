/*
 * Runs the settings pop-up: the switch for the frame-time overlay, the return to the pause canvas,
 * and the restart of time in the menu. The overlay is fetched through the launch controller at
 * each use, and the switch copies its state only at start. The camera's touch area is off for as
 * long as the pop-up is enabled.
 */
#include "frame/ui/menu/settings_manager.h"

#include "engine/ui/image.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "player/fps_player.h"

namespace cubeburst {

namespace {

Ref<FPSDisplay> FrameTimeOverlay() {
    const auto launch = Locator::Get<LaunchController>();
    return launch ? launch->Get<FPSDisplay>() : nullptr;
}

} // namespace

RECORD(SettingsManager::ToggleButton) {
    FIELDS(on, left, right, onSprite, offSprite);
}

void SettingsManager::ToggleButton::TurnOn(bool value) {
    on = value;
    if (left) left->sprite = on ? onSprite : offSprite;
    if (right) right->sprite = on ? offSprite : onSprite;
}

COMPONENT(SettingsManager) {
    FIELDS(m_CameraMoveTouch, MyPauseCanvas, toggleButton);
    OPERATIONS(CloseButtonClicked, RemovePopup, RateUsClicked, ToggleFPS);
}

void SettingsManager::OnStart() {
    // Press flips whatever state it finds, so the switch is first forced off, and one press then
    // means on.
    toggleButton.Initialize();
    // The overlay outlives the UI root that switched it on.
    if (const auto overlay = FrameTimeOverlay(); overlay && overlay->IsEnabled())
        toggleButton.Press();
}

void SettingsManager::OnEnable() {
    m_RateUsClicked = false;
    Switch(m_CameraMoveTouch, false);
}

void SettingsManager::OnDisable() {
    Switch(m_CameraMoveTouch, true);
    // In a level the time scale is left alone. In the menu a stopped clock restarts, unless
    // RateUsClicked ran before the pop-up was disabled.
    const bool inMenu = SceneManagement::Index() == SceneManagement::MenuIndex();
    if (inMenu && Time::Scale() == 0 && !m_RateUsClicked) Time::SetScale(1);
}

void SettingsManager::CloseButtonClicked() {
    object().SetActive(false);
    // The tutorial is paused like any level.
    Switch(MyPauseCanvas, SceneManagement::IsLevel() || Locator::Contains<FPSPlayer>());
}

void SettingsManager::ToggleFPS() {
    if (const auto overlay = FrameTimeOverlay()) {
        // The flip comes first because On() must return the new state. Without an overlay the
        // lamps do not move.
        toggleButton.Press();
        overlay->SetEnabled(toggleButton.On());
    }
}

} // namespace cubeburst
