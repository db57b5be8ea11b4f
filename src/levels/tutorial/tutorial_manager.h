#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Leads through the tutorial.
class TutorialManager : public Component {
    DECLARE_COMPONENT(TutorialManager, Component);

public:
    void WeaponSwitched(int) {}
    void Skip() {}
    void SkipWithBackButton() {}
};

} // namespace cubeburst
