#pragma once

#include "frame/back_button.h"
#include "services/leaderboards/leaderboard_handler.h"

namespace cubeburst {

class Toggle;
class UIButton;

/// The menu's panel, with a page for each level's board.
class AllLeaderboardsManager : public Component, public IPopup {
    DECLARE_COMPONENT(AllLeaderboardsManager, Component);

public:
    inline static Ref<AllLeaderboardsManager> _ALM;

    /// Tells the panel's buttons apart by their names.
    void OnClick(const Object& button);
    /// The next level's page, and after the last the first.
    void pageChange();
    /// Signs in, and shows the page afresh.
    void LogIn();
    void OnLogOut();
    void OpenAllLeaderboard();
    void CloseAllLeaderboard() { object().SetActive(false); }
    void RemovePopup() override { CloseAllLeaderboard(); }
    void AnalyticsForLeaderboard();
    void InicializeLeaderboardFields() { clearLeaderboard(); }
    /// Pays whether or not a video shows.
    void ShowAd();
    void LoadWeaponUpgrade();
    void UpdateCubes();

private:
    struct Row {
        Ref<Object> object, highlight;
        LeaderboardRow plain, highlighted;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void ShowPage(int level);
    void ShowSpan(TimeSpan span);
    void MarkPage();
    void OnLoadScores(TimeSpan span);
    void OnLeaderboardUsersLoaded(const LeaderBoardData& data);
    void MarkLocalPlayer(const LeaderBoardData& data);
    void clearLeaderboard();
    void Note(std::string_view line);

    int rewaredCubes = 0;
    Ref<Text> cubesLabel, info;
    Ref<Text> messageLog; // optional, for diagnosis
    Ref<UIButton> weaponUpgradesButton, plusCubesButtons;
    Ref<Object> grid, rowTemplate, emptyNotice;
    std::vector<Ref<Toggle>> buttonSelected;     // by level
    std::vector<Ref<Object>> buttonModeSelected; // today, this week, all time

    std::vector<Row> rows;
    std::string leaderboardID;
    TimeSpan ldType = TimeSpan::Daily;
    int currentLevel = 1;
    bool m_isFirstTime = true;
};

/// Passes its clicks to the panel that it stands in.
class LeaderboardPanelButton : public Component {
    DECLARE_COMPONENT(LeaderboardPanelButton, Component);

private:
    void OnPointerClick(const PointerEvent&) override;
};

/// Plays the flourish of a cube counter.
class CurrencyScaleAnimation : public Component {
    DECLARE_COMPONENT(CurrencyScaleAnimation, Component);

private:
    void OnCreate() override;
};

} // namespace cubeburst
