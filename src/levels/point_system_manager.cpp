/*
 * Counts collected enemy blocks and their points, and registers with the Locator on creation so
 * other code can reach it.
 */
#include "levels/point_system_manager.h"

#include "frame/locator.h"

namespace cubeburst {

COMPONENT(PointSystemManager) {
    FIELDS(EnemyBlocksCollected, CollectingEnemyBlocks, PointsForEnemyBlock);
}

void PointSystemManager::OnCreate() {
    Locator::Add(*this);
}

void PointSystemManager::SetEnemyBlockPoints() {
    ++EnemyBlocksCollected;
    CollectingEnemyBlocks += PointsForEnemyBlock;
}

} // namespace cubeburst
