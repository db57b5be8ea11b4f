#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// The levels' time goals, and whether the run that just ended met its own. Every table is indexed
/// by the level's number less one; an index out of range reads as zero and writes nothing.
class TimeManager : public Component {
    DECLARE_COMPONENT(TimeManager, Component);

public:
    inline static Ref<TimeManager> instance;
    static const Ref<TimeManager>& Instance() { return instance; }

    // Taken from the level table, unless the scene sets them
    std::vector<int> m_MinutesToBeat, m_SecondsToBeat, m_EnemiesInLevel;
    std::vector<WeaponID> unlockableWeapon;
    /// What the older level-complete screen noted of the first world's weapons.
    std::vector<int> m_WeaponsWon;

    int m_LevelIndex = 0;
    int m_MinutesToTest = 0, m_SecondsToTest = 0; // the run's time

    /// "3:05"
    static std::string FormatTime(int minutes, int seconds);
    static std::string FormatTimeRequire(int index);
    static int Enemies(int index);
    /// Unarmed for a level without one.
    static WeaponID Reward(int index);

    /// A run of exactly the goal's time is too slow.
    bool CompletedInTime() const;

    void SetMinutes(int index, int minutes);
    void SetSeconds(int index, int seconds);
    void SetEnemies(int index, int enemies);
    void SetWeaponWonID(int index, WeaponID weapon);

private:
    void OnCreate() override;
    std::pair<int, int> Goal(int index) const;
};

} // namespace cubeburst
