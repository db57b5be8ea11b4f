#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;

/// Counts kills that follow each other closely, and praises the count on a slow timer.
class killstreak : public Component {
    DECLARE_COMPONENT(killstreak, Component);

public:
    /// The seconds between timer calls, and also the number of calls that a streak outlasts its
    /// last kill by.
    int killTimer = 5;
    int countdown = 0; // timer calls left
    int enemiesKilled = 0;

    void AddKill();

private:
    void OnStart() override;
    void OnFrame() override;
    void StreakTimer();
    void Praise();
    void EndStreak();

    Ref<FPSPlayer> player;
    Ref<Object> killStreakText;
    int praisedKills = 0; // the count whose text was shown last
};

} // namespace cubeburst
