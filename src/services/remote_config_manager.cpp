/*
 * Keeps the percentage by which enemy damage is raised, fetched anew when a level scene loads. The
 * scene event leads to FetchForLevel, whose response ApplyRemoteSettings stores in the single kept
 * instance. RaisedDamage reads it from there, so damage code needs no reference to the manager.
 */
#include "services/remote_config_manager.h"

#include "frame/scene_management.h"
#include "frame/singleton_behaviour.h"
#include "platform/platform.h"
#include "platform/remote_config.h"

namespace cubeburst {

RECORD(RemoteConfigManager::appAttributes) {
    FIELDS(level);
}

COMPONENT(RemoteConfigManager) {
    FIELDS(attributes, enemyDamageFactor);
}

void RemoteConfigManager::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void RemoteConfigManager::OnEnable() {
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) { FetchForLevel(); });
}

void RemoteConfigManager::OnDisable() {
    Scenes::Loaded().Remove(*this);
}

float RemoteConfigManager::RaisedDamage(float damage) {
    if (!instance) return damage;
    // With a factor of 50, 20 damage becomes 30; with -100 it becomes 0. The upper bound of the
    // clamp turns an overflow to infinity into the largest finite float.
    const float raised = damage + damage * (instance->enemyDamageFactor / 100);
    return Clamp(raised, 0.0f, std::numeric_limits<float>::max());
}

bool RemoteConfigManager::Accepts(const Value& values) {
    // Beyond ten times the damage is a mistake, and below -100 % there is nothing left to take.
    constexpr double kLeast = -100;
    constexpr double kMost = 1000;
    const Value* damage = values.Find("EnemyDamage");
    // Both limits are allowed. A text is refused, and so is NaN, which fails both comparisons.
    return !damage ||
           (damage->IsNumber() && damage->AsDouble() >= kLeast && damage->AsDouble() <= kMost);
}

void RemoteConfigManager::FetchForLevel() {
    if (!SceneManagement::IsLevel()) return;
    const int level = SceneManagement::LevelIndex();
    Log::Debug("Remote Config Level {0}", level);
    if (level == SceneManagement::kNoLevel) return;
    attributes.level = level;
    Platform::Current().remoteConfig->Fetch(
        *this, {}, Encode(attributes).Members(), &RemoteConfigManager::Accepts,
        [this](const ConfigResponse& response) { ApplyRemoteSettings(response); });
    Log::Debug("Awakening");
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    switch (response.origin) {
    case ConfigOrigin::Default:
        Log::Debug("No settings loaded this session; using default values.");
        break;
    case ConfigOrigin::Cached:
        Log::Debug("No settings loaded this session; using cached values from a previous session.");
        break;
    // Only a fresh answer writes the factor. With the other origins it keeps the value it had.
    case ConfigOrigin::Remote:
        Log::Debug("New settings loaded this session; update values accordingly.");
        enemyDamageFactor = response.GetFloat("EnemyDamage");
        break;
    }
}

} // namespace cubeburst
