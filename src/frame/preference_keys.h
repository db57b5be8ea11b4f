#pragma once

#include <string>
#include <string_view>

/// The keys of the preference store. Players' saves hold them: never rename one.
namespace cubeburst::Pref {

// Launch and settings
inline constexpr std::string_view kAsyncLoading = "AsyncLoading";
inline constexpr std::string_view kMobileDevice = "MobileDevice";
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kMovementSensitivity = "Movement";
inline constexpr std::string_view kCameraSensitivity = "Camera";
inline constexpr std::string_view kPermissionRealAskCount = "PermissionRealAskCount";
inline constexpr std::string_view kCountryCode = "CountryCode";

// Menus
inline constexpr std::string_view kFirstTimeLevel1 = "FirstTimeLevel1";
inline constexpr std::string_view kComesFromMenu = "ComesFromMenu";
inline constexpr std::string_view kLevelToZoom = "LevelToZoom";
inline constexpr std::string_view kDontAsk = "DontAsk";
inline constexpr std::string_view kCommunityReward = "ex438999c19"; // only its presence counts
inline constexpr std::string_view kDifficultySelected = "DifficultySelected";

// The tutorial
inline constexpr std::string_view kFinishedTutorial = "FinishedTutorial";
inline constexpr std::string_view kReplayingTutorial = "ReplayingTutorial";
inline constexpr std::string_view kTutorial = "tutorial";
inline constexpr int kTutorialPassed = 3; // the value of kTutorial

// The player
inline constexpr std::string_view kPlayerSpawnPoint = "PlayerSpawnPoint";
inline constexpr std::string_view kPlayerSpawnRotation = "PlayerSpawnRotation";
inline constexpr std::string_view kDeaths = "Deaths";
inline constexpr std::string_view kFirstDeath = "FirstDeath";
inline constexpr std::string_view kEquipedWeapon = "EquipedWeapon";
inline constexpr std::string_view kWeaponSlotsFirstTime = "WeaponSlotsFirstTime";

// Power-ups
inline constexpr std::string_view kBulletBonus = "bulletBonus";
inline constexpr std::string_view kBulletRIPBonus = "bulletRIPBonus";
inline constexpr std::string_view kArmorBonus = "armorBonus";
inline constexpr std::string_view kSpeedBonus = "speedBonus";
inline constexpr std::string_view kLastPowerUpDay = "LastPowerUpDay"; // day of the year
inline constexpr std::string_view kLastChanceDay = "LastChanceDay";   // day of the year
inline constexpr std::string_view kNoStartPowerUp = "NoStartPowerUp";

// Progress
inline constexpr std::string_view kNextLevelIndex = "nextLevelIndex";
inline constexpr std::string_view kLocksChanged = "locksChanged";
inline constexpr std::string_view kLastLevelPlayed = "LastLevelPlayed";
inline constexpr std::string_view kLastLevelProgression = "LastLevelProgression";
inline constexpr std::string_view kGameFinished = "GameFinished";
inline constexpr std::string_view kModesFinished = "ModesFinished";
inline constexpr std::string_view kHighScore = "HighScore";
inline constexpr std::string_view kOverallScore = "OverallScore";
inline constexpr std::string_view kCurrentLevel = "CurrentLevel"; // a build index
inline constexpr std::string_view kNextLevel = "NextLevel";       // a build index
inline constexpr std::string_view kKilled = "Killed"; // the number of enemies in the level

// Cubes and the daily reward
inline constexpr std::string_view kCubesPickup = "CubesPickup"; // the cube balance
inline constexpr std::string_view kDayCounter = "dayCounter";
inline constexpr std::string_view kRewardedDay = "rewardedDay";             // a weekday's name
inline constexpr std::string_view kRewardedDayNumber = "rewardedDayNumber"; // day of the year

// Online services
inline constexpr std::string_view kGameServicesConsent =
    "GPSNoFirstTime"; // only its presence counts
inline constexpr std::string_view kTransitionFinished = "TransitionFinished";
inline constexpr std::string_view kAmmoVideosWatched = "AVWTotal";
inline constexpr std::string_view kPowerUpVideosWatched = "PVWTotal";
inline constexpr std::string_view kContinueVideosWatched = "DVWTotal";

// The older screens
inline constexpr std::string_view kTouch = "touch";
inline constexpr std::string_view kSensitivity = "Sensitivity";
inline constexpr std::string_view kPro = "Pro";
inline constexpr std::string_view kWeaponWon = "WeaponWon";
inline constexpr std::string_view kCurrency = "Currency";

// Keys that end in a number. Levels count from 1, and indices from 0.
inline std::string LevelUnlocked(int level) {
    return "levelUnlocked" + std::to_string(level);
}
inline std::string UnlockedLevel(int level) {
    return "UnlockedLevel" + std::to_string(level);
}
inline std::string LevelStars(int level) {
    return "levelStars" + std::to_string(level);
}
inline std::string WeaponWon(int levelIndex) {
    return "WeaponWon" + std::to_string(levelIndex);
}
inline std::string WeaponSlot(int slotIndex) {
    return "WeaponSlot" + std::to_string(slotIndex);
}
inline std::string RatingStar(int starIndex) {
    return "Star" + std::to_string(starIndex);
}

} // namespace cubeburst::Pref
