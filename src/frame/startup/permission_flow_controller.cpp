/*
 * Checks the required permissions at launch and either moves on to the next scene or leads the
 * user through dialogs until they are granted. The button handlers lead to the system's own
 * request, to a second dialog or to the settings page. No callback delivers the system's answer
 * here: the permissions are checked again when the app regains focus or resumes. askCount, kept in
 * the preferences, and showingHardAskDialog decide what follows a refusal, while loadingNextScene
 * ends the flow.
 */
#include "frame/startup/permission_flow_controller.h"

#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "platform/java_bridge.h"
#include "platform/permissions.h"
#include "platform/platform.h"

namespace cubeburst {

namespace {

constexpr int kNewTaskFlag = 0x10000000;

Permissions& SystemPermissions() {
    return *Platform::Current().permissions;
}

void OpenAppSettings(JavaBridge& java) {
    const JavaHandle activity = java.CurrentActivity();
    // Builds a URI of the form package:NAME with a null fragment, which tells the settings action
    // whose page to show.
    const JavaValue page = java.FindClass(kUriClass)->Call(
        "fromParts", {std::string("package"), activity->Call("getPackageName"), JavaValue()});
    const JavaHandle intent = java.New(
        kIntentClass, {std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), page});
    intent->Call("addCategory", {std::string("android.intent.category.DEFAULT")});
    intent->Call("setFlags", {kNewTaskFlag});
    activity->Call("startActivity", {intent});
}

} // namespace

COMPONENT(PermissionFlowController) {
    FIELDS(logInfo, requiredPermissions, softAskDialog, secondAskDialog, unableToContinueDialog,
           loadingMessageDialog);
    OPERATIONS(OnAllowButtonPressed, OnDenyButtonPressed, OnSettingsButtonPressed);
}

void PermissionFlowController::OnStart() {
    if (!secondAskDialog || !unableToContinueDialog || !loadingMessageDialog) {
        Log::Error("PERM: <color=red>IMPORTANT. The permission flow controller has not been fully "
                   "set up</color>");
    } else if (!softAskDialog) {
        Log::Warning("<color=red>PERM: The permission flow controller will not be able to show a "
                     "'soft ask' dialog. Fix this if it is not intentional.</color>");
    }
    HideAllDialogs();
    Note("Started permission flow controller.");
    if (AreAllPermissionsGranted()) {
        Note("We already have permission; starting next scene.");
        LoadNextScene();
        return;
    }
    askCount = Preferences::GetInt(Pref::kPermissionRealAskCount);
    ShowDialog(softAskDialog);
}

void PermissionFlowController::OnFocus(bool focused) {
    Note(fmt::format("OnApplicationFocus({})", focused));
    if (focused) CheckToSeeIfUserSuppliedPermissions();
}

void PermissionFlowController::OnPause(bool paused) {
    Note(fmt::format("OnApplicationPause({})", paused));
    if (!paused) CheckToSeeIfUserSuppliedPermissions();
}

void PermissionFlowController::OnAllowButtonPressed() {
    Log::Debug("PERM: User 'allows' permissions (in theory)");
    HideDialog(softAskDialog);
    ActuallyAskForPermissions();
}

void PermissionFlowController::OnDenyButtonPressed() {
    Log::Debug("PERM: User 'denies' permissions (in theory)");
    HideDialog(softAskDialog);
    GiveUserAnotherChance();
}

void PermissionFlowController::OnSettingsButtonPressed() {
    Log::Debug("PERM: User pressed the 'settings' button");
    try {
        OpenAppSettings(*Platform::Current().java);
    } catch (const JavaError& error) {
        Log::Error("The app's settings page did not open: {}", error.what());
    }
}

bool PermissionFlowController::AreAllPermissionsGranted() const {
    bool all = true;
    // There is no early exit, so each permission gets its note. An empty list counts as granted.
    for (const std::string& permission : requiredPermissions) {
        const bool granted = SystemPermissions().IsGranted(permission);
        Note(fmt::format("We{}have permission to use {}", granted ? " " : " do not ", permission));
        all = all && granted;
    }
    return all;
}

bool PermissionFlowController::ShouldShowAllRequestRationales() const {
    bool all = true;
    for (const std::string& permission : requiredPermissions) {
        const bool show = SystemPermissions().ShouldShowRationale(permission);
        Note(fmt::format("We should{} show the rationale to use {}", show ? "" : " not",
                         permission));
        all = all && show;
    }
    return all;
}

void PermissionFlowController::ActuallyAskForPermissions() {
    Start(ActuallyAskForPermissionsCoroutine());
}

Routine PermissionFlowController::ActuallyAskForPermissionsCoroutine() {
    // Stops at the largest int instead of overflowing. The count is saved before the request, so
    // it is not lost if the app is closed while the system's dialog is up.
    if (askCount < std::numeric_limits<int>::max()) ++askCount;
    Preferences::SetInt(Pref::kPermissionRealAskCount, askCount);
    HideAllDialogs();
    // The wait comes before the flag is raised, so a focus event during it is not taken for the
    // answer to a request not yet made.
    co_await NextFrame();
    showingHardAskDialog = true;
    Note("Actually asking user for permissions.");
    SystemPermissions().Request(requiredPermissions);
}

// Android reports no rationale both before the first request and once it will not ask again, and
// askCount tells the two apart. After a "deny" on the first soft ask the count is 0 and
// secondAskDialog shows; with a count of 1 and no rationale it is unableToContinueDialog.
void PermissionFlowController::GiveUserAnotherChance() {
    const bool neverAsked = askCount == 0;
    const bool rationale = ShouldShowAllRequestRationales();
    Note(fmt::format("Giving user another chance to grant permissions. Have never asked = {}; "
                     "should show rationale = {}",
                     neverAsked, rationale));
    ShowDialog(neverAsked || rationale ? secondAskDialog : unableToContinueDialog);
}

// Focus and resume can both fire for one return to the app. Lowering the flag in the exchange
// makes one request lead to one further dialog, and while no request is open a failed check leaves
// the present dialog alone.
void PermissionFlowController::CheckToSeeIfUserSuppliedPermissions() {
    if (loadingNextScene) return;
    if (AreAllPermissionsGranted()) {
        LoadNextScene();
    } else if (std::exchange(showingHardAskDialog, false)) {
        GiveUserAnotherChance();
    }
}

void PermissionFlowController::LoadNextScene() {
    // The flag is never lowered again, so later checks cannot start a second load.
    if (!std::exchange(loadingNextScene, true)) Start(LoadNextSceneCoroutine());
}

Routine PermissionFlowController::LoadNextSceneCoroutine() {
    HideAllDialogs();
    ShowDialog(loadingMessageDialog);
    // Gives the loading message time to appear before the load begins.
    co_await NextFrame();
    co_await NextFrame();
    SceneManagement::Load(SceneManagement::Index() + 1);
}

void PermissionFlowController::ShowDialog(const Ref<Object>& dialog) const {
    if (!dialog) return;
    Note(fmt::format("Showing dialog \"{}\"", dialog->name));
    dialog->SetActive(true);
}

void PermissionFlowController::HideAllDialogs() const {
    Switch({softAskDialog, secondAskDialog, unableToContinueDialog, loadingMessageDialog}, false);
}

void PermissionFlowController::Note(std::string_view progress) const {
    if (logInfo) Log::Debug("PERM: {}", progress);
}

} // namespace cubeburst
