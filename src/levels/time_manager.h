#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The levels' time goals.
class TimeManager : public Component {
    DECLARE_COMPONENT(TimeManager, Component);

public:
    inline static Ref<TimeManager> instance;

    std::vector<int> m_MinutesToBeat, m_SecondsToBeat;
    int m_LevelIndex = 0;

private:
    void OnCreate() override;
};

} // namespace cubeburst
