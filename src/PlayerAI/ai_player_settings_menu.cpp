/*
 * Turns rows of drop-down lists into a queue of bot runs and starts one run per call of
 * OnTestStarts. That method rebuilds the queue from the rows, takes the entry at `indexHead`,
 * applies its difficulty and speed and loads its level. The scene-loaded handler then hides the
 * panel and raises `sceneIsNew`; OnAfterFrame uses that flag to switch the bot on, and keeps the
 * chosen speed in force. Rows must pass through SetUpRow before they are read, because it fills
 * their lists.
 */
#include "PlayerAI/ai_player_settings_menu.h"

#include "PlayerAI/ai_player.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "frame/launch_controller.h"
#include "frame/scene_management.h"
#include "frame/singleton_behaviour.h"
#include "frame/ui/ui_manager.h"
#include "levels/dynamic_difficulty_manager.h"

namespace cubeburst {
namespace {

constexpr int kTopSpeed = 10;
constexpr int kMenuOverlay = 3; // among the UI root's children

std::vector<std::string> Numbers(int first, int last, std::string_view prefix = {}) {
    std::vector<std::string> texts;
    for (int number = first; number <= last; ++number)
        texts.push_back(fmt::format("{}{}", prefix, number));
    return texts;
}

// A text that is no plain number gives 0, which Enqueue takes as a level list without choices. The
// speed labels carry an `x`, so the speed is read by index instead.
int ChosenNumber(const Dropdown& list) {
    return ParseInt(list.SelectedText()).value_or(0);
}

int LevelCount() {
    return LaunchController::Instance ? LaunchController::Instance->levelCount() : 0;
}

} // namespace

COMPONENT(AIPlayerSettingsMenu) {
    FIELDS(numberOfTimesSet, simpleRow, Advance, AdvanceWindow, nodesRoot, NodePrefab, indexHead,
           timeSpeed);
    OPERATIONS(OnTestStarts, OnAdvanceModeChange, AddAdvanceNode, RemoveAdvanceNode, reloadLevel);
}

void AIPlayerSettingsMenu::OnCreate() {
    KeepFirstCopy(Instance, *this);
}

void AIPlayerSettingsMenu::OnEnable() {
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) {
        ShowPanel(false);
        sceneIsNew = true;
    });
}

void AIPlayerSettingsMenu::OnDisable() {
    Scenes::Loaded().Remove(*this);
}

void AIPlayerSettingsMenu::OnStart() {
    simple = SetUpRow(*simpleRow);
    AddAdvanceNode();
}

void AIPlayerSettingsMenu::OnAfterFrame() {
    if (Input::Pressed("Tester Panel")) ShowPanel(!object().Child(0)->IsActiveSelf());

    // The bot switches itself off as it starts, so this has to come after that.
    if (std::exchange(sceneIsNew, false)) {
        if (const Ref<AIPlayer> bot = FindFirst<AIPlayer>()) bot->isActive = true;
    }
    // A level's start, a revive and every pop-up go back to full speed; pauses are left alone.
    if (SceneManagement::IsLevel() && Time::Scale() == 1) Time::SetScale(timeSpeed);
}

void AIPlayerSettingsMenu::ShowPanel(bool on) {
    Switch(object().Child(0), on);
}

bool AIPlayerSettingsMenu::IsAdvanced() const {
    return Advance && Advance->IsOn();
}

void AIPlayerSettingsMenu::OnAdvanceModeChange() {
    Switch(AdvanceWindow, IsAdvanced());
    Switch(simpleRow, !IsAdvanced());
}

void AIPlayerSettingsMenu::AddAdvanceNode() {
    const Ref<Object> row = Instantiate(*NodePrefab, nodesRoot);
    listOfNodes.push_back(SetUpRow(*row));
    row->SetActive(true);
}

void AIPlayerSettingsMenu::RemoveAdvanceNode() {
    if (listOfNodes.size() <= 1) return;
    Destroy(listOfNodes.back().object);
    listOfNodes.pop_back();
}

AIPlayerSettingsMenu::Row AIPlayerSettingsMenu::SetUpRow(Object& rowObject) {
    const auto list = [&](int index, std::vector<std::string> options) {
        const Ref<Dropdown> dropdown = rowObject.Child(index)->Get<Dropdown>();
        dropdown->options = std::move(options);
        return dropdown;
    };
    const Row row{.object = &rowObject,
                  .numberOfTimes = list(0, Numbers(1, numberOfTimesSet)),
                  .LevelsFrom = list(1, Numbers(1, LevelCount())),
                  .LevelsTo = list(2, Numbers(1, LevelCount())),
                  .Speed = list(3, Numbers(1, kTopSpeed, "x")),
                  .Difficulty = list(4, {"Easy", "Medium", "Hard"})};
    // The handler holds its own copy of the row's references, so it stays valid when `listOfNodes`
    // grows and moves its rows.
    row.LevelsFrom->onValueChanged.Add(*this, [row](int) { OnLevelFromChange(row); });
    return row;
}

void AIPlayerSettingsMenu::OnLevelFromChange(const Row& row) {
    // Both numbers are read before the options change, since the new index depends on them. With
    // 20 levels, a first level of 5 and a last of 8, the list becomes 5 to 20 and index 3 shows 8
    // again.
    const int first = ChosenNumber(*row.LevelsFrom);
    const int last = ChosenNumber(*row.LevelsTo);
    row.LevelsTo->options = Numbers(first, LevelCount());
    row.LevelsTo->SetValue(last - first);
}

// From level 2 to 3 with two repeats, this adds 2, 2, 3, 3: a level's repeats stay together.
void AIPlayerSettingsMenu::Enqueue(const Row& row) {
    const int times = ChosenNumber(*row.numberOfTimes);
    const int first = ChosenNumber(*row.LevelsFrom);
    const int last = ChosenNumber(*row.LevelsTo);
    if (first == 0) return;
    Log::Debug("Number of test runs: {}, From level: {}, To Level {}", times, first, last);
    // A last level below the first counts as the first, so the row still queues one level.
    for (int level = first; level <= std::max(first, last); ++level) {
        // Speed index 0 reads `x1`, hence the added one; the difficulty stays an index, 0 for
        // Easy.
        const Run run{level, row.Speed->GetValue() + 1, row.Difficulty->GetValue()};
        levelsToBePlayed.insert(levelsToBePlayed.end(), times, run);
    }
}

void AIPlayerSettingsMenu::OnTestStarts() {
    levelsToBePlayed.clear();
    for (const Row& row : IsAdvanced() ? listOfNodes : std::vector{simple}) Enqueue(row);
    if (levelsToBePlayed.empty()) return;
    // The place outlives the rebuilt queue, so successive starts walk through it: with four runs,
    // the fifth start finds 4 here and begins again at 0. A queue that became shorter is caught
    // too.
    if (indexHead >= std::ssize(levelsToBePlayed)) indexHead = 0;
    const Run run = levelsToBePlayed[indexHead++];

    if (const auto& manager = DynamicDifficultyManager::instance)
        manager->DifficultySelected(run.difficulty);
    timeSpeed = static_cast<float>(run.speed);
    Time::SetScale(timeSpeed);
    SceneManagement::Load(SceneName::OfLevel(run.level));
    ShowPanel(false);
    if (UIManager::instance) Switch(UIManager::instance->object().Child(kMenuOverlay), false);
}

// Leaves the queue and `indexHead` alone, so the same level starts over at the same speed.
void AIPlayerSettingsMenu::reloadLevel() {
    SceneManagement::Load(SceneManagement::Name());
}

} // namespace cubeburst
