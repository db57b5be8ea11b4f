#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class AudioSource;
class CubePickupUI;
class DevMessagePanel;
class EarnAmmoScript;
class LaunchController;
class PickupIconsPool;
class RateUsManager;
class SaveLifeScript;
class Slider;
class Text;
class UIDifficultySelection;
class UIGamePlay;
class UILoading;
class UIMovementTouch;
class UISaveMe;

/// The root of the screens that outlive the scenes. It shows the ones that fit each scene.
class UIManager : public Component {
    DECLARE_COMPONENT(UIManager, Component);

public:
    inline static Ref<UIManager> instance;

    /// The tutorial's copy replaces any other, and any other replaces it.
    bool isTutorial = false;

    Ref<Object> m_GamePlayCanvas, m_MenuCanvas, m_PowerUpCanvas, m_HeadshotCanvas,
        m_LevelCompleteCanvas;
    Ref<Slider> m_HealthBar, m_ArmorBar, m_AmmoBar, m_StaminaBar;
    Ref<Slider> m_CameraSlider, m_MovementSlider;
    // The loading screen hands these over.
    Ref<Slider> m_TipSlider;
    Ref<Text> m_LoadingText;

    Ref<UIGamePlay> gameplay;
    Ref<UILoading> loader;
    Ref<UISaveMe> saveMe;
    Ref<RateUsManager> rateUs;
    Ref<UIDifficultySelection> difficultySelection;

    // Held for the parts of the game that use them
    Ref<PickupIconsPool> iconsPool_ref;
    Ref<SaveLifeScript> m_SaveLifeButton;
    Ref<EarnAmmoScript> m_EarnAmmoButton;
    Ref<UIMovementTouch> m_CameraMovement;
    Ref<CubePickupUI> m_CubeUIManager;
    Ref<DevMessagePanel> devMessagePanelScript;
    Ref<Object> ArmorUIBar, ArmorImage, rateUsGameObject, killStreakText, m_GamePlayButtons;
    Ref<Object> crouchButton, nightVisionGoggles, pausePanel, noInternetPopUp, noAdsFillPopup;
    Ref<AudioSource> musicPlayer;
    Ref<Transform> weaponSlotsRoot;

    Ref<Object> invulnerabilityPanel, invulnerabilityBar;

    /// Through the loading screen, if there is one. Without one `onLoaded` is never called.
    static void LoadScene(std::string_view sceneName);
    static void LoadScene(std::string_view sceneName, std::function<void()> onLoaded);

    void SetHealth(float current, float maximum);
    void SetArmor(float current, float maximum);
    void SetAmmo(float current, float clipSize);
    void SetStamina(float current, float maximum);

    // 1 is the usual sensitivity.
    float GetCameraSensitivity() const;
    float GetMovementSensitivity() const;
    void CameraChange();
    void MovementChange();
    void InitSensitivity();
    void RestoreDefaults();

    void OpenPowerUpScreen();
    /// The loading screen or the power-up offer is up, which another pop-up waits for.
    bool ShowsLoadingOrOffer() const;
    void SetInvulnerabilityPanelStatus(bool on);
    void UpdateInvulnerabilityShieldText(std::string text);
    void DisableInvulnerabilityPanelEvent();
    void QuitApp();
    void QuitLevel();

    const Ref<UIGamePlay>& GamePlay() const { return gameplay; }
    const Ref<UILoading>& Loader() const { return loader; }
    const Ref<RateUsManager>& RateUs() const { return rateUs; }
    const Ref<UIDifficultySelection>& DifficultySelection() const { return difficultySelection; }

private:
    void OnCreate() override;
    bool TakeOver();
    void ConnectJoystick();
    void ShowScreensOfScene();
    void ShowHud();

    Ref<LaunchController> launchController;
    Ref<Text> invulnerabilityCountText;
};

} // namespace cubeburst
