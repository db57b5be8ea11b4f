/*
 * Keeps one root of screens alive across scene loads and switches its canvases to suit each new
 * scene. OnCreate first settles which copy survives, then sets up the joystick, the sensitivity
 * sliders and the shield panel, and last listens for loaded scenes. Each scene that replaces
 * another runs ShowScreensOfScene, which may wait for the loading screen to close before it opens
 * the power-up offer. The rest of the game reaches the root through `instance` to fill bars, read
 * sensitivities and change scenes. Most references are tested before use, so a root may lack some
 * of its parts.
 */
#include "frame/ui/ui_manager.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/menu/information.h"
#include "frame/ui/menu/rate_us_manager.h"
#include "frame/ui/menu/ui_difficulty_selection.h"
#include "frame/ui/pickup_icons.h"
#include "frame/ui/ui_loading.h"
#include "player/fps_player.h"
#include "player/input/joystick.h"
#include "player/input/ui_input_manager.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/revive.h"
#include "player/weapons/earn_ammo_script.h"

namespace cubeburst {
namespace {

constexpr int kUsualSensitivity = 10;

// The bar gets a share, not an amount: 30 of 120 gives 0.25. A maximum of 0 empties the bar
// instead of dividing by zero.
void Fill(const Ref<Slider>& bar, float current, float maximum) {
    if (bar) bar->SetValue(maximum > 0 ? current / maximum : 0);
}

// Slider position 10 means a factor of 1, and 15 means 1.5. Without a slider the factor is 1.
float Sensitivity(const Ref<Slider>& slider) {
    return slider ? slider->GetValue() / kUsualSensitivity : 1;
}

void SetSlider(const Ref<Slider>& slider, int value) {
    if (slider) slider->SetValue(static_cast<float>(value));
}

// Preferences hold whole numbers, so a slider at 12.7 is stored as 12 and comes back there in
// InitSensitivity.
void StoreSlider(const Ref<Slider>& slider, std::string_view key) {
    if (slider) Preferences::SetInt(key, TruncateToInt(slider->GetValue()));
}

} // namespace

COMPONENT(UIManager) {
    FIELDS(isTutorial, m_GamePlayCanvas, m_MenuCanvas, m_PowerUpCanvas, m_HeadshotCanvas,
           m_LevelCompleteCanvas);
    FIELDS(m_HealthBar, m_ArmorBar, m_AmmoBar, m_StaminaBar, m_CameraSlider, m_MovementSlider);
    FIELDS(gameplay, loader, saveMe, m_SaveLifeButton, m_EarnAmmoButton, m_CameraMovement,
           musicPlayer, weaponSlotsRoot, iconsPool_ref);
    FIELDS(ArmorUIBar, ArmorImage, rateUsGameObject, killStreakText, m_GamePlayButtons,
           crouchButton, nightVisionGoggles, pausePanel, noInternetPopUp, noAdsFillPopup,
           invulnerabilityPanel, invulnerabilityBar);
    FIELDS(rateUs, difficultySelection, devMessagePanelScript);
    OPERATIONS(CameraChange, MovementChange, InitSensitivity, RestoreDefaults, OpenPowerUpScreen,
               DisableInvulnerabilityPanelEvent, QuitApp, QuitLevel);
    // A spare copy must be gone before its screens introduce themselves.
    ORDER(-100);
}

void UIManager::OnCreate() {
    // A copy that loses is already being destroyed. It must not outlive the scene, touch the
    // preferences or listen for scenes.
    if (!TakeOver()) return;
    object().KeepAcrossLoads();
    ConnectJoystick();

    // The defaults are written only on the first start, and before InitSensitivity reads them into
    // the sliders.
    if (Preferences::GetInt(Pref::kFirstTime) != 1) {
        Preferences::SetInt(Pref::kFirstTime, 1);
        Preferences::SetInt(Pref::kMovementSensitivity, kUsualSensitivity);
        Preferences::SetInt(Pref::kCameraSensitivity, kUsualSensitivity);
    }
    InitSensitivity();

    if (invulnerabilityPanel)
        invulnerabilityCountText =
            invulnerabilityPanel->GetInChildren<Text>(Search::IncludeInactive);
    DisableInvulnerabilityPanelEvent();

    // Scenes added to the current one change no screens. A root that has been replaced may still
    // be called before it is gone, hence the test against `instance`.
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode mode) {
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the captured `this` is never null
        if (mode == LoadMode::Replace && instance == this) ShowScreensOfScene();
    });
}

