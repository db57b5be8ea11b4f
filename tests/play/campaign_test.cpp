/*
 * Plays every level in order on one save, through the tutorial, the map, the shop and the closing
 * reward, and then launches again to see what was kept. The loop alternates between Win, which
 * ends on the map, and StartFromMap, with a detour through Equip when a new weapon was unlocked.
 * Each helper expects to begin on the screen where the one before it ended, so their order cannot
 * be changed freely.
 */
#include "support/campaign.h"

#include "levels/map/world_pages.h"
#include "levels/results/result_screen_controller.h"
#include "levels/shop/weapon_carousel.h"
#include "services/companion/transition_save_system.h"
#include "support/guided_play.h"

namespace cubeburst {
namespace {

/// Plays one save from end to end, and changes scene only by the game's own buttons.
class Campaign : public GuidedPlayTest {
protected:
    // The scene's name is not enough, as the loading screen may still cover it. A failed ASSERT
    // leaves only this helper, so callers that carry on afterwards wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Arrive(std::string_view scene) {
        ASSERT_TRUE(StepUntil([&] {
            return SceneManagement::Name() == scene && !Shown("Loading Screen");
        })) << "never got to "
            << scene << " from " << SceneManagement::Name() << testing::PrintToString(Texts());
        Step(1);
        if (Shown("Power-up Offer")) Press("Escape");
    }

    void Win(int number) {
        ASSERT_NO_FATAL_FAILURE(Arrive(SceneName::OfLevel(number)));
        ASSERT_TRUE(number < kFirstUnscriptedLevel ? PlayScriptedLevel() : ClearLevel());
        ASSERT_TRUE(
            StepUntil([] { return static_cast<bool>(FindFirst<ResultScreenController>()); }, 15));
        Step(9); // the score counts up
        ASSERT_THAT(Texts(), testing::Contains(fmt::format("Level {} Cleared!", number)));
        Click("Results/Buttons/Next");
        StepFrames(3);
        // The request to rate the game appears on some wins only, and it has to be closed before
        // the map is awaited.
        if (Shown("Rate Us")) Press("Escape");
        Arrive(SceneName::kLevelSelect);
    }

    void LeaveMap() {
        // An open info panel takes the first Escape, so leaving the map then needs a second one.
        if (Shown("LevelSelectCanvas/Info")) Press("Escape");
        Press("Escape");
        Arrive(SceneName::kMenu);
    }

    /// From the map to the shop and back. The two slots take turns.
    void Equip(WeaponID weapon) {
        ASSERT_NO_FATAL_FAILURE(LeaveMap());
        Click("Column/Weapons");
        ASSERT_NO_FATAL_FAILURE(Arrive("WeaponUpgrade"));
        const auto row = FindFirst<WeaponWorldSpacePage>();
        // Presses at most once for each weapon in the row, so one that is not there ends the loop
        // and fails at the preference check below.
        for (int turn = 0; turn < row->Count() && row->Selected()->id != weapon; ++turn) Press("E");
        // Runs 0, 1, 0, 1 over the calls. The buttons count from 1, so slot 0 is "Hand 1".
        const int slot = equipped++ % 2;
        Click(fmt::format("Hand {}", slot + 1));
        StepFrames(2);
        Click("Counter/Equip");
        StepFrames(2);
        ASSERT_EQ(Preferences::GetInt(Pref::WeaponSlot(slot)), static_cast<int>(weapon));
        Press("Escape");
        ASSERT_NO_FATAL_FAILURE(Arrive(SceneName::kMenu));
        Click("Column/Play");
        Arrive(SceneName::kLevelSelect);
    }

    void StartFromMap(int number) {
        if (!Shown("LevelSelectCanvas/Info")) {
            // Worlds count from 0 and platforms from 1: level 1 is World0/Platform 1, and level
            // kLevelsPerWorld + 1 is World1/Platform 1.
            Click(fmt::format("World{}/Platform {}", (number - 1) / kLevelsPerWorld,
                              (number - 1) % kLevelsPerWorld + 1));
            Step(1);
        }
        TapKey("Return");
    }

    void Press(std::string_view key) {
        TapKey(key);
        Step(1);
    }

    static bool Shown(std::string_view path) { return Find(path)->IsActive(); }

private:
    int equipped = 0;
};

TEST_F(Campaign, IsPlayedFromTheFirstLaunchToTheHandOverInOneSave) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "too slow here, where each level is still played on its own";
#endif
    options.engine.date =
        std::chrono::year(2025) / 3 / 1; // midnight would bring another daily gift
    Launch();
    ASSERT_TRUE(FinishTutorial());
    Press("Return"); // the daily gift
    Step(2);
    Click("Column/Play");

    for (int number = 1; number <= kLevelCount; ++number) {
        SCOPED_TRACE(SceneName::OfLevel(number));
        // Asked before each level, the last included, so the game cannot count as finished early.
        ASSERT_FALSE(Data::GetBool(Pref::kGameFinished));
        ASSERT_NO_FATAL_FAILURE(Win(number));
        EXPECT_GT(Preferences::GetInt(Pref::LevelStars(number)), 0);
        // No level follows the last one, so there is nothing left to equip for or to start.
        if (number == kLevelCount) break;
        const WeaponID reward = LevelEntry(number).reward;
        if (reward > WeaponID::Sword && Data::WeaponUnlocked(reward)) {
            ASSERT_NO_FATAL_FAILURE(Equip(reward));
        }
        StartFromMap(number + 1);
    }
    EXPECT_TRUE(Data::GetBool(Pref::kGameFinished));

    ASSERT_NO_FATAL_FAILURE(LeaveMap());
    ASSERT_TRUE(Shown("Ether Screen"));
    Step(2);
    Click("Ether Screen/Ether");
    ASSERT_TRUE(StepUntil([] { return Shown("Reward Screen"); }));
    ASSERT_TRUE(StepUntil([] { return Shown("Buttons/Done"); }, 30));
    Step(1);
    Click("Buttons/Done");
    Step(1);
    EXPECT_FALSE(Shown("Reward Screen"));

    // A second launch on the same save: the finished mark and the companion's record must persist,
    // while the hand-over must not be offered again.
    Launch();
    ASSERT_NO_FATAL_FAILURE(Arrive(SceneName::kMenu));
    EXPECT_TRUE(Data::GetBool(Pref::kGameFinished));
    EXPECT_EQ(TransitionSaveSystem::instance->GetGame(), "True");
    EXPECT_FALSE(Shown("Ether Screen")) << "the rewards are handed over once";
}

} // namespace
} // namespace cubeburst
