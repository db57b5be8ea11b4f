/*
 * Keeps one quality level for the whole program, High at the start and after a reset, and looks up
 * its budget in a table.
 */
#include "engine/render/quality.h"

#include "engine/core/reset.h"

namespace cubeburst {
namespace {

QualityLevel currentLevel = QualityLevel::High;
const ResetWithEngine reset([] { currentLevel = QualityLevel::High; });

// The level's value is the index here, so the entries must keep the order of QualityLevel. The
// empty last one takes the defaults, which are full quality.
constexpr Quality::Budget kBudgets[] = {
    {.resolution = 0.5f, .terrainLights = false, .particleStride = 3, .blobShadows = false},
    {.resolution = 0.7f, .terrainLights = false, .particleStride = 2},
    {},
};

} // namespace

QualityLevel Quality::Level() {
    return currentLevel;
}

void Quality::SetLevel(QualityLevel level) {
    currentLevel = level;
}

void Quality::Decrease() {
    SetLevel(Level() == QualityLevel::High ? QualityLevel::Medium : QualityLevel::Low);
}

void Quality::Increase() {
    SetLevel(Level() == QualityLevel::Low ? QualityLevel::Medium : QualityLevel::High);
}

const Quality::Budget& Quality::Current() {
    return kBudgets[static_cast<int>(currentLevel)];
}

} // namespace cubeburst
