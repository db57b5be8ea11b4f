/*
 * Sets up the run and holds small helpers that live beside it. LaunchController applies the frame
 * rate and first preferences, registers itself with the Locator, starts the delayed sign-in and
 * passes each frame on to the back button. Components meant to exist once use KeepFirstCopy in
 * OnCreate. The rest show the frame time, note the device type, restart the video service after
 * loads and set the volume.
 */
#include "frame/launch_controller.h"

#include "engine/audio/audio.h"
#include "engine/content/settings.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/ui/overlay.h"
#include "frame/back_button.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "platform/game_services.h"
#include "platform/platform.h"

namespace cubeburst {
namespace {

constexpr int kFrameRate = 60;
// Counted in real time, so a paused or slowed game does not hold up the sign-in.
constexpr float kSignInDelay = 5; // real seconds

// The event is static and outlives every scene object, so its handlers have to be cleared when the
// engine resets.
const ResetWithEngine reset([] { LaunchController::m_action.Clear(); });

} // namespace

COMPONENT(LaunchController) {
    FIELDS(_levels, _autoWatchTime, _studio, AsyncLoading, desktop);
    OPERATIONS(GooglePlayLogIn, GooglePlayLogout);
}

void LaunchController::OnCreate() {
    Time::SetTargetFrameRate(kFrameRate);
    // A later copy stops here, so it neither starts a second sign-in nor registers with the
    // Locator.
    if (!KeepFirstCopy(Instance, *this)) return;
    // Written only when absent, so that a returning player's progress is not set back to level 1.
    if (!Preferences::HasKey(Pref::kNextLevelIndex)) Preferences::SetInt(Pref::kNextLevelIndex, 1);
    if (Preferences::HasKey(Pref::kGameServicesConsent)) Start("GPSInit", GPSInit());
    Locator::Add(*this);
    Platform::Current().gameServices->SetDebugLog(true);
}

void LaunchController::OnStart() {
    // Both flags are rewritten from the component's fields at each start, replacing what was
    // stored.
    Data::SetBool(Pref::kAsyncLoading, AsyncLoading);
    Data::SetBool(Pref::kMobileDevice, !desktop);
    Preferences::Save();
}

void LaunchController::OnFrame() {
    BackButton::Update();
}

Routine LaunchController::GPSInit() {
    co_await WaitForRealSeconds(kSignInDelay);
    GooglePlayLogIn();
}

// Does nothing more when the player is already signed in, so m_action is not raised again then.
// The callback captures nothing and uses only static state, so it does not depend on this object
// still being there.
void LaunchController::GooglePlayLogIn() {
    GameServices& services = *Platform::Current().gameServices;
    services.Activate();
    if (services.IsAuthenticated()) return;
    services.Authenticate([](bool success) {
        if (success) m_action();
        Log::Debug(
            "GooglePlayLogin.success: {0} ------------------------------------------------------",
            success);
    });
}

void LaunchController::GooglePlayLogout() {
    Platform::Current().gameServices->SignOut();
}

const std::string& LaunchController::Email() const {
    // The setting's name is put together from the studio's, so a new studio needs a matching
    // setting or it gets the shared fallback.
    const std::string& own = Settings::Get(fmt::format("email{}", NameOf(_studio)));
    return own.empty() ? Settings::Get("emailQuorvane") : own;
}

COMPONENT(FPSDisplay) {
    FIELDS(deltaTime);
}

void FPSDisplay::OnFrame() {
    // Moves a tenth of the way to the newest frame time: from 0.016, a frame of 0.116 gives 0.026,
    // so one slow frame barely shows.
    deltaTime = Lerp(deltaTime, Time::Delta(), 0.1f);
}

void FPSDisplay::OnOverlay() {
    // A pause lets the smoothed time dwindle, which is no frame rate at all.
    constexpr float kShortestFrame = 0.00005f;
    // A smoothed time of 0.02 shows as 20.0 ms and 50 fps; below the limit the rate reads 0
    // instead of a huge number.
    const float rate = deltaTime < kShortestFrame ? 0 : 1 / deltaTime;
    const IVec2 screen = ScreenSize();
    // Multiplying before dividing keeps the whole-number result: 1080 gives 21, whereas 2 / 100
    // alone would be 0.
    const int height = screen.y * 2 / 100;

    OverlayStyle style;
    style.fontSize = screen.y * 2 / 25;
    style.color = {1, 1, 0.5f};
    Overlay().Label({0, 0, static_cast<float>(screen.x), static_cast<float>(height)},
                    fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, rate), style);
}

COMPONENT(TextureManager) {
    FIELDS(m_DeathScriptTextureButtons, m_LevelWonTextureButtons);
}

void TextureManager::OnCreate() {
    KeepFirstCopy(Instance, *this);
}

COMPONENT(DetectDeviceType) {
    FIELDS(deviceType);
}

void DetectDeviceType::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void DetectDeviceType::OnStart() {
    // Touch mode decides, not the hardware, and only two of the kinds are ever set here.
    deviceType = Input::IsTouchMode() ? DeviceType::Handheld : DeviceType::Desktop;
}

COMPONENT(CrossPlatformAdsManager) {
    FIELDS(videoService);
}

void CrossPlatformAdsManager::OnEnable() {
    // Registered under this component, so OnDisable can remove it and switching back on does not
    // leave two handlers.
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) {
        if (!videoService) return;
        videoService->SetEnabled(false);
        Log::Debug("Google platform enabled"); // a mark for --verbose, not a fault
        videoService->SetEnabled(true);
    });
}

void CrossPlatformAdsManager::OnDisable() {
    Scenes::Loaded().Remove(*this);
}

COMPONENT(MasterVolume) {}

void MasterVolume::OnStart() {
    Audio::SetMasterVolume(0.01f);
}

} // namespace cubeburst
