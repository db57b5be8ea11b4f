#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class EnemyManager;
class FPSPlayer;
class UIManager;

/// Counts a level's living enemies. When none is left it records the victory, and a little later
/// asks for the result screen.
class EnemyCounter : public Component {
    DECLARE_COMPONENT(EnemyCounter, Component);

public:
    /// Counts only the enemies of the NewEnemyManager.
    bool discardOldEnemyAIAgents = false;
    /// The level-complete texts, shown until the result screen opens.
    Ref<Object> banner;
    int enemyCount = 0;
    int enemiesInLevel = 0;

    const Ref<FPSPlayer>& GetPlayer() const { return player; }
    /// The objects that the count counts, each an enemy however it is built.
    std::vector<Ref<Object>> Counted() const;
    /// Does nothing once the result screen has been shown.
    void StartResultScreen();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    int CountEnemies() const;
    void EndLevel();
    void RecordVictory(int level);
    void ReportVictory() const;
    bool AwardWeapon(int index) const;
    void ShowOutcome(int index, bool hasWeapon) const;

    Ref<UIManager> UI;
    Ref<FPSPlayer> player;
    Ref<EnemyManager> manager;
    Ref<Object> m_LookControl;
    std::string m_EnemiesKilled;
    bool m_SendOffLevelComplete = true; // the victory is still to be recorded
    bool m_ClockAlreadyBeaten = false;  // the level's weapon was the player's before this run
    bool resultsShown = false;
};

} // namespace cubeburst
