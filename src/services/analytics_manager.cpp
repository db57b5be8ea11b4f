/*
 * Collects how often videos were watched and how long levels took, and sends the figures as
 * analytics events. The Increment methods raise a saved total, a session count and, for deaths and
 * ammo, a count since the last scene load. AddLevelTime and AddDeathWatch file a record under the
 * current difficulty and the level, in tables that OnStart must have sized first. Reports go out
 * when the component is disabled in a level, or on a key press. A second component reports scene
 * changes as events and shares no state with the first.
 */
#include "services/analytics_manager.h"

#include "engine/input/input.h"
#include "frame/launch_controller.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "levels/dynamic_difficulty_manager.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include <numeric>

namespace cubeburst {

namespace {

using Records = std::vector<float>;
using Table = std::vector<Records>;

// Rows in each death watch table. Levels count from 0, so 0 to 17 are recorded and AddToBand drops
// higher ones.
constexpr int kDeathWatchLevels = 18;

void CountWatch(int& total, int& session, std::string_view key) {
    // The total stops at the largest int instead of overflowing. It is saved on each watch, so it
    // doesn't depend on an orderly exit; the session count isn't saved.
    if (total < std::numeric_limits<int>::max()) ++total;
    ++session;
    Preferences::SetInt(key, total);
}

/// The difficulty multiplier, rounded. -1 without a manager.
int Band() {
    const auto& difficulty = DynamicDifficultyManager::instance;
    return difficulty ? RoundToInt(difficulty->GetDifficulty()) : -1;
}

// Bands 0, 1 and 2 choose the easy, medium and hard table: a multiplier of 1.2 rounds to 1 and
// lands in medium. A missing manager (-1), a band above 2 or a level without a row drops the
// record silently.
void AddToBand(std::array<Table*, 3> bands, int level, float record) {
    const int band = Band();
    if (band < 0 || band >= std::ssize(bands)) return;
    Table& table = *bands[band];
    if (level >= 0 && level < std::ssize(table)) table[level].push_back(record);
}

float Length(const Records& records) {
    return static_cast<float>(records.size());
}

float Mean(const Records& records) {
    // A level without records reports 0, which avoids dividing by zero. Times of 40 and 60 give
    // 50.
    return records.empty() ? 0
                           : std::accumulate(records.begin(), records.end(), 0.f) / Length(records);
}

// Sends one value for each row, including rows without records. Levels count from 0 in the table
// and from 1 in the names, so row 0 goes out under the name of level 1. The caller's function
// decides how a row becomes a single number.
void SendTable(std::string_view event, const Table& table, float (*summarise)(const Records&)) {
    Value::Map values;
    for (int level = 0; level < std::ssize(table); ++level)
        values.push_back({SceneName::OfLevel(level + 1), summarise(table[level])});
    SendAnalyticsEvent(event, std::move(values));
}

} // namespace

void SendAnalyticsEvent(std::string_view event, Value::Map values) {
    Platform::Current().analytics->Record(event, std::move(values));
}

COMPONENT(AnalyticsManager) {
    FIELDS(m_NumberOfDeaths, m_NumberOfDeathWatches, m_NumberOfAmmoWatches, timer, timerActive);
    OPERATIONS(IncrementDeathWatches, IncrementAmmoWatches, IncrementPowerUpWatches, AddLevelTime,
               AddDeathWatch, RestartAnalyticStats);
}

void AnalyticsManager::OnEnable() {
    // A scene load clears the per-level counts, restarts the clock and lets AddLevelTime record
    // once more. The handler captures this component, which is why OnDisable has to remove it.
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) {
        RestartAnalyticStats();
        timer = 0;
        timerActive = setTimeJustOnce = true;
    });
}

void AnalyticsManager::OnStart() {
    // Read before any counting, so that CountWatch continues from the saved totals and doesn't
    // overwrite them with small numbers.
    m_DeathVideosWatchedTotal = Preferences::GetInt(Pref::kContinueVideosWatched);
    m_AmmoVideosWatchedTotal = Preferences::GetInt(Pref::kAmmoVideosWatched);
    m_PowerUpVideosWatchedTotal = Preferences::GetInt(Pref::kPowerUpVideosWatched);
    Instance = this;
    RestartAnalyticStats();

    Log::Debug("Level count: {}", kDeathWatchLevels);
    easyDeathWatches = mediumDeathWatches = hardDeathWatches = Table(kDeathWatchLevels);
    const auto& launch = LaunchController::Instance;
    // The time tables follow the game's own level count. Without a launch controller they have no
    // rows, and AddToBand then drops all level times.
    easyTime = mediumTime = hardTime = Table(launch ? std::max(0, launch->levelCount()) : 0);
}

void AnalyticsManager::OnFrame() {
    // The clock runs from a scene load until AddLevelTime stops it, and only in scenes whose name
    // contains kLevel.
    if (timerActive && Contains(SceneManagement::Name(), SceneName::kLevel)) timer += Time::Delta();
    if (Input::KeyPressed("O")) {
        SendOffAverageDeathWatchVideos();
        SendOffAverageLevelTime();
    }
}

void AnalyticsManager::OnDisable() {
    Scenes::Loaded().Remove(*this);
    const std::string& scene = SceneManagement::Name();
    // A scene whose name contains kLevelSelect sends nothing, even though it may contain kLevel
    // too.
    if (!Contains(scene, SceneName::kLevel) || Contains(scene, SceneName::kLevelSelect)) return;
    SendOffDeathVideos();
    SendOffAverageDeathWatchVideos();
    SendOffAmmoVideos();
}

