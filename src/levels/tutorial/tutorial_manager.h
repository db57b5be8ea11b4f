#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Leads through the tutorial.
class TutorialManager : public Component {
    DECLARE_COMPONENT(TutorialManager, Component);

public:
    /// True while the tutorial's director exists and is enabled.
    static bool isOn() { return static_cast<bool>(running); }

    void WeaponSwitched(int) {}
    void Skip() {}
    void SkipWithBackButton() {}

private:
    void OnEnable() override { running = this; }
    void OnDisable() override { running = {}; }

    inline static Ref<TutorialManager> running;
};

} // namespace cubeburst
