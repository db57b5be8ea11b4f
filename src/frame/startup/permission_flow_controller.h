#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Holds up the launch until the system has granted the permissions that the game needs.
class PermissionFlowController : public Component {
    DECLARE_COMPONENT(PermissionFlowController, Component);

public:
    bool logInfo = false;
    std::vector<std::string> requiredPermissions;
    Ref<Object> softAskDialog, secondAskDialog, unableToContinueDialog, loadingMessageDialog;

    void OnAllowButtonPressed();
    void OnDenyButtonPressed();
    /// Opens the app's page in the system settings.
    void OnSettingsButtonPressed();

private:
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

    bool AreAllPermissionsGranted() const;
    bool ShouldShowAllRequestRationales() const;
    void ActuallyAskForPermissions();
    Routine ActuallyAskForPermissionsCoroutine();
    void GiveUserAnotherChance();
    void CheckToSeeIfUserSuppliedPermissions();
    void LoadNextScene();
    Routine LoadNextSceneCoroutine();

    void ShowDialog(const Ref<Object>& dialog) const;
    static void HideDialog(const Ref<Object>& dialog) { Switch(dialog, false); }
    void HideAllDialogs() const;
    void Note(std::string_view progress) const;

    bool showingHardAskDialog = false; // the system's own, whose answer is not known yet
    int askCount = 0;
    bool loadingNextScene = false;
};

} // namespace cubeburst
