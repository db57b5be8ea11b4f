#pragma once

#include "frame/data.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "levels/level_table.h"
#include "support/marksman.h"

namespace cubeburst {

inline constexpr int kLevelCount = 18;
inline constexpr int kFirstUnscriptedLevel = 3;

inline LevelTable::Level LevelEntry(int number) {
    return LevelTable::Get()->levels.at(number - 1);
}

/// The numbers of the levels that have a scene file, from `first` on.
inline std::vector<int> ShippedLevels(int first) {
    std::vector<int> numbers;
    for (int number = first; number <= kLevelCount; ++number) {
        if (std::filesystem::exists(FindContentFolder() / "scenes" /
                                    (SceneName::OfLevel(number) + ".yaml")))
            numbers.push_back(number);
    }
    return numbers;
}

/// Fills the two weapon slots with the last ranged rewards of the levels before this one.
inline void EquipRewardsBefore(int number) {
    for (int earlier = 1, slot = 0; earlier < number; ++earlier) {
        const WeaponID reward = LevelEntry(earlier).reward;
        if (reward > WeaponID::Sword)
            Preferences::SetInt(Pref::WeaponSlot(slot++ % 2), static_cast<int>(reward));
    }
}

} // namespace cubeburst
