#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

class Animator;
class CanvasGroup;
class DynamcLevelSelectController;
class Image;
class LeaderboardUserDataManager;
class LevelInfoManager;
class Text;

/// A level's platform on the map.
class LevelSelected : public Component {
    DECLARE_COMPONENT(LevelSelected, Component);

public:
    int level = 1; // within the page

    void OnClickButton();
    void SetLevelSelected() { SetLevelSelected(level); }
    static void SetLevelSelected(int levelOnPage);
    void SetLocked(bool locked);
    void UnlockLevel() { SetLocked(false); }
    /// True while it is locked.
    bool GetState() const { return isLocked; }

private:
    bool isLocked = true;
    Ref<Object> lockIcon;
    Color lockedTint;
};

/// Opens the panel of the level that the result screen named as the next.
class LevelSelectionManager : public Component {
    DECLARE_COMPONENT(LevelSelectionManager, Component);

public:
    /// The page of the last cleared level. A level on any other opens nothing.
    int currentWorld = 0;

    Routine ZoomInToLevel();

private:
    float timeToWaitForZoom = 0.1f;
    int levelToZoom = 0;
};

/// Runs the level map: stars, trophies, the information panel, the difficulty and the start.
class NewLevelSelectManager : public Component {
    DECLARE_COMPONENT(NewLevelSelectManager, Component);

public:
    inline static Ref<NewLevelSelectManager> instance;

    // Those of the page on show, kept up by the world pages
    std::vector<Ref<LevelSelected>> levelsInScene;
    std::vector<Ref<Object>> unlockedAnimations;
    Ref<LeaderboardUserDataManager> leaderboardData;

    // The panel. Its levels count within the page, from 1.
    void SetLevel(int levelOnPage);
    void NextLevel() { Browse(1); }
    void PreviousLevel() { Browse(-1); }
    void CloseInfoCanvas();
    void PlayShowInfo();
    void ShowCollider() { SetPlatformsPressable(true); }
    void HideCollider() { SetPlatformsPressable(false); }
    void HideShowUnlockFX(bool state);

    void SelectEasyMode() { SelectDifficulty(0); }
    void SelectMediumMode() { SelectDifficulty(1); }
    void SelectHardMode() { SelectDifficulty(2); }
    void ReturnBtnToNormal();
    void InitializeBtnColors();

    /// Refuses a locked level, and every press after the first.
    void StartLevel();
    void BackToMenu();

    void SetStars();
    void ShowCubes();
    void GetLeaderboardData();
    void SetFirstPlace(int entry) { ShowTrophy(entry, goldenTrophy); }
    void SetSecondPlace(int entry) { ShowTrophy(entry, silverTrophy); }
    void SetThirdPlace(int entry) { ShowTrophy(entry, bronzeTrophy); }

    static void CreatePrefsForUnlockedLevels();
    /// An unlock pass that never locks, and that `unblockAll` makes open everything.
    void SetLevelsUnlocked();

private:
    void OnCreate() override;
    void OnStart() override;
    Routine Initialize();
    Routine StartNewAnimation();
    Routine WaitAndStartLevel(int number);

    bool IsShownLevelLocked() const;
    void Browse(int step);
    void FillPanel();
    void SetPlatformsPressable(bool on);
    void SelectDifficulty(int difficulty);
    void ShowTrophy(int entry, const Asset<Texture>& trophy);

    Ref<DynamcLevelSelectController> dynamicLevelSelectController;
    Ref<LevelInfoManager> levelInfoManager;
    Ref<Animator> missionInfoAnimator;
    Ref<CanvasGroup> platformsCollider; // lets presses through to the platforms
    Ref<Text> earnedCubes;
    float timeToStartNewAnimation = 0;
    bool unblockAll = false;

    std::array<Asset<Texture>, 2> starsSprites; // empty, and earned
    /// For each level of a page, the object whose children are its stars.
    std::vector<Ref<Object>> starRows;

    // One entry for each level that has a leaderboard
    std::vector<Ref<Object>> rankBoxes, standardMedal;
    std::vector<Ref<Text>> UIScores, UIRanks;
    std::vector<Ref<Image>> rankTrophyImgs;
    Asset<Texture> goldenTrophy, silverTrophy, bronzeTrophy;

    /// Each has an outline, and below that its face.
    std::vector<Ref<Object>> difficultyButtons;
    Color difficultyBtnSelectedColor, difficultyOutlineSelectedColor;
    Color difficultyBtnNormalColor, difficultyOutlineNormalColor;

    int level = 1;
    int selectedDifficulty = 1;
    bool alreadyPlayShowInfo = false; // the panel is open
    bool starting = false;
};

} // namespace cubeburst