// Decides between this copy and the one in `instance`. Two ordinary roots keep the old one; if
// either belongs to the tutorial, the new one wins. False means that this object is being
// destroyed and the caller must stop.
bool UIManager::TakeOver() {
    const Ref<UIManager> old = instance;
    if (old && !old->isTutorial && !isTutorial) {
        object().Destroy();
        return false;
    }
    if (old) {
        // Hidden at once, because the destruction only takes effect at the end of the frame and
        // both roots would show until then.
        old->object().SetActive(false);
        old->object().Destroy();
    }
    // The old root stays in the registry until the frame ends, and would be found first.
    const auto enrol = old ? Locator::Overwrite : Locator::Add;
    if (gameplay) enrol(*gameplay);
    enrol(*this);
    instance = this;
    return true;
}

void UIManager::ConnectJoystick() {
    if (const Ref<Joystick> joystick = gameplay ? gameplay->joystick() : nullptr) {
        // The axes may be registered already, for instance by an earlier root; they are created
        // only when they are not.
        joystick->AxesRegistered() ? joystick->AssignVirtualAxes() : joystick->CreateVirtualAxes();
    }
    if (const auto walker = Locator::Get<FPSRigidBodyWalker>()) {
        Log::Debug("<color=blue>Assign axis</color>");
        walker->forwardCollision.SetJoystick();
    }
}

// Runs after each scene that replaces another. The order counts for the level selection: its
// power-up canvas is first switched off with the others and then opened again, now or once the
// loading screen closes.
void UIManager::ShowScreensOfScene() {
    // A player starts the clock itself. Without one nobody would, and the loading bar would stand
    // still.
    if (!Locator::Contains<FPSPlayer>()) Time::SetScale(1);
    Switch(saveMe, false);

    const std::string& scene = SceneManagement::Name();
    Switch(m_MenuCanvas, scene == SceneName::kMenu);
    if (scene == SceneName::kLevelSelect || scene == SceneName::kMenu ||
        scene == SceneName::kWeaponUpgrade) {
        Switch(m_GamePlayCanvas, false);
        Switch(m_PowerUpCanvas, false);
    } else if (Locator::Fetch(launchController) && launchController->levelCount() > 0 &&
               Contains(scene, SceneName::kLevel)) {
        // Reached only with a launch controller that has levels, in a scene whose name contains
        // the level name. A scene that fits neither branch leaves both canvases as they were.
        ShowHud();
    }

    if (scene == SceneName::kLevelSelect) {
        if (loader && loader->object().IsActive()) {
            // The offer waits until the loading screen is gone. The loader forgets its listeners
            // after raising `onClose`, so this opens it once per load.
            loader->onClose.Add(*this, &UIManager::OpenPowerUpScreen);
        } else {
            OpenPowerUpScreen();
        }
    }
    if (gameplay && gameplay->IsRunning()) gameplay->SetUpWeaponSlots();
}

void UIManager::ShowHud() {
    Switch(m_PowerUpCanvas, false);
    Switch(m_GamePlayCanvas, true);
    // A shield panel still open from the scene before would otherwise carry over into this one.
    DisableInvulnerabilityPanelEvent();
    if (!gameplay) return;
    if (gameplay->joystick()) gameplay->joystick()->SetEnabled(true);
    gameplay->ShowCrosshair(true);
}

