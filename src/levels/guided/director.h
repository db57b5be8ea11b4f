#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;
class Stats;
class TextOrImageFader;
class UIGamePlay;
class UIManager;

/// What the tutorial and the scripted levels share: the pause after each stage, the lessons in
/// looking and moving, and a hold on the HUD, which is left whole again when the director goes.
class Director : public Component {
    DECLARE_COMPONENT(Director, Component);

public:
    using Objects = std::vector<Ref<Object>>;
    using Enemies = std::vector<Ref<Stats>>;

    /// A stage is first tested this long after it began.
    static constexpr float kStagePause = 3;

    /// Shown once the loading screen has closed.
    Ref<Object> TutorialCanvas;
    /// Switched on at the start.
    Objects OriginalDeactivate;
    Ref<TextOrImageFader> LookTutorial, MovementTutorial;
    float fTimer = 0; // seconds since the stage began

protected:
    /// The tint of the control that is being taught.
    static constexpr Color kTaught{1, 0, 0, 1};

    Director() = default;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    /// Runs the stage's clock. False while the loading screen shows.
    bool Tick();
    bool StageIsDue() const { return fTimer >= kStagePause; }

    /// Takes away the controls that later lessons hand out.
    void BeginLooking();
    bool PassesLook();
    void BeginMoving();
    bool PassesMovement();
    void EndMoving();

    /// The crosshair and the fire button.
    void ShowFireControls(bool on) const;
    void TintFireButton(Color color) const;
    void RestoreControls() const;

    Ref<UIManager> UI;
    Ref<UIGamePlay> gameplay;
    Ref<FPSPlayer> player;

private:
    bool HasLooked() const;
    void ShowJoystick(Color tint) const;

    bool bSavedRotation = false;
    Vec3 originalrot, originalpos;
    bool bFlag1 = false; // the player has walked far enough
};

} // namespace cubeburst
