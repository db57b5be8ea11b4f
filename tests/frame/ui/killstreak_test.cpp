/*
 * Checks which praise a run of kills earns, and when the run ends. Each row adds kills between the
 * calls of a repeating timer, and the test reads the label after each call and the count after the
 * last. Steps are measured in the component's own `killTimer`, so the rows speak of calls and not
 * of seconds.
 */
#include "frame/ui/killstreak.h"

#include "engine/ui/text.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

/// Kills made before each timer call, and the praise that call shows ("" for none).
struct StreakRow {
    std::string_view name;
    // One entry per timer call; 0 lets a call pass without a new kill.
    std::vector<int> killsBeforeCall;
    std::vector<std::string_view> praised;
    int killsLeft; // in the streak after the last call
};

class KillStreakTest : public LevelTest, public testing::WithParamInterface<StreakRow> {};

TEST_P(KillStreakTest, PraiseComesAtTheTimerCallsForTheCountReachedByThen) {
    PlayArena("- {name: Enemies, components: [killstreak]}");
    const Ref<killstreak> streak = FindFirst<killstreak>();
    const Ref<Object> label = Find("Kill Streak");
    const float interval = static_cast<float>(streak->killTimer);

    // One text per call, empty when the label stayed hidden.
    std::vector<std::string> seen;
    for (const int kills : GetParam().killsBeforeCall) {
        for (int kill = 0; kill < kills; ++kill) streak->AddKill();
        label->SetActive(false);
        SetText(label->Get<Text>(), "");
        // Off the beat of the calls, so that each step spans exactly one of them.
        Step(seen.empty() ? interval + 0.1 : interval);
        seen.push_back(label->IsActive() ? label->Get<Text>()->text : "");
    }
    EXPECT_THAT(seen, testing::ElementsAreArray(GetParam().praised));
    EXPECT_EQ(streak->enemiesKilled, GetParam().killsLeft);
}

// In "FromTwoToFive" the calls find 2 and then 5 kills, so the praise for the counts between is
// skipped. "OneKillEndsAfterFiveCalls" shows a streak running out: its one kill is gone from the
// count after the fifth call.
INSTANTIATE_TEST_SUITE_P(
    Rows, KillStreakTest,
    testing::Values(StreakRow{"DoubleThenTriple", {2, 1}, {"double kill!", "triple kill!"}, 3},
                    StreakRow{"ThreeAtOnceSkipDouble", {3}, {"triple kill!"}, 3},
                    StreakRow{"FromTwoToFive", {2, 3}, {"double kill!", "kill Machine!"}, 5},
                    StreakRow{"NineArePraisedOnce", {9, 1, 0}, {"impossible!", "", ""}, 10},
                    StreakRow{
                        "OneKillEndsAfterFiveCalls", {1, 0, 0, 0, 0}, {"", "", "", "", ""}, 0},
                    StreakRow{"EachKillRefillsTheCountdown",
                              {1, 0, 0, 0, 1, 0},
                              {"", "", "", "", "double kill!", ""},
                              2}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace cubeburst