void AnalyticsManager::IncrementDeathWatches() {
    CountWatch(m_DeathVideosWatchedTotal, m_DeathVideosWatchedSession,
               Pref::kContinueVideosWatched);
    ++m_NumberOfDeathWatches;
}

void AnalyticsManager::IncrementAmmoWatches() {
    CountWatch(m_AmmoVideosWatchedTotal, m_AmmoVideosWatchedSession, Pref::kAmmoVideosWatched);
    ++m_NumberOfAmmoWatches;
}

void AnalyticsManager::IncrementPowerUpWatches() {
    CountWatch(m_PowerUpVideosWatchedTotal, m_PowerUpVideosWatchedSession,
               Pref::kPowerUpVideosWatched);
}

// Stops the clock and files its reading. A call at 42.5 seconds for level 0 in the medium band
// appends 42.5 to mediumTime[0]; further calls do nothing until a scene load sets the flag again.
void AnalyticsManager::AddLevelTime(int level) {
    if (!setTimeJustOnce) return;
    timerActive = setTimeJustOnce = false;
    AddToBand({&easyTime, &mediumTime, &hardTime}, level, timer);
}

void AnalyticsManager::AddDeathWatch(int level) {
    Log::Debug("Difficulty: {}, level: {}", Band(), level);
    Log::Debug(
        "easyDeathWatches count: {}, mediumDeathWatches count: {}, hardDeathWatches count: {}",
        easyDeathWatches.size(), mediumDeathWatches.size(), hardDeathWatches.size());
    // The value 1 is just a marker: the report uses the number of records, not their sum.
    AddToBand({&easyDeathWatches, &mediumDeathWatches, &hardDeathWatches}, level, 1);
}

void AnalyticsManager::RestartAnalyticStats() {
    // Session counts and saved totals are left alone, so they carry on across levels.
    m_NumberOfDeaths = m_NumberOfDeathWatches = m_NumberOfAmmoWatches = 0;
}

void AnalyticsManager::SendOffDeathVideos() const {
    // Level is the count since the last scene load, so this has to be sent before the next load
    // clears it.
    SendAnalyticsEvent("DeathVideoWatched", {{"Total", m_DeathVideosWatchedTotal},
                                             {"Session", m_DeathVideosWatchedSession},
                                             {"Level", m_NumberOfDeathWatches}});
}

void AnalyticsManager::SendOffAmmoVideos() const {
    SendAnalyticsEvent("AmmoVideoWatched", {{"Total", m_AmmoVideosWatchedTotal},
                                            {"Session", m_AmmoVideosWatchedSession},
                                            {"Level", m_NumberOfAmmoWatches}});
}

// Has no Level figure, because power-up watches aren't counted per scene.
void AnalyticsManager::SendOffPowerUpVideos() const {
    SendAnalyticsEvent("PowerUpVideoWatched", {{"Total", m_PowerUpVideosWatchedTotal},
                                               {"Session", m_PowerUpVideosWatchedSession}});
}

void AnalyticsManager::SendOffAverageDeathWatchVideos() const {
    Log::Debug("Easy death watches count {}", easyDeathWatches.size());
    Log::Debug("Medium death watches count {}", mediumDeathWatches.size());
    Log::Debug("Hard death watches count {}", hardDeathWatches.size());
    // Through Length, the figure for a level is the number of watches recorded in that band, not a
    // mean.
    SendTable("AverageEasyDeathVideoWatched", easyDeathWatches, Length);
    SendTable("AverageMediumDeathVideoWatched", mediumDeathWatches, Length);
    SendTable("AverageHardDeathVideoWatched", hardDeathWatches, Length);
    Log::Debug("Easy average count {}", easyDeathWatches.size());
    Log::Debug("medium average count {}", mediumDeathWatches.size());
    Log::Debug("hard average count {}", hardDeathWatches.size());
}

void AnalyticsManager::SendOffAverageLevelTime() const {
    // Unlike the death watches, these are true means over the recorded times.
    SendTable("AverageEasyLevelTime", easyTime, Mean);
    SendTable("AverageMediumLevelTime", mediumTime, Mean);
    SendTable("AverageHardLevelTime", hardTime, Mean);
}

COMPONENT(SceneAnalyticsIntegration) {
    FIELDS(m_FirstTime, m_MyEvent);
}

void SceneAnalyticsIntegration::OnCreate() {
    // The score overlay is loaded on top of a level, and is no second start.
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode mode) {
        if (mode == LoadMode::Replace) ReportScene();
    });
}

void SceneAnalyticsIntegration::OnStart() {
    SendAnalyticsEvent("MainMenu");
}

void SceneAnalyticsIntegration::ReportScene() {
    const std::string& scene = SceneManagement::Name();
    // m_FirstTime covers both scenes and is cleared by the level select, so the menu can be
    // reported repeatedly until the player first gets that far.
    if (m_FirstTime && scene == SceneName::kMenu) {
        SendAnalyticsEvent("MainMenu");
    } else if (m_FirstTime && scene == SceneName::kLevelSelect) {
        m_FirstTime = false;
        SendAnalyticsEvent("LevelSelect");
    } else if (Contains(scene, SceneName::kLevel)) {
        // Drops as many characters from the front as kLevel has, so the scene name is expected to
        // begin with it. A remainder of 7 gives Level7Started.
        m_MyEvent = fmt::format("Level{}Started", scene.substr(SceneName::kLevel.size()));
        SendAnalyticsEvent(m_MyEvent);
    }
}

} // namespace cubeburst
