#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Animator;
class Enemy;
class EnemyManager;
class Text;

/// Sends ten waves of enemies into an arena, and drops supplies between them.
class ABTest_HordeModeManager : public Component {
    DECLARE_COMPONENT(ABTest_HordeModeManager, Component);

public:
    static constexpr int kWaves = 10;

    /// Carries the EnemyManager, and becomes the parent of every enemy.
    Ref<Object> enemyManagerObject;
    /// Switched on after the last wave.
    Ref<Object> uiResultScreen;
    std::vector<Ref<Transform>> spawnPoints;

    // For each wave: the seconds between two enemies, their number, and their templates
    std::vector<float> wavesSpawnRate;
    std::vector<int> wavesNumberOfTotalEnemies;
    std::vector<Ref<Object>> wave1Enemies, wave2Enemies, wave3Enemies, wave4Enemies, wave5Enemies,
        wave6Enemies, wave7Enemies, wave8Enemies, wave9Enemies, wave10Enemies;
    float timeToWaitBetweenWaves = 4;

    std::vector<Ref<Transform>> objectsSpawnPoints;
    float objectSpawnRate = 10; // seconds between two chances of a drop
    Ref<Object> healthPack;
    std::vector<Ref<Object>> weaponsList;

    int currentWave = 0;  // from 0
    int enemyCounter = 0; // spawned in this wave

private:
    void OnStart() override;
    void OnDisable() override;

    void InitialWait();
    Routine Counter();
    Routine SpawnController();
    Routine EnemyCounter();
    Routine WaitForNewWave();
    Routine SpawnObjects();

    const std::vector<Ref<Object>>& TemplatesOfWave() const;
    void SpawnEnemy();
    int ShowEnemyCount() const;
    void DropItem() const;
    void FinishGame();
    void Trigger(std::string_view trigger) const;

    Ref<EnemyManager> enemyManager;
    Ref<Enemy> baseEnemy; // the last one spawned
    Ref<Object> hordePanel, radarPanel;
    Ref<Animator> hordePanelAnim;
    Ref<Text> enemyCounterTxt, waveNumberTxt, endWaveTxt, waveTimerTxt;
};

/// A clock that outlives the scenes, with the places at which the mode's analytics would attach.
class ABTest_HordeModeEventRecorder : public Component {
    DECLARE_COMPONENT(ABTest_HordeModeEventRecorder, Component);

public:
    inline static Ref<ABTest_HordeModeEventRecorder> instance;

    float timer = 0; // seconds
    bool isCounting = false;

    void EnterHordeMode() {}
    void EnterWave(int /*number*/) {}
    void HordeModeFinished() {}

private:
    void OnStart() override;
    void OnFrame() override;
};

/// Sets its enemy on the player from the first frame, in sight or not.
class assignEnemy : public Component {
    DECLARE_COMPONENT(assignEnemy, Component);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Enemy> enemy;
    Ref<Transform> player;
    bool targetspot = false; // the first frame is over
};

} // namespace cubeburst
