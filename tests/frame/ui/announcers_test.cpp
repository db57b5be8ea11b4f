/*
 * Checks two pieces of on-screen feedback in a played arena: the praise for a run of kills and the
 * icons that fly when something is picked up. The streak rows add kills between the calls of a
 * repeating timer and read one label after each call. The icon test sends more icons than the pool
 * holds and follows their images through the overlapping flights. Both depend on stepping game
 * time by amounts taken from the components themselves, so the steps follow those settings.
 */
#include "frame/ui/killstreak.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/ui/pickup_icons.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

/// Kills made before each timer call, and the praise that call shows ("" for none).
struct StreakRow {
    // Becomes the end of the generated test's name, so it must be unique among the rows and hold
    // only letters, digits and underscores.
    std::string_view name;
    std::vector<int> killsBeforeCall;
    // Must be as long as `killsBeforeCall`, because one text is collected per entry and the whole
    // lists are compared.
    std::vector<std::string_view> praised;
    int killsLeft; // in the streak after the last call
};

class KillStreakTest : public LevelTest, public testing::WithParamInterface<StreakRow> {};

TEST_P(KillStreakTest, PraiseComesAtTheTimerCallsForTheCountReachedByThen) {
    PlayArena("- {name: Enemies, components: [killstreak]}");
    const Ref<killstreak> streak = FindFirst<killstreak>();
    const Ref<Object> label = Find("Kill Streak");
    const float interval = static_cast<float>(streak->killTimer);

    std::vector<std::string> seen;
    for (const int kills : GetParam().killsBeforeCall) {
        for (int kill = 0; kill < kills; ++kill) streak->AddKill();
        // Hidden and emptied before each step, so that praise left from an earlier call can't be
        // taken for this one's.
        label->SetActive(false);
        SetText(label->Get<Text>(), "");
        // Off the beat of the calls, so that each step spans exactly one of them.
        Step(seen.empty() ? interval + 0.1 : interval);
        seen.push_back(label->IsActive() ? label->Get<Text>()->text : "");
    }
    EXPECT_THAT(seen, testing::ElementsAreArray(GetParam().praised));
    EXPECT_EQ(streak->enemiesKilled, GetParam().killsLeft);
}

// In "NineArePraisedOnce" the count is 9, 10 and 10 at the three calls, and just the first
// praises. In "EachKillRefillsTheCountdown" the kill before the fifth call, where a single kill
// would have ended, makes the count 2 and the sixth call leaves it there.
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

using PickupIcons = LevelTest;

// With a flight of F, the first icon leaves at 0 and again at about F/2. It must hide just after
// F, on the clock of its first call, while the others stay until about 1.5 F.
TEST_F(PickupIcons, IconsFlyInTurnAndEachHidesOnItsFirstClock) {
    PlayArena();
    const Ref<PickupIconsPool> pool = FindFirst<PickupIconsPool>();
    std::vector<Ref<IconNavigation>> icons;
    for (const Ref<Object>& child : pool->object().Children())
        icons.push_back(child->Get<IconNavigation>());
    // With a single icon there would be no other to stay visible when the first one hides.
    ASSERT_GE(icons.size(), 2);
    const auto shown = [&] {
        std::vector<bool> images;
        for (const Ref<IconNavigation>& icon : icons)
            images.push_back(icon->Get<Image>()->IsEnabled());
        return images;
    };
    const Vec3 home = icons[0]->transform().LocalPosition();
    const float flight = pool->timeToDisappear;

    pool->CallNextIcon();
    StepFrames(2);
    EXPECT_NE(icons[0]->transform().LocalPosition(), home) << "it flies";
    Step(flight / 2);
    // Once round the pool, so that the first icon is sent again while it still flies.
    for (std::size_t call = 0; call < icons.size(); ++call) pool->CallNextIcon();
    EXPECT_EQ(shown(), std::vector<bool>(icons.size(), true));

    // The extra 0.05 s carries the step past the end of the first flight, not just up to it.
    Step(flight / 2 + 0.05);
    std::vector<bool> afterFirstClock(icons.size(), true);
    afterFirstClock[0] = false;
    EXPECT_EQ(shown(), afterFirstClock);
    EXPECT_EQ(icons[0]->transform().LocalPosition(), home);

    Step(flight / 2);
    EXPECT_EQ(shown(), std::vector<bool>(icons.size(), false));
}

} // namespace
} // namespace cubeburst