void UIManager::LoadScene(std::string_view sceneName) {
    LoadScene(sceneName, {});
}

// Static, so that callers need no root of their own. Before a root exists, or when it has no
// loader, the scene loads without a loading screen.
void UIManager::LoadScene(std::string_view sceneName, std::function<void()> onLoaded) {
    if (instance && instance->loader) {
        instance->loader->LoadAsync(sceneName, std::move(onLoaded));
    } else {
        SceneManagement::LoadAsync(sceneName);
    }
}

void UIManager::SetHealth(float current, float maximum) {
    Fill(m_HealthBar, current, maximum);
}

void UIManager::SetArmor(float current, float maximum) {
    Fill(m_ArmorBar, current, maximum);
}

void UIManager::SetAmmo(float current, float clipSize) {
    Fill(m_AmmoBar, current, clipSize);
}

void UIManager::SetStamina(float current, float maximum) {
    Fill(m_StaminaBar, current, maximum);
}

float UIManager::GetCameraSensitivity() const {
    return Sensitivity(m_CameraSlider);
}

float UIManager::GetMovementSensitivity() const {
    return Sensitivity(m_MovementSlider);
}

void UIManager::CameraChange() {
    StoreSlider(m_CameraSlider, Pref::kCameraSensitivity);
}

void UIManager::MovementChange() {
    StoreSlider(m_MovementSlider, Pref::kMovementSensitivity);
}

// A preference that was never stored reads as 10, the usual sensitivity.
void UIManager::InitSensitivity() {
    SetSlider(m_MovementSlider, Preferences::GetInt(Pref::kMovementSensitivity, kUsualSensitivity));
    SetSlider(m_CameraSlider, Preferences::GetInt(Pref::kCameraSensitivity, kUsualSensitivity));
}

// Moves the sliders only. The preferences are written by CameraChange and MovementChange.
void UIManager::RestoreDefaults() {
    SetSlider(m_MovementSlider, kUsualSensitivity);
    SetSlider(m_CameraSlider, kUsualSensitivity);
}

void UIManager::OpenPowerUpScreen() {
    Switch(m_PowerUpCanvas, true);
    // The first child is switched on as well as the canvas, since ShowsLoadingOrOffer judges by
    // that child whether the offer is up.
    if (m_PowerUpCanvas) Switch(m_PowerUpCanvas->Child(0), true);
}

bool UIManager::ShowsLoadingOrOffer() const {
    // Takes a pointer so that a missing child counts as not shown.
    const auto shown = [](const Object* object) { return object && object->IsActive(); };
    return (loader && shown(&loader->object())) ||
           (m_PowerUpCanvas && shown(m_PowerUpCanvas->Child(0).Get()));
}

void UIManager::SetInvulnerabilityPanelStatus(bool on) {
    if (!invulnerabilityPanel) return;
    if (on) {
        // Switching it off first starts its animation anew.
        invulnerabilityPanel->SetActive(false);
        invulnerabilityPanel->SetActive(true);
        Switch(invulnerabilityBar, true);
    } else if (const auto animator = invulnerabilityPanel->Get<Animator>();
               animator && animator->IsRunning()) {
        // Only starts the closing animation. The panel and its bar stay active until
        // DisableInvulnerabilityPanelEvent hides them. Without a running animator this branch does
        // nothing.
        animator->SetTrigger("CloseShieldTrigger");
    }
}

void UIManager::UpdateInvulnerabilityShieldText(std::string text) {
    SetText(invulnerabilityCountText, std::move(text));
}

void UIManager::DisableInvulnerabilityPanelEvent() {
    Switch(invulnerabilityPanel, false);
    Switch(invulnerabilityBar, false);
}

void UIManager::QuitApp() {
    Engine::Current().RequestQuit();
}

void UIManager::QuitLevel() {
    LoadScene(SceneName::kMenu);
}

} // namespace cubeburst
