/*
 * Holds back the use of the game services until the player agrees, then resumes what was asked
 * for. A control hands its Source to GPSChecker, which goes straight on if the agreement is stored
 * and opens the window if not. Granting stores the agreement, starts the sign-in and branches on
 * source, so source has to be set first. The smaller components are buttons that agree or sign in
 * and out, and one that moves its object in the hierarchy.
 */
#include "services/leaderboards/consent.h"

#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/launch_controller.h"
#include "frame/preference_keys.h"
#include "levels/results/enemy_counter.h"
#include "levels/results/result_screen_controller.h"
#include "platform/platform.h"
#include "services/leaderboards/all_leaderboards_manager.h"
#include "services/leaderboards/leaderboard_handler.h"

namespace cubeburst {
namespace {

constexpr float kResultScreenDelay = 0.1f; // real seconds
constexpr int kRefreshFrames = 15;

void AgreeAndSignIn() {
    // The key itself stands for the agreement, which is why it is deleted, not changed, when the
    // player takes it back.
    Preferences::SetInt(Pref::kGameServicesConsent, 0);
    if (LaunchController::Instance) LaunchController::Instance->GooglePlayLogIn();
}

void AgreeOnClick(Component& owner) {
    const Ref<Button> button = owner.Get<Button>();
    if (!button) return;
    button->onClick.Add(owner, [] {
        // The checker is looked up at the click, not at the start, so it may be created after the
        // button.
        if (GPSChecker::instance)
            GPSChecker::instance->PermissionGrantedFor(GPSChecker::kResultBoard);
    });
}

} // namespace

COMPONENT(GPSChecker) {
    FIELDS(GPSWindow, AllLeaderboardPanel, RSLeaderboardButton, source);
    OPERATIONS(GPSCheckSource, CheckGPSFlag, PermissionGranted, PermissionGrantedFor, CloseWindow,
               StartResultScreen);
}

void GPSChecker::GPSCheckSource(int asker) {
    source = asker;
    CheckGPSFlag();
}

void GPSChecker::CheckGPSFlag() {
    if (LeaderboardHandler::HasConsent()) {
        CarryOnWithTheEventThen();
    } else {
        Switch(GPSWindow, true);
    }
}

void GPSChecker::PermissionGranted() {
    Switch(GPSWindow, false);
    AgreeAndSignIn();
    // Goes on without checking whether the sign-in succeeded.
    CarryOnWithTheEventThen();
}

void GPSChecker::PermissionGrantedFor(int asker) {
    source = asker;
    PermissionGranted();
}

void GPSChecker::CloseWindow() {
    Switch(GPSWindow, false);
    // The way to the results must go on even after a refusal, or the player would be stuck before
    // them. The other requests simply end.
    if (source == kWayToResults) StartResultScreen();
}

void GPSChecker::CarryOnWithTheEventThen() {
    Log::Debug("GPS Event: {0}", source);
    switch (source) {
    case kAllLeaderboards: OpenPanel(); break;
    case kWayToResults: StartResultScreen(); break;
    case kResultBoard: ReportResult(); break;
    default: break; // nothing was waiting for the permission
    }
}

void GPSChecker::OpenPanel() const {
    if (!AllLeaderboardPanel) return;
    // The panel has to be active first, since its rows are made at the first opening and LogIn
    // loads scores into them.
    AllLeaderboardPanel->SetActive(true);
    if (const auto panel = AllLeaderboardPanel->Get<AllLeaderboardsManager>()) panel->LogIn();
}

void GPSChecker::ReportResult() {
    const auto button = FindFirst<GPSLeaderboardButton>();
    HideSignInOffer(button ? &button->object() : nullptr);
    if (const auto results = FindFirst<ResultScreenController>()) results->UpdateLeaderboard();
    Log::Debug("Loggin into the leaderboard-------------------------------");
}

void GPSChecker::HideSignInOffer(const Ref<Object>& button) {
    // The first button given is kept, so a later call still works with null. Switching off the
    // parent hides everything else under it too.
    if (!RSLeaderboardButton) RSLeaderboardButton = button;
    if (RSLeaderboardButton) Switch(RSLeaderboardButton->Parent(), false);
}

void GPSChecker::StartResultScreen() {
    Start("ResultScreenCall", ResultScreenCall());
}

Routine GPSChecker::ResultScreenCall() {
    Switch(GPSWindow, false);
    Log::Debug("Closing window");
    // The wait counts real seconds, so slowed or stopped game time does not stretch it.
    co_await RealSeconds(kResultScreenDelay);
    if (const auto counter = FindFirst<EnemyCounter>()) counter->StartResultScreen();
}

COMPONENT(GPSLeaderboardButton) {}

void GPSLeaderboardButton::OnStart() {
    AgreeOnClick(*this);
}

COMPONENT(GPSPermissionGranted) {
    FIELDS(PulsarValues);
}

void GPSPermissionGranted::OnStart() {
    AgreeOnClick(*this);
}

void GPSPermissionGranted::OnFrame() {
    // PingPong runs from 0 to 1 and back in two seconds. At 0.5 and at 1.5 seconds the scale is
    // halfway, about 0.2122.
    transform().SetLocalScale(
        Vec3(Lerp(PulsarValues[0], PulsarValues[1], PingPong(Time::Now(), 1))));
}

COMPONENT(GPSPatchController) {}

void GPSPatchController::OnStart() {
    // An object without a parent stays where it is.
    if (const Ref<Object> parent = object().Parent()) object().SetParent(parent->Parent());
}

COMPONENT(GoogleSignIn) {
    FIELDS(m_text, loggedIn, loggedOut, m_image);
    OPERATIONS(SignIn, start);
}

void GoogleSignIn::OnFrame() {
    // At 60 frames a second this refreshes four times a second.
    if (Time::Frame() % kRefreshFrames == 0) Refresh();
}

void GoogleSignIn::Refresh() {
    const bool signedIn = Platform::Current().gameServices->IsAuthenticated();
    if (m_image) m_image->color = signedIn ? loggedIn : loggedOut;
    SetText(m_text, signedIn ? "Sign out from Google" : "Sign in with Google");
}

void GoogleSignIn::SignIn() {
    GameServices& services = *Platform::Current().gameServices;
    if (services.IsAuthenticated()) {
        // Without the key, LeaderboardManager::LogIn does nothing until the player agrees again.
        Preferences::DeleteKey(Pref::kGameServicesConsent);
        services.SignOut();
    } else {
        AgreeAndSignIn();
    }
}

} // namespace cubeburst
