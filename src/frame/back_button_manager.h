#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class UIManager;

/// On every UI root: its pop-ups, for the back-key router. Any of them may be left out.
class BackKeyPopups : public Component {
    DECLARE_COMPONENT(BackKeyPopups, Component);

public:
    Ref<Object> gameSettingsWindow, privacyPolicyWindow, rateUsPopup, allLeaderboardPopup,
        gpsJoinPopup, pausePopup, powerUpPopup, noInternetPopup;
    Ref<Object> areYouSureAppQuitPopup, areYouSureLevelQuitPopup;
    // Shown again when the key closes the pause pop-up
    Ref<Object> joystickArea, crosshairIcon, gamePlayTapIcon;
};

/// The back-key router. When the key goes down it closes what is open, in an order that depends on
/// the scene, and with nothing open it offers the way out.
class BackButtonManager : public Component {
    DECLARE_COMPONENT(BackButtonManager, Component);

public:
    inline static Ref<BackButtonManager> instance;

    /// True once a result screen has shown in this scene.
    bool resultScreenEvent = false;

    void CheckBackButton();
    /// The last of the scene's top objects whose name contains `name`.
    Ref<Object> GetGameObjectFromRootList(std::string_view name) const;
    void AskToLeaveLevel() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override { CheckBackButton(); }
    void LookAtScene();
    void GoBackInMenu();
    void GoBackOnMap();
    bool ClosePlayPopup();
    void GoBackInLevel();
    void GoBackInTutorial();
    bool CloseSettings() const;
    void GoBackOnResultScreen();

    std::string currentSceneName; // of the last press; "Level" for any level
    std::vector<Ref<Object>> rootObjects;
    Ref<UIManager> uiManager;
    Ref<BackKeyPopups> popups;
    Ref<Object> dailyRewardPopup, levelSelectInfoWindow, resultScreenPopup,
        areYouSureGPSResultScreenPopup;
};

} // namespace cubeburst
