#include "levels/dynamic_difficulty_manager.h"

namespace cubeburst {

COMPONENT(DynamicDifficultyManager) {}

} // namespace cubeburst
