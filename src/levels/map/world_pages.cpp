/*
 * Builds one page of levels for each world, shows a single page at a time and slides between them,
 * and lays out the buttons of the world map. DynamcLevelSelectController keeps `currentWorld`,
 * from which level numbers, pictures, locks and stars follow, so it is changed before a page is
 * dressed. Dressing also hands the page's platforms and unlock effects to NewLevelSelectManager,
 * and can start the zoom to the next level. WorldMapManager takes its number of worlds from that
 * controller.
 */
#include "levels/map/world_pages.h"

#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/shortcut.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/launch_controller.h"
#include "frame/preference_keys.h"
#include "frame/utility/index_utility.h"
#include "levels/level_table.h"
#include "levels/map/new_level_select_manager.h"

namespace cubeburst {
namespace {

using IndexUtility::At;

constexpr int kButtonCell = 1;
constexpr int kSeededWorlds = 6;

// Level 1 is open whatever is saved. With a LaunchController, a level above its count stays closed
// even if its key says otherwise; without one, only the key decides.
bool IsUnlocked(int level) {
    if (LaunchController::Instance && level > LaunchController::Instance->levelCount())
        return level == 1;
    return level == 1 || Data::GetBool(Pref::LevelUnlocked(level));
}

} // namespace

COMPONENT(WorldController) {
    FIELDS(worldNumber);
}

COMPONENT(DynamcLevelSelectController) {
    FIELDS(numberOfWorlds, currentWorld, LSM, worldPrefab, worldsContainer, worldsCenter, pivots,
           translationVelocity, stadistics, levelNumbers, backdrops, backArrow, forwardArrow,
           translateActive);
    OPERATIONS(BackButton, ForwardButton, ShowWorld);
}

void DynamcLevelSelectController::OnStart() {
    NLSM = Get<NewLevelSelectManager>();
    if (!LSM) LSM = Get<LevelSelectionManager>();
    // The pages must exist before progress picks one, and `NLSM` must be set before that page is
    // dressed.
    InitWorlds();
    SetCorrectWorldByProgress();
}

void DynamcLevelSelectController::InitWorlds() {
    for (int world = 0; world < std::max(numberOfWorlds, 1); ++world) {
        // The first page is `worldPrefab` itself and the others are copies of it, made before
        // DressPage() has changed it. There is at least one page, even when `numberOfWorlds` is 0.
        const Ref<Object> page =
            world == 0 ? worldPrefab : Instantiate(*worldPrefab, worldsContainer);
        if (world > 0) page->name = fmt::format("World{}", world);
        worlds.push_back(page->Get<WorldController>());
        worlds.back()->worldNumber = world;
        worldsTransform.push_back(page->Get<LayoutRect>());
    }
}

void DynamcLevelSelectController::SetCorrectWorldByProgress() {
    const int last = Preferences::GetInt(Pref::kLastLevelProgression);
    Log::Debug("LastLevel {}, world {}", last, last / kLevelsPerWorld);
    if (!Preferences::HasKey(Pref::kLastLevelProgression))
        Preferences::SetInt(Pref::kLastLevelProgression, 0);
    // Progress can point past the last page, as after its final level, while DressPage() indexes
    // `worlds` without a check; hence the clamp.
    currentWorld = IndexUtility::Clamp(worlds, last / kLevelsPerWorld);
    DressPage();
    SetStadistics();
}

void DynamcLevelSelectController::ShowWorld(int world) {
    // Allows one more zoom, and does so ahead of the checks, so a request for the page already on
    // show counts too.
    onFirstTime = true;
    if (!translateActive && world != currentWorld && !IndexUtility::OutOfBounds(worlds, world))
        SlideTo(world);
}

void DynamcLevelSelectController::SlideTo(int world) {
    const bool forward = world > currentWorld;
    direction = forward ? -1 : 1;
    translateActive = true;
    // Changed at the start of the slide, not its end: DressPage() and OnFrame() both work on the
    // incoming page, and the old one disappears at once.
    currentWorld = world;
    // Going forward moves the page towards smaller x, so pivot 0 must lie at a larger x than the
    // centre, and pivot 1 at a smaller one. Otherwise OnFrame() would end the slide on its first
    // frame.
    worldsTransform[world]->position = pivots[forward ? 0 : 1]->position;
    Switch(stadistics, false);
    DressPage();
}

/// Shows the current page alone. Its pictures are drawn only now, to keep the map quick to open.
void DynamcLevelSelectController::DressPage() {
    for (int world = 0; world < std::ssize(worlds); ++world) {
        Switch(worlds[world], world == currentWorld);
        Switch(At(backdrops, world), world == currentWorld);
    }
    Switch(backArrow, IndexUtility::Left(currentWorld));
    Switch(forwardArrow, IndexUtility::Right(currentWorld, worlds));

    const Asset<LevelTable> table = LevelTable::Get();
    for (int index = 0; index < kLevelsPerWorld; ++index) {
        // `index` starts at 0, one below the place on the page, so LevelNumber() gives the table's
        // row instead of the level's number. If pages held five levels, the second would begin at
        // row 5.
        const std::string picture = At(table->levels, LevelNumber(index)).picture;
        if (!picture.empty())
            worlds[currentWorld]->object().Child(index)->Get<Image>()->sprite =
                Asset<Texture>::Load(picture);
    }
    ChangeUnlockFXs();
}

void DynamcLevelSelectController::OnFrame() {
    if (!translateActive) return;
    Vec2& position = worldsTransform[currentWorld]->position;
    position.x += translationVelocity * direction * Time::Delta();
    // Negative while the page is still on its way. Going forward with the centre at 0, x = 30
    // gives -30 and the slide goes on; x = -4 gives 4, so the page has passed the centre and is
    // set exactly on it below.
    if ((position.x - worldsCenter->position.x) * direction < 0) return;
    position = worldsCenter->position;
    translateActive = false;
    SetStadistics();
}

void DynamcLevelSelectController::SetStadistics() {
    Switch(stadistics, true);
    for (int index = 0; index < std::ssize(levelNumbers); ++index)
        SetText(levelNumbers[index], std::to_string(LevelNumber(index + 1)));
    // Stars and ranks are looked up through `currentWorld`, so they are refreshed here, once the
    // new page is in place.
    NLSM->SetStars();
    NLSM->GetLeaderboardData();
}

void DynamcLevelSelectController::ChangeUnlockFXs() {
    NLSM->unlockedAnimations.clear();
    // Relies on the layout of a page: its first children are the platforms in level order, and the
    // first child of each is its unlock effect.
    for (int index = 0; index < kLevelsPerWorld; ++index)
        NLSM->unlockedAnimations.push_back(worlds[currentWorld]->object().Child(index)->Child(0));
    Switch(NLSM->unlockedAnimations, false);
    SetCorrectUnlockedLevels();
}

void DynamcLevelSelectController::SetCorrectUnlockedLevels() {
    const int position = UnlockPlatforms();
    const int next = Preferences::GetInt(Pref::kNextLevelIndex);
    Log::Debug("correctUnlockedLevel: {}, position: {}", next, position);
    // The effect marks the highest open level of this page only if that is level 1 or the level
    // saved as next. An older page, whose highest level is neither, shows none.
    if (LevelNumber(position) == 1 || IsThisTheCorrectWorldToShowParticle(position, next)) {
        Log::Debug("FX Last unlocked level {}", position - 1);
        Switch(At(NLSM->unlockedAnimations, position - 1), true);
    }
    ZoomIfDue();
}

/// Answers the highest unlocked level within the page, or 1.
int DynamcLevelSelectController::UnlockPlatforms() {
    NLSM->levelsInScene = worlds[currentWorld]->object().GetAllInChildren<LevelSelected>();
    // Starts at 1 so that a page with every level locked still gives a valid place, and `position
    // - 1` a valid index. An open level after a locked one still raises it.
    int highest = 1;
    for (int onPage = 1; onPage <= std::ssize(NLSM->levelsInScene); ++onPage) {
        const bool unlocked = IsUnlocked(LevelNumber(onPage));
        NLSM->levelsInScene[onPage - 1]->SetLocked(!unlocked);
        if (unlocked) highest = onPage;
    }
    // Keys and the controller start from the level that was reached last.
    for (const Ref<LevelSelected>& platform : NLSM->levelsInScene) {
        if (const auto focus = platform->Get<FirstFocus>())
            focus->SetEnabled(platform->level == highest);
    }
    return highest;
}

bool DynamcLevelSelectController::IsThisTheCorrectWorldToShowParticle(int position,
                                                                      int lastUnlocked) const {
    if (LevelNumber(position) != lastUnlocked) return false;
    Log::Debug("Particle Effect set on position: {}", position);
    return true;
}

void DynamcLevelSelectController::ZoomIfDue() {
    const int level = Preferences::GetInt(Pref::kLevelToZoom);
    Log::Debug("LevelToZoom {}, isThisTheCorrectWorldToZoom {}, currentWorld {}", level,
               level / kLevelsPerWorld, currentWorld);
    // Numbers count from 1, so 1 is taken off before dividing. With five levels to a page, level 5
    // gives world 0 and level 6 gives world 1. A stored 0 is treated as level 1.
    const int itsWorld = (std::max(level, 1) - 1) / kLevelsPerWorld;
    // The exchange comes last, so the single zoom is used up only when this page is the right one
    // and there is a manager to run it.
    if (!LSM || itsWorld != currentWorld || !std::exchange(onFirstTime, false)) return;
    Switch(LSM, true);
    // Set before the routine is made, because ZoomInToLevel() works out the place on the page from
    // it.
    LSM->currentWorld = Preferences::GetInt(Pref::kLastLevelProgression) / kLevelsPerWorld;
    Start(LSM->ZoomInToLevel());
}

COMPONENT(WorldMapManager) {
    FIELDS(DLSC, rootContent, nodes, seed, seedA, seedB, alphabethSeed, buttonNode, onWorldChosen);
    OPERATIONS(SetWorldMap);
}

void WorldMapManager::OnStart() {
    if (!DLSC) DLSC = FindFirst<DynamcLevelSelectController>();
    SetWorldMap();
}

void WorldMapManager::SetWorldMap() {
    if (!rootContent || !DLSC) return;
    buttonNode.clear();
    // Each world needs a character of `alphabethSeed` for its label, so the length of that limits
    // the count.
    const int worldCount = std::min(DLSC->numberOfWorlds, static_cast<int>(alphabethSeed.size()));
    AddCells(seed);
    // `seed` covers the first six worlds and is laid out whole whatever the count. From there on
    // the patterns alternate: world 7 takes `seedA`, world 8 `seedB`.
    for (int world = kSeededWorlds + 1; world <= worldCount; ++world)
        AddCells(world % 2 == 1 ? seedA : seedB);
    for (int index = 0; index < std::ssize(buttonNode); ++index) SetUpButton(index, worldCount);
}

void WorldMapManager::AddCells(const std::vector<int>& kinds) {
    for (const int kind : kinds) {
        const Ref<Object> node = At(nodes, kind);
        if (!node) continue;
        const Ref<Object> cell = Instantiate(*node, rootContent);
        // Only button cells are kept, in the order they are laid out. That order gives each its
        // index, which is what `onWorldChosen` receives.
        if (kind == kButtonCell) buttonNode.push_back(cell);
    }
}

void WorldMapManager::SetUpButton(int index, int worldCount) {
    Object& cell = *buttonNode[index];
    cell.name = fmt::format("button{}", index);
    if (index < std::ssize(alphabethSeed))
        SetText(cell.GetInChildren<Text>(), {alphabethSeed[index]});
    const auto button = cell.Get<Button>();
    if (!button) return;
    // With a single world there is nothing to choose, so the buttons of the first six are
    // disabled.
    if (index < kSeededWorlds) button->interactable = worldCount > 1;
    button->onClick.Add(*this, [this, index] { onWorldChosen(index); });
}

} // namespace cubeburst
