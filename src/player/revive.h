#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "frame/back_button.h"

namespace cubeburst {

class FPSPlayer;
class Image;
class Text;

/// The two ways out of the revive pop-up: carrying on, and giving up.
class SaveLifeScript : public Component {
    DECLARE_COMPONENT(SaveLifeScript, Component);

public:
    /// Set after the first second, so that a touch meant for the game cannot end the run.
    bool m_SafeGuard = false;
    /// The revive then leads back to the start point.
    bool m_FellDown = false;
    int invulnerabilityShieldDuration = 3; // seconds
    bool OverrideHealthReward = false;
    float HealthReward = 200;
    Ref<Text> saveText;
    Ref<Image> adImage;
    Asset<Texture> freeIcon;

    void FreeSaveLife();
    /// The same, once the guard has passed.
    void SaveLife();
    void GiveReward();
    void DontSave();
    void KillPlayer();
    void FallingDown() { m_FellDown = true; }

private:
    void OnEnable() override;
    Routine Guard();

    Ref<FPSPlayer> player;
};

/// The revive pop-up: it pauses the game, counts the death and runs the countdown.
class UISaveMe : public Component, public IPopup {
    DECLARE_COMPONENT(UISaveMe, Component);

public:
    /// Hidden while the pop-up shows.
    Ref<Object> touchController;
    Ref<Object> saveButtonGameObject;
    Ref<Object> noInternetGameObject;
    Ref<Text> selfDestructLabel;
    int closeSeconds = -1;
    int deaths = 0;
    bool isPaused = false;

    void Open();
    void InternetAvailable();
    void PauseCounter(bool paused) { isPaused = paused; }
    void RemovePopup() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine CountDown();

    Ref<SaveLifeScript> saveLife;
};

/// Pauses the game while it shows.
class NoAdsFillPopupControler : public Component {
    DECLARE_COMPONENT(NoAdsFillPopupControler, Component);

private:
    void OnEnable() override { Time::SetScale(0); }
    void OnDisable() override { Time::SetScale(1); }
};

} // namespace cubeburst
