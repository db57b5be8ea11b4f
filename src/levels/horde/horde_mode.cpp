/*
 * Runs a horde game as a ring of timed routines. Counter shows the wave number and counts down,
 * then starts SpawnController, which brings in the wave while EnemyCounter watches how many
 * enemies are left. When none are left and spawning is over, WaitForNewWave either goes back to
 * Counter for the next wave or ends the game. The routines share currentWave and enemyCounter,
 * which change between waves only in WaitForNewWave, apart from the count of spawns. Two small
 * components stand beside this: one keeps a running time, the other sets an enemy on the player.
 */
#include "levels/horde/horde_mode.h"

#include "enemies/enemy_manager.h"
#include "enemies/ground/enemy.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "frame/singleton_behaviour.h"
#include "frame/utility/index_utility.h"
#include "player/camera/camera_kick.h"

namespace cubeburst {
namespace {

using Recorder = ABTest_HordeModeEventRecorder;

// The names under which routines are started, stopped and asked about. EnemyCounter and FinishGame
// find the other routines by these, so a routine must be started under the same name.
constexpr std::string_view kCounter = "Counter", kSpawnController = "SpawnController",
                           kEnemyCounter = "EnemyCounter", kSpawnObjects = "SpawnObjects",
                           kWaitForNewWave = "WaitForNewWave";

// Seconds
constexpr float kInitialWait = 2, kWaveNumberTime = 0.5f, kFirstCountDelay = 3,
                kEndMessageDelay = 0.3f;
constexpr int kCountdown = 3;

constexpr float kWholeArena = 1000; // metres
constexpr float kDropScatter = 5.5f;

// Count has to stay last, as it is the upper bound of the draw in DropItem.
enum class Drop { Nothing, Health, Weapon, Count };

/// Zero or empty when the list has no such entry.
template <class T>
T EntryOf(const std::vector<T>& list, int index) {
    // Lets a short list of rates or totals stand for zeros instead of reading past its end.
    return IndexUtility::OutOfBounds(list, index) ? T() : list[index];
}

template <class T>
T AnyOf(const std::vector<T>& list) {
    // No index fits an empty list, so the answer is then an empty value, which callers have to
    // check.
    return EntryOf(list, Random().Range(0, static_cast<int>(list.size())));
}

/// Looks the label up by its object's name when it is first needed.
void Show(Ref<Text>& label, std::string_view name, std::string text) {
    // Once the label is found it is kept and the search is not repeated. If nothing was found, the
    // next call searches again.
    if (const Ref<Object> found = label ? nullptr : FindObject(name)) label = found->Get<Text>();
    SetText(label, std::move(text));
}

} // namespace

COMPONENT(ABTest_HordeModeManager) {
    FIELDS(enemyManagerObject, uiResultScreen, spawnPoints, wavesSpawnRate,
           wavesNumberOfTotalEnemies, timeToWaitBetweenWaves);
    FIELDS(wave1Enemies, wave2Enemies, wave3Enemies, wave4Enemies, wave5Enemies, wave6Enemies,
           wave7Enemies, wave8Enemies, wave9Enemies, wave10Enemies);
    FIELDS(objectsSpawnPoints, objectSpawnRate, healthPack, weaponsList, currentWave, enemyCounter);
    OPERATIONS(InitialWait);
}

void ABTest_HordeModeManager::OnStart() {
    currentWave = enemyCounter = 0;
    if (enemyManagerObject) enemyManager = enemyManagerObject->Get<EnemyManager>();
    hordePanel = FindObject("horde_wave_panel");
    if (hordePanel) hordePanelAnim = hordePanel->Get<Animator>();
    radarPanel = FindObject("radar_panel");
    // Stays hidden during the waves; FinishGame shows it again, or OnDisable if the level is left
    // earlier.
    Switch(radarPanel, false);
    Show(enemyCounterTxt, "enemy_counter_text", "0");
    // The call is made by name, so renaming the method means changing this string and the
    // OPERATIONS entry as well.
    CallAfter("InitialWait", kInitialWait);
}

/// The HUD goes on to the next level.
void ABTest_HordeModeManager::OnDisable() {
    Switch(radarPanel, true);
}

void ABTest_HordeModeManager::InitialWait() {
    Log::Debug("Initial wait");
    Start(kCounter, Counter());
}

void ABTest_HordeModeManager::Trigger(std::string_view trigger) const {
    if (hordePanelAnim) hordePanelAnim->SetTrigger(trigger);
}

Routine ABTest_HordeModeManager::Counter() {
    Trigger("startWave");
    // Waves are counted from 0 inside and shown from 1.
    Show(waveNumberTxt, "wave_number_text", std::to_string(currentWave + 1));
    Show(waveTimerTxt, "wave_timer_text", "");
    co_await Seconds(kWaveNumberTime);
    // Zero is shown too: 3, 2, 1 and 0 stand for a second each, so spawning starts 4.5 seconds
    // after the wave number appears, counting the half second before.
    for (int left = kCountdown; left >= 0; --left) {
        SetText(waveTimerTxt, std::to_string(left));
        co_await Seconds(1);
    }
    Trigger("finishCounter");
    Start(kSpawnController, SpawnController());
    if (Recorder::instance) Recorder::instance->EnterWave(currentWave + 1);
}

Routine ABTest_HordeModeManager::SpawnController() {
    // Runs alongside this routine and uses the fact that it is still running to tell a lull from
    // the end of the wave.
    Start(kEnemyCounter, EnemyCounter());
    for (;;) {
        // The wait comes before the check, so a full wave ends one interval after its last enemy.
        // With a total of 10 and a rate of 2, enemies come at 2 to 20 seconds and the loop ends at
        // 22.
        co_await Seconds(EntryOf(wavesSpawnRate, currentWave));
        Log::Debug("CURRENT WAVE {}", currentWave);
        // A wave without an entry has a total of 0 and ends here before anything is spawned.
        if (enemyCounter >= EntryOf(wavesNumberOfTotalEnemies, currentWave)) break;
        SpawnEnemy();
        // Counts attempts, including those where SpawnEnemy found no template or point, so a wave
        // with missing data still comes to an end.
        ++enemyCounter;
    }
    Log::Debug("The wave has finished spawning");
    // SpawnObjects loops without end and is still running from the wave before. Without this stop,
    // drops would pile up from wave to wave.
    StopRoutine(kSpawnObjects);
    Start(kSpawnObjects, SpawnObjects());
}

const std::vector<Ref<Object>>& ABTest_HordeModeManager::TemplatesOfWave() const {
    const std::array waves{&wave1Enemies, &wave2Enemies, &wave3Enemies, &wave4Enemies,
                           &wave5Enemies, &wave6Enemies, &wave7Enemies, &wave8Enemies,
                           &wave9Enemies, &wave10Enemies};
    // A wave number out of range falls back to the first list. The array has ten entries, so
    // kWaves must not grow beyond that without adding to it.
    return *waves[currentWave >= 0 && currentWave < kWaves ? currentWave : 0];
}

void ABTest_HordeModeManager::SpawnEnemy() {
    const Ref<Object> original = AnyOf(TemplatesOfWave());
    const Ref<Transform> point = AnyOf(spawnPoints);
    if (!original || !point || !enemyManager) return;

    const Ref<Object> copy =
        Instantiate(*original, point->Position(), point->Rotation(), enemyManagerObject);
    if (const Ref<NavMeshAgent> agent = copy->Get<NavMeshAgent>()) agent->Warp(point->Position());
    baseEnemy = copy->Get<Enemy>();
    // Both distances become 1000 metres, so an enemy does not have to be near the player to notice
    // and follow.
    if (baseEnemy) baseEnemy->distance.follow = baseEnemy->distance.listen = kWholeArena;
    // Comes before SetEnemies because it makes the manager list its enemies anew.
    ShowEnemyCount();
    enemyManager->SetEnemies();
}

/// Has the manager list its enemies anew, and answers their number.
int ABTest_HordeModeManager::ShowEnemyCount() const {
    // Without a manager the count is 0, so waves end as soon as their spawning does.
    if (!enemyManager) return 0;
    enemyManager->FindEnemies();
    const int count = static_cast<int>(enemyManager->enemies.size());
    SetText(enemyCounterTxt, std::to_string(count));
    return count;
}

Routine ABTest_HordeModeManager::EnemyCounter() {
    co_await Seconds(kFirstCountDelay);
    // The first check falls four seconds after the start. The count stands first in the condition,
    // so the display is refreshed each second even while the spawner is still at work. Both parts
    // are needed: the player may clear the arena before the next enemy arrives, and that must not
    // end the wave.
    do {
        co_await Seconds(1);
    } while (ShowEnemyCount() > 0 || IsRoutineRunning(kSpawnController));
    Start(kWaitForNewWave, WaitForNewWave());
}

Routine ABTest_HordeModeManager::WaitForNewWave() {
    Trigger("finishWave");
    co_await Seconds(kEndMessageDelay);
    // currentWave is raised further down, so this still names the wave just won.
    Show(endWaveTxt, "end_wave_text", fmt::format("End of wave {}", currentWave + 1));
    co_await Seconds(timeToWaitBetweenWaves);
    if (currentWave >= kWaves - 1) {
        FinishGame();
        co_return;
    }
    ++currentWave;
    // Left at the old total, the counter could make the next SpawnController stop before it spawns
    // anything.
    enemyCounter = 0;
    Log::Debug("The new wave has begunnnnn");
    Start(kCounter, Counter());
}

void ABTest_HordeModeManager::FinishGame() {
    Log::Debug("The game has finished");
    // The drops would otherwise go on behind the result screen.
    StopRoutine(kSpawnObjects);
    if (Recorder::instance) Recorder::instance->HordeModeFinished();
    Trigger("finishGame");
    Switch({radarPanel, uiResultScreen}, true);
}

Routine ABTest_HordeModeManager::SpawnObjects() {
    for (;;) {
        // The interval is read afresh each round, so a changed rate takes effect after the wait in
        // progress.
        co_await Seconds(objectSpawnRate);
        DropItem();
    }
}

void ABTest_HordeModeManager::DropItem() const {
    const auto drop = Drop(Random().Range(0, static_cast<int>(Drop::Count)));
    if (drop == Drop::Nothing) return;
    const Ref<Object> item = drop == Drop::Weapon ? AnyOf(weaponsList) : healthPack;
    const Ref<Transform> point = AnyOf(objectsSpawnPoints);
    // With no weapon in the list, no health pack or no spawn point, this round drops nothing.
    if (!item || !point) return;
    // The item is shifted by up to 5.5 metres along one axis and in one direction, so the strip on
    // that side of a spawn point should be free.
    Instantiate(*item, point->Position() + kRight * Random().Range(0.f, kDropScatter),
                point->Rotation());
}

COMPONENT(ABTest_HordeModeEventRecorder) {
    FIELDS(timer, isCounting);
    OPERATIONS(EnterHordeMode, EnterWave, HordeModeFinished);
}

void ABTest_HordeModeEventRecorder::OnStart() {
    KeepFirstCopy(instance, *this);
    timer = 0;
    isCounting = true;
}

void ABTest_HordeModeEventRecorder::OnFrame() {
    // Clearing isCounting holds the time where it is, and it can go on from there.
    if (isCounting) timer += Time::Delta();
}

COMPONENT(assignEnemy) {
    FIELDS(enemy, player, targetspot);
}

void assignEnemy::OnStart() {
    targetspot = false;
    enemy = Get<Enemy>();
    // The player is reached through the main camera's kick component. If a link is missing, player
    // keeps the value it had.
    const Ref<CameraKick> kick = Camera::Main() ? Camera::Main()->Get<CameraKick>() : nullptr;
    if (kick && kick->playerObj) player = &kick->playerObj->transform();
    if (!enemy) return;
    enemy->target = player;
    enemy->state = Enemy::State::Follow;
}

void assignEnemy::OnFrame() {
    using enum Enemy::State;
    // The exchange sets the flag before the enemy is checked, so the rest runs on the first frame
    // at most. It repeats the assignment made in OnStart.
    if (std::exchange(targetspot, true) || !enemy) return;
    enemy->target = player;
    // An enemy that is already attacking is not interrupted, and a dead one must not be set
    // walking again.
    if (enemy->state != Attack && enemy->state != Dead) enemy->state = Follow;
}

} // namespace cubeburst
