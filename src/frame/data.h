#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// The progress that several parts of the game share. Each name reads, and with a value writes.
class Data {
public:
    /// The two flags that an attachment has.
    static constexpr std::string_view kAttachmentUnlocked = "unlocked";
    static constexpr std::string_view kAttachmentOn = "on";

    static std::string WeaponUnlockByLevelKey(WeaponID id);
    static bool WeaponUnlocked(WeaponID id);
    static void WeaponUnlocked(WeaponID id, bool value);

    static std::string AttachmentKey(WeaponID weapon, WeaponUpgradeID upgrade,
                                     WeaponAttachType type);
    static bool LoadAttachment(std::string_view key, std::string_view id);
    static void SaveAttachment(std::string_view key, std::string_view id, bool value);

    static bool FinishedTutorial();
    static void FinishedTutorial(bool value);
    static bool ReplayingTutorial();
    static void ReplayingTutorial(bool value);
    /// The weapon last bought.
    static WeaponID LastWeapon();
    static void LastWeapon(WeaponID id);
    /// The origin when what was stored lies beyond `kFarthestSpawn` in any axis.
    static Vec3 PlayerSpawnPoint();
    static void PlayerSpawnPoint(Vec3 point);
    static constexpr float kFarthestSpawn = 100'000; // metres: far beyond every level
    /// Of unit length whatever was stored, and no turn at all when that has no length.
    static Quat PlayerSpawnRotation();
    static void PlayerSpawnRotation(Quat rotation);
    /// 0 is easy, 1 medium, 2 hard.
    static int DifficultySelected();
    static void DifficultySelected(int difficulty);

    /// A flag is stored as 1 or 0, and only 1 reads as true.
    static bool GetBool(std::string_view key);
    /// A stored value that is neither 0 nor 1 gives `fallback`.
    static bool FlagOr(std::string_view key, bool fallback);
    static void SetBool(std::string_view key, bool value);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static void SetBool(std::string_view key, const std::vector<bool>& values);
};

} // namespace cubeburst
