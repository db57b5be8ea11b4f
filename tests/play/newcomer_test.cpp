/*
 * Plays the opening of the game as a new player would, from the launch through the tutorial and
 * the first two levels, following the on-screen guidance. Each stage waits for a scene or a text
 * before it acts, since loading and animations take varying time.
 */
#include "frame/data.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/time_manager.h"
#include "support/newcomer.h"

namespace cubeburst {
namespace {

using testing::Contains;

class Newcomer : public NewcomerTest {
protected:
    // Returns false when the time runs out, so the caller decides whether that ends the test.
    [[nodiscard]] bool Reaches(std::string_view scene, double seconds = 20) {
        return StepUntil([&] { return ShownScene() == scene; }, seconds);
    }

    /// Plays a scripted level from its start and checks that it was cleared on medium in time.
    void Clear(int number) {
        const std::string cleared = fmt::format("Level {} Cleared!", number);
        ASSERT_TRUE(Reaches(fmt::format("Level{}", number)));
        EXPECT_EQ(DynamicDifficultyManager::instance->m_DifficultySetting,
                  DynamicDifficultyManager::DifficultyRange::medium);
        ASSERT_TRUE(PlayAsGuided([&] { return testing::Value(Texts(), Contains(cleared)); },
                                 kPatientSeconds));
        const TimeManager& goals = *TimeManager::Instance();
        // Noted before the check, so the time is on record even when the goal is missed.
        Note(fmt::format("cleared {} in {}:{:02}", number, goals.m_MinutesToTest,
                         goals.m_SecondsToTest));
        EXPECT_TRUE(goals.CompletedInTime())
            << "took " << goals.m_MinutesToTest << ":" << goals.m_SecondsToTest;
    }

    static constexpr double kPatientSeconds = 400;
};

TEST_F(Newcomer, LearnsFromTheTutorialAndClearsBothGuidedLevelsInTime) {
    Launch();
    ASSERT_TRUE(Reaches("Tutorial", 30));
    ASSERT_TRUE(PlayAsGuided([&] { return ShownScene() == "Menu"; }, 300));
    ASSERT_TRUE(PlayAsGuided([&] { return testing::Value(Texts(), Contains("PLAY")); }, 20));
    Touch("PLAY");
    // A failed ASSERT inside Clear returns only from Clear; this wrapper makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Clear(1));

    Step(9); // the score counts up
    Touch("Next level");
    Step(1);
    TapKey("Escape"); // no rating yet
    ASSERT_TRUE(Reaches("LevelSelect"));
    Step(2);
    // This prompt may or may not appear, so it is dismissed only when its text is shown.
    if (testing::Value(Texts(), Contains("No thanks"))) Touch("No thanks");
    ASSERT_TRUE(StepUntil([&] { return testing::Value(Texts(), Contains("Start")); }))
        << "the next level's card never opened";
    Touch("Start");
    ASSERT_NO_FATAL_FAILURE(Clear(2));
}

} // namespace
} // namespace cubeburst
