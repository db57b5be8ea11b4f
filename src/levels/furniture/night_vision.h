#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Tells the goggles which of a scene's objects are theirs.
class nightVisionLocateStuff : public Component {
    DECLARE_COMPONENT(nightVisionLocateStuff, Component);

public:
    Ref<Object> directionalLight;
    /// The full-screen overlay.
    Ref<Object> Mask;
};

/// The goggles' controls on the HUD.
class enableNightVision : public Component {
    DECLARE_COMPONENT(enableNightVision, Component);

public:
    static constexpr Color kDarkAmbient{15 / 255.0f, 12 / 255.0f, 15 / 255.0f, 15 / 255.0f};

    bool nightVision = false;
    Ref<Object> buttonOn, buttonOff;

    void EnableNightVision();
    /// Leaves the scene dark, however it was lit before.
    void DisableNightVision();

private:
    void OnEnable() override;
    void ShowState(bool on);
    void SwitchGoggles(bool on);

    Ref<nightVisionLocateStuff> nightlocator;
};

/// Shows the goggles' controls for as long as it runs.
class GogglesOffer : public Component {
    DECLARE_COMPONENT(GogglesOffer, Component);

private:
    void OnStart() override;
    void OnDisable() override { Switch(goggles, false); }

    Ref<Object> goggles;
};

/// Hides the goggles and the crouch button as the level starts.
class canvasesDeactivator : public Component {
    DECLARE_COMPONENT(canvasesDeactivator, Component);

private:
    void OnStart() override;
};

/// Hides the goggles and the crouch button on demand.
class restartdeactivate : public Component {
    DECLARE_COMPONENT(restartdeactivate, Component);

public:
    /// Does nothing while the component is disabled.
    void Deactivate() const;
};

} // namespace cubeburst
