/*
 * Holds the goals, enemy counts and rewards of the levels, and compares a run's time with its
 * goal. OnCreate fills the tables; the static readers then go through the one registered instance
 * and give plain defaults without it, while the setters change the object they are called on. The
 * level index and the run's time must be in place before CompletedInTime is asked.
 */
#include "levels/time_manager.h"

#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/utility/index_utility.h"
#include "levels/level_table.h"

namespace cubeburst {
namespace {

using IndexUtility::At;

constexpr int kWeaponsNoted = 6;

template <class T>
void SetEntry(std::vector<T>& table, int index, T value) {
    if (!IndexUtility::OutOfBounds(table, index)) table[index] = value;
}

} // namespace

COMPONENT(TimeManager) {
    FIELDS(m_MinutesToBeat, m_SecondsToBeat, m_EnemiesInLevel, unlockableWeapon, m_WeaponsWon);
    FIELDS(m_LevelIndex, m_MinutesToTest, m_SecondsToTest);
    OPERATIONS(SetMinutes, SetSeconds, SetEnemies, SetWeaponWonID);
}

void TimeManager::OnCreate() {
    // The first manager stays registered; a later one still fills its own tables.
    if (!instance) instance = this;

    using Level = LevelTable::Level;
    const Asset<LevelTable> table = LevelTable::Get();
    // Each table is tested alone, so a scene can replace just one. A table that is too short is
    // not topped up.
    if (m_MinutesToBeat.empty()) m_MinutesToBeat = table->Column(&Level::minutes);
    if (m_SecondsToBeat.empty()) m_SecondsToBeat = table->Column(&Level::seconds);
    if (m_EnemiesInLevel.empty()) m_EnemiesInLevel = table->Column(&Level::enemies);
    if (unlockableWeapon.empty()) unlockableWeapon = table->Column(&Level::reward);

    // The table needs its size first, since SetEntry drops what lies outside: with four levels,
    // entries 4 and 5 are lost.
    m_WeaponsWon.assign(table->levels.size(), 0);
    for (int index = 0; index < kWeaponsNoted; ++index)
        SetEntry(m_WeaponsWon, index, Preferences::GetInt(Pref::WeaponWon(index)));
}

std::pair<int, int> TimeManager::Goal(int index) const {
    return {At(m_MinutesToBeat, index), At(m_SecondsToBeat, index)};
}

bool TimeManager::CompletedInTime() const {
    // Pairs compare minutes first, so 2:59 beats 3:05 although 59 is more than 5. This relies on
    // seconds below 60.
    return !SceneManagement::IsTutorial() &&
           std::pair(m_MinutesToTest, m_SecondsToTest) < Goal(m_LevelIndex);
}

std::string TimeManager::FormatTime(int minutes, int seconds) {
    return fmt::format("{}:{:02}", minutes, seconds);
}

std::string TimeManager::FormatTimeRequire(int index) {
    return std::apply(FormatTime, instance ? instance->Goal(index) : std::pair(0, 0));
}

int TimeManager::Enemies(int index) {
    return instance ? At(instance->m_EnemiesInLevel, index) : 0;
}

WeaponID TimeManager::Reward(int index) {
    return instance ? At(instance->unlockableWeapon, index) : WeaponID::Unarmed;
}

void TimeManager::SetMinutes(int index, int minutes) {
    SetEntry(m_MinutesToBeat, index, minutes);
}

void TimeManager::SetSeconds(int index, int seconds) {
    SetEntry(m_SecondsToBeat, index, seconds);
}

void TimeManager::SetEnemies(int index, int enemies) {
    SetEntry(m_EnemiesInLevel, index, enemies);
}

void TimeManager::SetWeaponWonID(int index, WeaponID weapon) {
    SetEntry(unlockableWeapon, index, weapon);
}

} // namespace cubeburst
