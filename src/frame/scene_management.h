#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scenes.h"

namespace cubeburst {

/// The scenes that the code asks for by name.
namespace SceneName {

inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kLevelSelect = "LevelSelect";
inline constexpr std::string_view kTutorial = "Tutorial";
inline constexpr std::string_view kHorde = "HordeLevel";
inline constexpr std::string_view kPointSystem = "UIPointSystem";
inline constexpr std::string_view kWeaponUpgrade = "WeaponUpgrade";
inline constexpr std::string_view kCredits = "Credits";
inline constexpr std::string_view kCinematic = "Cinematic";
/// A level's name is this and its number.
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kExtraLevel = "LevelExt";

std::string OfLevel(int number);

} // namespace SceneName

/// Which scene is active, what its name says about it, and the way to the next one.
class SceneManagement {
public:
    static constexpr int kNoLevel = -1;

    static const SceneInfo& Active() { return Scenes::Active(); }
    static const std::string& Name() { return Active().name; }
    static int Index() { return Active().buildIndex; }
    static int Count() { return Scenes::Count(); }
    static int SceneCountInBuildSettings() { return Count(); }
    /// -1 unless the menu is loaded.
    static int MenuIndex();

    /// True for "Level7" and for any "LevelExt" scene; false for "LevelSelect" and the tutorial.
    static bool IsLevel();
    static bool IsTutorial() { return Name() == SceneName::kTutorial; }
    /// The level's number, from 1. kNoLevel outside a level, and in one whose name has no number.
    static int LevelIndex();
    /// The number after "Level", or 0.
    static int GetLevelNum();

    static void Load(std::string_view sceneName, LoadMode mode = LoadMode::Replace) {
        Scenes::Load(sceneName, mode);
    }
    static void Load(int sceneBuildIndex, LoadMode mode = LoadMode::Replace) {
        Scenes::Load(sceneBuildIndex, mode);
    }
    static LoadHandle LoadAsync(std::string_view sceneName, LoadMode mode = LoadMode::Replace) {
        return Scenes::LoadAsync(sceneName, mode);
    }
    static LoadHandle LoadAsync(int sceneBuildIndex, LoadMode mode = LoadMode::Replace) {
        return Scenes::LoadAsync(sceneBuildIndex, mode);
    }
};

/// A wait that runs out even while the game is paused.
using WaitForRealSeconds = RealSeconds;

} // namespace cubeburst
