#pragma once

#include "support/marksman.h"

namespace cubeburst {

/// A test player who does what the hints ask.
class GuidedPlayTest : public MarksmanTest {
protected:
    /// From the tutorial's start to the menu, by the keys or by touch.
    testing::AssertionResult FinishTutorial();
    /// The running scripted level, by the keys, until its boss has fallen or it reaches the stage
    /// named `until`.
    testing::AssertionResult PlayScriptedLevel(std::string_view until = {});

private:
    void LookAround();
    void TakeSteps();
    void Attack(const Ref<Object>& target, float reach = 30);
    void FollowHint(std::string_view stage);
};

} // namespace cubeburst
