#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class RunLog;

/// What the play-test bot has seen over all the levels of a run.
class AIPlayerPersistent : public Component {
    DECLARE_COMPONENT(AIPlayerPersistent, Component);

public:
    template <class T>
    using PerLevel = std::array<T, 6>;

    /// A run lasts so many seconds of game time from the start of its level, and ends with a
    /// screenshot.
    static constexpr float kLongestRun = 1200;
    /// The game seconds between the last screenshot and the end, for its upload.
    static constexpr float kUploadSeconds = 8;

    /// The bot's run of one level. A reload because the bot is stuck carries it on; any other start
    /// of a level begins a new one.
    struct Run {
        std::string scene;
        float seconds = 0;
        int reloads = 0;
        /// The bot asked for the reload that comes next.
        bool reloading = false;
        std::optional<Vec3> stuckAt; // where the bot stood at the last reload
        bool ended = false;
        int lastBotFrame = -1;
        // What the run's report tells besides its time and reloads.
        int deaths = 0;
        int ammunitionRewards = 0;
        std::optional<std::string> clearedIn; // the level's own clock, as the game shows it
    };

    inline static Ref<AIPlayerPersistent> Instance;

    int enemieHits = 0;
    std::vector<Vec3> enemieDeathPos;
    /// Cleared when a result screen opens.
    bool doPlayerPositions = false;
    /// The bot is through the tutorial, and goes on from the menu into the game, as a player would.
    bool playsOn = false;
    int level = 0;

    // Figures for a report; the game itself fills in none of them.
    PerLevel<int> dieCounter{}, ammoCounter{}, weaponsSwitched{}, score{};
    PerLevel<int> shotsFired{}, weaponsPicked{}, ammosPicked{}, healthsPicked{};
    PerLevel<float> timeToFinish{};
    std::vector<Vec3> playerPositions;
    Run run;

    /// Sets `level` from the active scene's name; 0 outside a level.
    void GetLevelNumber();
    /// Takes the last screenshot, sends the run's page of the log and its row of statistics, and
    /// quits the game a little later, once per run.
    void EndRun(RunLog& log);

private:
    void OnCreate() override;
    void OnFrame() override;
    Routine WaitToEndPlayerAI();
    /// Answers the menu's pop-up, if one shows, and then presses Play.
    void PlayOn();
    void Report(RunLog& log) const;
};

} // namespace cubeburst
