#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Dropdown;
class Toggle;

/// The testers' panel, its first child: it queues levels for the bot, each with a speed and a
/// difficulty, and plays the next one at each start. While it exists the bot plays every level.
class AIPlayerSettingsMenu : public Component {
    DECLARE_COMPONENT(AIPlayerSettingsMenu, Component);

public:
    struct Run {
        int level = 1;
        int speed = 1;
        int difficulty = 0;

        bool operator==(const Run&) const = default;
    };

    inline static Ref<AIPlayerSettingsMenu> Instance;

    /// The most repeats of a level that it offers.
    int numberOfTimesSet = 10;
    /// A row's children are five drop-down lists: repeats, first level, last level, speed and
    /// difficulty. The simple mode has this one row.
    Ref<Object> simpleRow;
    Ref<Toggle> Advance;
    Ref<Object> AdvanceWindow;
    /// The advanced mode's rows are copies of `NodePrefab` under `nodesRoot`.
    Ref<Object> nodesRoot, NodePrefab;

    /// The queue, as the last start read it.
    std::vector<Run> levelsToBePlayed;
    /// The place in the queue of the next run.
    int indexHead = 0;
    float timeSpeed = 1;

    void OnTestStarts();
    void OnAdvanceModeChange();
    void AddAdvanceNode();
    /// The last row stays.
    void RemoveAdvanceNode();
    void reloadLevel();

private:
    struct Row {
        Ref<Object> object;
        Ref<Dropdown> numberOfTimes, LevelsFrom, LevelsTo, Speed, Difficulty;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnAfterFrame() override;

    Row SetUpRow(Object& rowObject);
    static void OnLevelFromChange(const Row& row);
    void Enqueue(const Row& row);
    void ShowPanel(bool on);
    bool IsAdvanced() const;

    Row simple;
    std::vector<Row> listOfNodes;
    bool sceneIsNew = false;
};

} // namespace cubeburst
