/*
 * Holds two managers of the enemies below an object. One registers itself on creation and at start
 * binds the ground enemies to the player; the other keeps a list and a count of the children,
 * renewed on a timer.
 */
#include "enemies/enemy_manager.h"

#include "enemies/ground/enemy.h"
#include "engine/physics/collider.h"
#include "frame/locator.h"
#include "frame/ui/killstreak.h"
#include "levels/economy/cube_pickup_manager.h"
#include "player/fps_player.h"

namespace cubeburst {

COMPONENT(EnemyManager) {
    FIELDS(player, killstreakCounter, enemies, cubeManager);
    OPERATIONS(FindCubeManager, FindEnemies, SetEnemies);
}

void EnemyManager::OnCreate() {
    Locator::Add(*this);
}

void EnemyManager::OnStart() {
    if (!cubeManager) FindCubeManager();
    if (enemies.empty()) FindEnemies();
    SetEnemies();
}

void EnemyManager::FindCubeManager() {
    cubeManager = Locator::Get<CubePickupManager>();
}

void EnemyManager::FindEnemies() {
    enemies = object().GetAllInChildren<Enemy>();
}

void EnemyManager::SetEnemies() {
    // Without a player nothing is bound. A later call can catch up, as it skips those already
    // bound.
    if (!Locator::Fetch(player)) return;
    const Ref<Collider> body = player->Get<Collider>();
    // Empty bounds leave BaseEnemy::set() false, so such enemies are bound again on the next call.
    const Bounds bounds = body ? body->GetBounds() : Bounds();
    for (const Ref<Enemy>& enemy : enemies) {
        if (enemy && !enemy->set()) enemy->Bind(*this, player->transform(), bounds);
    }
}

COMPONENT(NewEnemyManager) {
    FIELDS(enemies, maxTime, enemiesNumber);
}

void NewEnemyManager::OnCreate() {
    if (instance) {
        // The first manager stays the instance; a later one removes its own object.
        object().Destroy();
    } else {
        instance = this;
    }
    Recount();
}

void NewEnemyManager::OnFrame() {
    timer += Time::Delta();
    if (timer >= maxTime) Recount();
}

void NewEnemyManager::GetEnemies() {
    // Renews the list alone; enemiesNumber waits for Recount.
    enemies = object().Children();
}

void NewEnemyManager::Recount() {
    timer = 0;
    GetEnemies();
    enemiesNumber = static_cast<int>(enemies.size());
}

} // namespace cubeburst
