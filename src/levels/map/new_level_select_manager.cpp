/*
 * Runs the level map from a press on a platform to the loading of the level. A press goes through
 * LevelSelected to SetLevel(), which fills and opens the panel; browsing and the difficulty
 * buttons then change the choice, and StartLevel() loads the scene after a delay.
 * `alreadyPlayShowInfo` tells whether the panel is open, and `starting` freezes the choice once a
 * start is accepted. The platforms and unlock effects belong to the page on show, and
 * DynamcLevelSelectController refills both lists whenever it dresses a page.
 */
#include "levels/map/new_level_select_manager.h"

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/ui_manager.h"
#include "frame/utility/index_utility.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/economy/block_currency.h"
#include "levels/level_table.h"
#include "levels/map/level_info_manager.h"
#include "levels/map/world_pages.h"
#include "services/leaderboards/leaderboard_user_data_manager.h"

namespace cubeburst {
namespace {

using IndexUtility::At;

constexpr float kInitializeDelay = 0.5f;
constexpr float kStartDelay = 1;
constexpr float kSelectedScale = 1.3f;

struct ButtonImages {
    explicit ButtonImages(const Object& button)
        : outline(button.Get<Image>()), face(button.Child(0)->Get<Image>()) {}

    Ref<Image> outline, face;
};

// Skips a missing button. One that exists must carry an Image and have a first child with another,
// since both are used unchecked.
void Dress(const Ref<Object>& button, float scale, Color face, Color outline) {
    if (!button) return;
    button->transform().SetLocalScale(Vec3(scale));
    const ButtonImages images(*button);
    images.face->color = face;
    images.outline->color = outline;
}

// Writes 0 only where the key is missing, so saved progress survives each visit to the map.
void CreatePreference(std::string_view key) {
    if (!Preferences::HasKey(key)) Preferences::SetInt(key, 0);
}

} // namespace

COMPONENT(LevelSelected) {
    FIELDS(level, isLocked, lockIcon, lockedTint);
    OPERATIONS(OnClickButton, UnlockLevel);
}

// Ignores the press while the first child of the power-up canvas is active. Without a UIManager or
// that canvas there is no offer to wait for, and the press counts.
void LevelSelected::OnClickButton() {
    const auto& ui = UIManager::instance;
    const Ref<Object> offer = ui && ui->m_PowerUpCanvas ? ui->m_PowerUpCanvas->Child(0) : nullptr;
    if (!offer || !offer->IsActive()) SetLevelSelected();
}

void LevelSelected::SetLevelSelected(int levelOnPage) {
    if (NewLevelSelectManager::instance) NewLevelSelectManager::instance->SetLevel(levelOnPage);
}

void LevelSelected::SetLocked(bool locked) {
    isLocked = locked;
    Switch(lockIcon, locked);
    if (const auto image = Get<Image>()) image->color = locked ? lockedTint : Color::white;
}

COMPONENT(LevelSelectionManager) {
    FIELDS(currentWorld, timeToWaitForZoom, levelToZoom);
}

Routine LevelSelectionManager::ZoomInToLevel() {
    levelToZoom = Preferences::GetInt(Pref::kLevelToZoom);
    // Turns the level's number into its place on the page. If a page held five levels, level 7
    // with `currentWorld` 1 would give 2. The result is fixed before the waits, and the range
    // check at the end drops a level of another page, or a stored 0.
    const int onPage = levelToZoom - kLevelsPerWorld * currentWorld;
    Log::Debug("LevelToZOOOOOOOOOOM {},{},{}", currentWorld, levelToZoom, onPage);
    co_await Seconds(timeToWaitForZoom);
    // One pop-up at a time: the level's card waits for the day's power-up offer.
    co_await Until(
        [] { return !UIManager::instance || !UIManager::instance->ShowsLoadingOrOffer(); });
    if (onPage >= 1 && onPage <= kLevelsPerWorld) LevelSelected::SetLevelSelected(onPage);
}

COMPONENT(NewLevelSelectManager) {
    FIELDS(levelInfoManager, missionInfoAnimator, platformsCollider, earnedCubes,
           timeToStartNewAnimation, unblockAll, starsSprites, starRows);
    FIELDS(leaderboardData, rankBoxes, standardMedal, UIScores, UIRanks, rankTrophyImgs,
           goldenTrophy, silverTrophy, bronzeTrophy);
    FIELDS(difficultyButtons, difficultyBtnSelectedColor, difficultyOutlineSelectedColor);
    FIELDS(level, selectedDifficulty, alreadyPlayShowInfo);
    OPERATIONS(SetLevel, NextLevel, PreviousLevel, CloseInfoCanvas, SelectEasyMode,
               SelectMediumMode, SelectHardMode, StartLevel, BackToMenu, SetLevelsUnlocked,
               GetLeaderboardData);
}

// The first manager created takes `instance`, and a later one does not replace it while it is set.
// The page controller must sit on the same object.
void NewLevelSelectManager::OnCreate() {
    if (!instance) instance = this;
    dynamicLevelSelectController = Get<DynamcLevelSelectController>();
}

void NewLevelSelectManager::OnStart() {
    InitializeBtnColors();
    ShowCubes();
    Start("Initialize", Initialize());
}

Routine NewLevelSelectManager::Initialize() {
    Log::Debug("Init Level Select Manager");
    co_await Seconds(kInitializeDelay);
    CreatePrefsForUnlockedLevels();
    // Passing true reaches SetCorrectUnlockedLevels(), which needs the pages and the manager
    // reference that DynamcLevelSelectController sets up in its own OnStart(), so this must come
    // after that. If the panel was opened during the delay, the effects stay off behind it.
    HideShowUnlockFX(!alreadyPlayShowInfo);
    SetStars();
    ShowCubes();
}

void NewLevelSelectManager::CreatePrefsForUnlockedLevels() {
    const auto count = std::ssize(LevelTable::Get()->levels);
    for (int number = 2; number <= count; ++number) CreatePreference(Pref::UnlockedLevel(number));
    CreatePreference(Pref::kGameFinished);
}

void NewLevelSelectManager::ShowCubes() {
    SetText(earnedCubes, std::to_string(BlockCurrency::Balance()));
}

void NewLevelSelectManager::SetStars() {
    for (int row = 0; row < std::ssize(starRows); ++row) {
        const auto images = starRows[row]->GetAllInChildren<Image>(Search::IncludeInactive);
        const int earned = Preferences::GetInt(
            Pref::LevelStars(dynamicLevelSelectController->LevelNumber(row + 1)));
        // The condition picks sprite 1 for an earned star and 0 for an empty one. With three
        // images, 2 earned stars fill the first two; a stored 4 is more than the row holds and
        // leaves all three empty.
        for (int star = 0; star < std::ssize(images); ++star)
            images[star]->sprite = starsSprites[star < earned && earned <= std::ssize(images)];
    }
}

void NewLevelSelectManager::GetLeaderboardData() {
    if (!leaderboardData) return;
    for (int entry = 0; entry < std::ssize(UIScores); ++entry) {
        // Ranks are text. One that does not parse as a number counts as 0 and hides its box, and
        // the trophies below need an exact match with "1", "2" or "3".
        const std::string rank = At(leaderboardData->ranks, entry);
        SetText(UIScores[entry], At(leaderboardData->scores, entry));
        SetText(At(UIRanks, entry), rank);
        // Only the first world has boards, and rank 0 is no rank.
        Switch(At(rankBoxes, entry),
               dynamicLevelSelectController->currentWorld == 0 && ParseInt(rank).value_or(0) > 0);
        if (rank == "1") SetFirstPlace(entry);
        if (rank == "2") SetSecondPlace(entry);
        if (rank == "3") SetThirdPlace(entry);
    }
}

void NewLevelSelectManager::ShowTrophy(int entry, const Asset<Texture>& trophy) {
    const Ref<Image> image = At(rankTrophyImgs, entry);
    if (image) image->sprite = trophy;
    Switch(image, true);
    Switch(At(standardMedal, entry), false);
}

// `level` counts from 1 and the list from 0. A level without a platform counts as locked, so the
// panel shows it as such and StartLevel() refuses it.
bool NewLevelSelectManager::IsShownLevelLocked() const {
    const Ref<LevelSelected> platform = At(levelsInScene, level - 1);
    return !platform || platform->GetState();
}

void NewLevelSelectManager::FillPanel() {
    if (levelInfoManager) levelInfoManager->SetInfo(level, IsShownLevelLocked());
}

void NewLevelSelectManager::SetLevel(int levelOnPage) {
    if (starting) return;
    level = levelOnPage;
    FillPanel();
    // The exchange marks the panel as open and yields the former state. If it was open already,
    // refilling it is enough; the animation, the collider and the effects change only on the way
    // from closed to open.
    if (std::exchange(alreadyPlayShowInfo, true)) return;
    PlayShowInfo();
    HideCollider();
    HideShowUnlockFX(false);
}

void NewLevelSelectManager::Browse(int step) {
    if (starting) return;
    // Wraps around within the page. If it had five levels, stepping back from 1 gives (0 - 1 + 5)
    // % 5 + 1 = 5, and stepping on from 5 gives 1. The added page length keeps the left side from
    // going negative, where % would yield a negative remainder.
    level = (level - 1 + step + kLevelsPerWorld) % kLevelsPerWorld + 1;
    Start("StartNewAnimation", StartNewAnimation());
}

Routine NewLevelSelectManager::StartNewAnimation() {
    co_await Seconds(timeToStartNewAnimation);
    Log::Debug("Level {} locked: {}", level, IsShownLevelLocked());
    // Reads `level` only after the wait, so the panel shows the level of the latest press.
    FillPanel();
    SelectMediumMode();
}

void NewLevelSelectManager::CloseInfoCanvas() {
    // Does nothing if the panel is already closed. Otherwise the steps below undo those of
    // SetLevel() and put the difficulty back to medium for the next opening.
    if (starting || !std::exchange(alreadyPlayShowInfo, false)) return;
    if (missionInfoAnimator) missionInfoAnimator->SetTrigger("hideInfo");
    ShowCollider();
    SelectMediumMode();
    HideShowUnlockFX(true);
}

void NewLevelSelectManager::PlayShowInfo() {
    if (missionInfoAnimator) missionInfoAnimator->SetTrigger("showInfo");
}

void NewLevelSelectManager::SetPlatformsPressable(bool on) {
    if (platformsCollider) platformsCollider->takesPointer = on;
}

// Switching on is more than the reverse of switching off: the controller works out the locks of
// the page again and lights at most one effect, and it may also start a due zoom.
void NewLevelSelectManager::HideShowUnlockFX(bool state) {
    state ? dynamicLevelSelectController->SetCorrectUnlockedLevels()
          : Switch(unlockedAnimations, false);
}

// Must run before any difficulty is selected. It takes the normal colours from the first button
// while that is still undressed, and ReturnBtnToNormal() paints every button with them.
void NewLevelSelectManager::InitializeBtnColors() {
    if (const Ref<Object> easy = At(difficultyButtons, 0)) {
        const ButtonImages images(*easy);
        difficultyBtnNormalColor = images.face->color;
        difficultyOutlineNormalColor = images.outline->color;
    }
    SelectMediumMode();
}

void NewLevelSelectManager::ReturnBtnToNormal() {
    for (const Ref<Object>& button : difficultyButtons)
        Dress(button, 1, difficultyBtnNormalColor, difficultyOutlineNormalColor);
}

void NewLevelSelectManager::SelectDifficulty(int difficulty) {
    if (starting) return;
    // Resets every button, because the one dressed before is not looked up. The new choice is
    // dressed afterwards, or the reset would wipe it out.
    ReturnBtnToNormal();
    Dress(At(difficultyButtons, difficulty), kSelectedScale, difficultyBtnSelectedColor,
          difficultyOutlineSelectedColor);
    selectedDifficulty = difficulty;
}

void NewLevelSelectManager::StartLevel() {
    // The lock is tested first, so a refused press on a locked level leaves `starting` false and
    // the map usable.
    if (IsShownLevelLocked() || std::exchange(starting, true)) return;
    if (missionInfoAnimator) missionInfoAnimator->SetTrigger("finishInfo");
    if (DynamicDifficultyManager::instance)
        DynamicDifficultyManager::instance->DifficultySelected(selectedDifficulty);
    // The number is worked out now, not after the delay, so turning the page in the meantime
    // cannot change which level loads.
    Start("WaitAndStartLevel", WaitAndStartLevel(dynamicLevelSelectController->LevelNumber(level)));
}

Routine NewLevelSelectManager::WaitAndStartLevel(int number) {
    co_await Seconds(kStartDelay);
    UIManager::LoadScene(SceneName::OfLevel(number));
}

void NewLevelSelectManager::BackToMenu() {
    SceneManagement::Load(SceneName::kMenu);
}

void NewLevelSelectManager::SetLevelsUnlocked() {
    // Stays 0 if no level of the page is open, which the choice of the effect below tells apart
    // from 1.
    int highest = 0;
    for (int onPage = 1; onPage <= kLevelsPerWorld; ++onPage) {
        const std::string levelUnlockKey =
            Pref::LevelUnlocked(dynamicLevelSelectController->LevelNumber(onPage));
        if (!unblockAll) {
            Log::Debug("levelUnlocked: {}, is unlocked {}", levelUnlockKey,
                       Preferences::GetInt(levelUnlockKey));
            if (!Data::GetBool(levelUnlockKey)) continue;
        }
        if (const auto platform = At(levelsInScene, onPage - 1)) platform->UnlockLevel();
        highest = onPage;
    }
    const bool untouched = highest == 0 && dynamicLevelSelectController->currentWorld == 0;
    const bool allDone = highest == kLevelsPerWorld && Data::GetBool(Pref::kGameFinished);
    // Lights the effect of the highest open level: 3 gives index 2. On the first page with nothing
    // open, the 0 is raised to index 0. A highest level of 1 lights nothing, nor does a full page
    // once the game is finished.
    if (untouched || (highest > 1 && !allDone))
        Switch(At(unlockedAnimations, std::max(highest - 1, 0)), true);
}

} // namespace cubeburst
