#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class CubePickupManager;
class Enemy;
class FPSPlayer;
class killstreak;

/// Sets the ground enemies below its object on the player.
class EnemyManager : public Component {
    DECLARE_COMPONENT(EnemyManager, Component);

public:
    Ref<FPSPlayer> player;
    Ref<killstreak> killstreakCounter;
    /// The dead stay in it as empty entries.
    std::vector<Ref<Enemy>> enemies;
    Ref<CubePickupManager> cubeManager;

    void FindCubeManager();
    /// Lists the enemies that are switched on.
    void FindEnemies();
    /// Binds those that are not bound yet.
    void SetEnemies();

    int Children() const { return object().ChildCount(); }
    /// Empty when the index is out of range.
    Ref<Object> Item(int index) const { return object().Child(index); }

private:
    void OnCreate() override;
    void OnStart() override;
};

/// Counts its object's children every so often, for the level's end and the radar.
class NewEnemyManager : public Component {
    DECLARE_COMPONENT(NewEnemyManager, Component);

public:
    inline static Ref<NewEnemyManager> instance;

    // As of the last recount
    std::vector<Ref<Object>> enemies;
    int enemiesNumber = 0;

    void GetEnemies();

private:
    void OnCreate() override;
    /// Whatever left as it was created is not counted.
    void OnStart() override { Recount(); }
    void OnFrame() override;
    void Recount();

    float maxTime = 1; // seconds between recounts
    float timer = 0;
};

} // namespace cubeburst
