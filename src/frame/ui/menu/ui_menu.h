#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class UIButton;
class UIManager;

/// The main menu's buttons.
class UIMenu : public Component {
    DECLARE_COMPONENT(UIMenu, Component);

public:
    Ref<UIButton> playButton, tutorialButton, weaponButton;
    Ref<Object> trailerButton, trailerText;

    /// Straight into the first level on the very first run, and to the map after that.
    void PlayButton();
    void LoadTutorial();
    static void LoadHorde();
    void LoadWeaponUpgrade();
    void CreditButton();
    void MoreGamesButton();
    void TrailerButton() { MoreGamesButton(); }

    /// 1 once the play button has been pressed.
    static int GetFisrtTimeEvent();
    static void SetFisrtTimeEvent();
    static void CreatePrefsForLevelSelect();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<UIManager> UI;
};

/// Opens the community page. The first visit earns the sniper rifle with its scope.
class DiscordButton : public Component {
    DECLARE_COMPONENT(DiscordButton, Component);

public:
    /// When empty, the setting `communityUrl`.
    std::string URL;
    Ref<Object> m_discordPopUp;

    void ClickDiscord();
    void InvokedPopUp() { Switch(m_discordPopUp, true); }
};

/// Keeps a part of the leaderboards out of sight until it is ready.
class LeaderboardComingSoon : public Component {
    DECLARE_COMPONENT(LeaderboardComingSoon, Component);

private:
    void OnEnable() override { object().SetActive(false); }
};

} // namespace cubeburst
