#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The records of the remote settings document. Each field has the name of its JSON key.
struct RemoteSettings {
    struct PlayerValues {
        DECLARE_RECORD(PlayerValues);

        std::string HitPoints, MaximumHitpoints, RegenerateHealth, MaxRegenHealth, HealthRegenDelay,
            HealthRegenRate, WalkSpeed, SprintSpeed, LimitedSprint, SprintRegenWait,
            SprintRegenTime, StaminaForSprint;
    };
    struct EnemyData {
        DECLARE_RECORD(EnemyData);

        int Health = 0, Walk = 0, Run = 0, Damage = 0, Inaccuracy = 0, Range = 0, FireRate = 0,
            StopDistance = 0, AttackDistance = 0, FollowDistance = 0, ListenDistance = 0,
            InterestTimer = 0;
    };
    struct Enemy {
        DECLARE_RECORD(Enemy);

        std::string type, name;
        EnemyData enemy_data;
    };
    struct EnemyValues {
        DECLARE_RECORD(EnemyValues);

        std::vector<RemoteSettings::Enemy> Enemy;
    };
    struct WeaponData {
        DECLARE_RECORD(WeaponData);

        int Damage = 0, FireRate = 0, Range = 0, BulletsPerClip = 0, BulletsPerReload = 0,
            HeadShotDamage = 0, LoadTime = 0, ShotsBeforeRecoil = 0;
    };
    struct Weapon {
        DECLARE_RECORD(Weapon);

        std::string type, name, rarity;
        WeaponData weapon_data;
    };
    struct WeaponValues {
        DECLARE_RECORD(WeaponValues);

        std::vector<RemoteSettings::Weapon> Weapon;
    };
    struct AmmoData {
        DECLARE_RECORD(AmmoData);

        int BulletsPerClip = 0, ClipsForADWatching = 0, Price = 0;
    };
    struct Ammo {
        DECLARE_RECORD(Ammo);

        std::string type;
        AmmoData ammo_data;
    };
    struct AmmoValues {
        DECLARE_RECORD(AmmoValues);

        std::vector<RemoteSettings::Ammo> Ammo;
    };
    struct DifficultyData {
        DECLARE_RECORD(DifficultyData);

        double Medium = 0, Hard = 0;
    };
    struct LevelDifficulty {
        DECLARE_RECORD(LevelDifficulty);

        std::string Level;
        DifficultyData difficulty_data;
    };
    struct DifficultyValues {
        DECLARE_RECORD(DifficultyValues);

        std::vector<RemoteSettings::LevelDifficulty> LevelDifficulty;
    };
    struct RootObject {
        DECLARE_RECORD(RootObject);

        RemoteSettings::PlayerValues PlayerValues;
        RemoteSettings::EnemyValues EnemyValues;
        RemoteSettings::WeaponValues WeaponValues;
        RemoteSettings::AmmoValues AmmoValues;
        RemoteSettings::DifficultyValues DifficultyValues;
    };
};

/// Holds the settings document: the downloaded one, else the cached one, else the built-in one.
class RemoteSettingsCentral : public Component {
    DECLARE_COMPONENT(RemoteSettingsCentral, Component);

public:
    static constexpr const char* RemoteSettingsFileName = "remoteSettings";
    inline static Ref<RemoteSettingsCentral> instance;

    std::optional<RemoteSettings::RootObject> parsedJSON;

    /// Makes each request distinct, so that no cache on the way answers it.
    static std::string TimeStamp(const LocalDate& now);

    /// Empty while the setting `remoteSettingsUrl` is.
    const std::string& RemoteSettingsURL() const { return remoteSettingsURL; }
    /// Reads and caches a download. False, with the cache untouched, when it does not parse or
    /// holds a number that is negative, beyond a million or no number at all (such as NaN).
    bool UseNewSettings(const std::string& text);
    void UseCurrentSettings();

private:
    void OnCreate() override;
    bool AutomaticParse();

    std::string remoteSettingsURL;
    std::string jsonToRead; // the text parsed last
};

/// Downloads the settings document when it starts.
class LoadRemoteSettings : public Component {
    DECLARE_COMPONENT(LoadRemoteSettings, Component);

private:
    void OnStart() override;
};

/// Only carries its value.
class RemoteSettingsManager : public Component {
    DECLARE_COMPONENT(RemoteSettingsManager, Component);

public:
    float REMOTE_playerSpeed = 10;
};

} // namespace cubeburst
