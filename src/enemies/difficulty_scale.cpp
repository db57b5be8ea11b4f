/*
 * Keeps a value in step with the changing difficulty by remembering the multiplier it already
 * contains.
 */
#include "enemies/difficulty_scale.h"

#include "engine/prelude.h"
#include "levels/dynamic_difficulty_manager.h"

namespace cubeburst {

float DifficultyScale::Scaled(float base) {
    if (!DynamicDifficultyManager::instance) return base;
    applied = DynamicDifficultyManager::instance->GetDifficulty();
    return base * applied;
}

float DifficultyScale::Rescaled(float value) {
    if (!DynamicDifficultyManager::instance) return value;
    const float current = DynamicDifficultyManager::instance->GetDifficulty();
    // A value of 80 scaled at 2 becomes 80 / 2 * 1.5 = 60 at 1.5.
    value = Divide(value, applied, value) * current;
    applied = current;
    return value;
}

} // namespace cubeburst
