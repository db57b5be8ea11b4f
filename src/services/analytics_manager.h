#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Records one custom event with the analytics service.
void SendAnalyticsEvent(std::string_view event, Value::Map values = {});

/// Counts watched videos and level times, and reports them.
class AnalyticsManager : public Component {
    DECLARE_COMPONENT(AnalyticsManager, Component);

public:
    inline static Ref<AnalyticsManager> Instance;

    // Since the last scene load
    int m_NumberOfDeaths = 0, m_NumberOfDeathWatches = 0, m_NumberOfAmmoWatches = 0;

    void IncrementDeathWatches();
    void IncrementAmmoWatches();
    void IncrementPowerUpWatches();
    /// Only the first call after a scene load counts. Levels count from 0.
    void AddLevelTime(int level);
    void AddDeathWatch(int level);
    void RestartAnalyticStats();

    void SendOffDeathVideos() const;
    void SendOffAmmoVideos() const;
    void SendOffPowerUpVideos() const;
    void SendOffAverageDeathWatchVideos() const;
    void SendOffAverageLevelTime() const;

private:
    /// A list of records for each level.
    using Table = std::vector<std::vector<float>>;

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    // Totals are saved; a session is this component's life.
    int m_DeathVideosWatchedTotal = 0, m_DeathVideosWatchedSession = 0;
    int m_AmmoVideosWatchedTotal = 0, m_AmmoVideosWatchedSession = 0;
    int m_PowerUpVideosWatchedTotal = 0, m_PowerUpVideosWatchedSession = 0;
    Table easyDeathWatches, mediumDeathWatches, hardDeathWatches;
    Table easyTime, mediumTime, hardTime;
    float timer = 0;
    bool timerActive = false;
    bool setTimeJustOnce = false;
};

/// Reports the first visits to the menu and the map, and the start of every level.
class SceneAnalyticsIntegration : public Component {
    DECLARE_COMPONENT(SceneAnalyticsIntegration, Component);

private:
    void OnCreate() override;
    void OnStart() override;
    void ReportScene();

    bool m_FirstTime = true;
    std::string m_MyEvent; // the last level event
};

} // namespace cubeburst
