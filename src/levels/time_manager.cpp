#include "levels/time_manager.h"

namespace cubeburst {

COMPONENT(TimeManager) {
    FIELDS(m_MinutesToBeat, m_SecondsToBeat, m_LevelIndex);
}

void TimeManager::OnCreate() {
    if (!instance) instance = this;
}

} // namespace cubeburst
