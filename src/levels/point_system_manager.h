/*
 * Two running totals that one call raises together: three blocks at the default 10 make 30 points.
 */
#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// One level's score.
class PointSystemManager : public Component {
    DECLARE_COMPONENT(PointSystemManager, Component);

public:
    int EnemyBlocksCollected = 0;
    int CollectingEnemyBlocks = 0;
    int PointsForEnemyBlock = 10;

    void SetEnemyBlockPoints();

private:
    void OnCreate() override;
};

} // namespace cubeburst
