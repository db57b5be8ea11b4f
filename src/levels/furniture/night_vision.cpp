/*
 * Switches night vision for a scene and decides when its HUD controls show. Both public switches
 * go through SwitchGoggles, which updates the buttons, then the ambient colour, then the light and
 * mask named by the scene's locator component. The remaining components only show or hide controls
 * through the UI manager.
 */
#include "levels/furniture/night_vision.h"

#include "engine/render/lighting.h"
#include "frame/locator.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {
namespace {

constexpr Color kGreenAmbient{0, 1, 46 / 255.0f, 1};
constexpr Color kGreenLight{43 / 255.0f, 169 / 255.0f, 96 / 255.0f, 1};

void HideNightControls() {
    const Ref<UIManager> ui = Locator::Get<UIManager>();
    if (!ui) return;
    Switch(ui->nightVisionGoggles, false);
    Switch(ui->crouchButton, false);
}

} // namespace

COMPONENT(nightVisionLocateStuff) {
    FIELDS(directionalLight, Mask);
}

COMPONENT(enableNightVision) {
    FIELDS(nightVision, buttonOn, buttonOff, nightlocator);
    OPERATIONS(EnableNightVision, DisableNightVision);
}

void enableNightVision::OnEnable() {
    // Resets the flag and buttons only; the scene's lighting stays as it is.
    ShowState(false);
    nightlocator = nullptr;
}

void enableNightVision::EnableNightVision() {
    SwitchGoggles(true);
}

void enableNightVision::DisableNightVision() {
    SwitchGoggles(false);
}

void enableNightVision::ShowState(bool on) {
    nightVision = on;
    // Just one of the two buttons shows, the one that leads to the other state.
    Switch(buttonOn, !on);
    Switch(buttonOff, on);
}

void enableNightVision::SwitchGoggles(bool on) {
    ShowState(on);
    Environment::Current().ambient = on ? kGreenAmbient : kDarkAmbient;
    // The HUD outlives the scene whose light and mask it knew.
    if (!nightlocator) nightlocator = FindFirst<nightVisionLocateStuff>();
    // A scene without a locator still gets the ambient change made above.
    if (!nightlocator) return;
    const Ref<Object> sun = nightlocator->directionalLight;
    Switch(sun, on);
    Switch(nightlocator->Mask, on);
    if (const auto light = on && sun ? sun->Get<Light>() : nullptr) light->color = kGreenLight;
}

COMPONENT(GogglesOffer) {}

void GogglesOffer::OnStart() {
    // The reference is kept so that OnDisable can hide the same object without asking for the
    // manager again.
    if (const Ref<UIManager> ui = Locator::Get<UIManager>()) goggles = ui->nightVisionGoggles;
    Switch(goggles, true);
}

COMPONENT(canvasesDeactivator) {}

void canvasesDeactivator::OnStart() {
    HideNightControls();
}

COMPONENT(restartdeactivate) {
    OPERATIONS(Deactivate);
}

void restartdeactivate::Deactivate() const {
    // A direct call reaches a disabled component too, hence the test.
    if (IsEnabled()) HideNightControls();
}

} // namespace cubeburst
