#pragma once

#include "engine/prelude.h"

namespace cubeburst {

struct ConfigResponse;

/// Asks the remote configuration, at every level load, how much harder enemies are to hit.
class RemoteConfigManager : public Component {
    DECLARE_COMPONENT(RemoteConfigManager, Component);

public:
    struct appAttributes {
        DECLARE_RECORD(appAttributes);

        int level = 0;
    };

    inline static Ref<RemoteConfigManager> instance;

    appAttributes attributes;    // of the last fetch
    float enemyDamageFactor = 0; // percent

    /// Damage to the player with the factor added, and never below 0. Unchanged without a manager.
    static float RaisedDamage(float damage);

    void ApplyRemoteSettings(const ConfigResponse& response);
    /// Whether a configuration's `EnemyDamage`, when it has one, is a percentage that makes sense.
    static bool Accepts(const Value& values);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FetchForLevel();
};

} // namespace cubeburst
