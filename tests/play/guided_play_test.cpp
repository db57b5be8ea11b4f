#include "support/guided_play.h"

#include "enemies/stats.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_manager.h"
#include "levels/horde/horde_mode.h"
#include "levels/results/result_screen_controller.h"
#include "player/input/joystick.h"

namespace cubeburst {
namespace {

class GuidedPlay : public GuidedPlayTest {
protected:
    bool Reaches(std::string_view scene) {
        return StepUntil([&] {
            return SceneManagement::Name() == scene && !Find("Loading Screen")->IsActive();
        });
    }
};

TEST_F(GuidedPlay, TheFirstLaunchTeachesByKeysOrTouchAndTheNextGoesToTheMenu) {
    for (const bool touch : {false, true}) {
        options.touch = touch;
        Preferences::SetInt(Pref::kTutorial, 0);
        Launch();
        ASSERT_TRUE(FinishTutorial()) << "touch: " << touch;
        EXPECT_FALSE(UIManager::instance->isTutorial);
        Launch();
        EXPECT_TRUE(Reaches("Menu"));
    }
}

TEST_F(GuidedPlay, TheTutorialCanBeSkippedForGood) {
    Play("Tutorial");
    TapKey("P");
    EXPECT_TRUE(Reaches("Menu"));
    EXPECT_EQ(Preferences::GetInt(Pref::kTutorial), Pref::kTutorialPassed);
}

TEST_F(GuidedPlay, BothScriptedLevelsArePlayedToTheirResultScreens) {
    for (const char* level : {"Level1", "Level2"}) {
        Play(level);
        const testing::AssertionResult played = PlayScriptedLevel();
        EXPECT_TRUE(played);
        EXPECT_TRUE(
            played &&
            StepUntil([] { return static_cast<bool>(FindFirst<ResultScreenController>()); }, 15));
    }
}

TEST_F(GuidedPlay, LeavingAScriptedLevelEarlyLeavesTheHudWhole) {
    for (const char* level : {"Level1", "Level2"}) {
        Play(level);
        Load("[]");
        const UIGamePlay& hud = *UIManager::instance->gameplay;
        EXPECT_TRUE(hud.joystick()->object().IsActiveSelf() && hud.firePanel()->IsActiveSelf() &&
                    UIManager::instance->crouchButton->IsActiveSelf())
            << level;
    }
}

TEST_F(GuidedPlay, NoHordeWaveEndsEarlyAndTheTenthLeadsBackToTheMenu) {
    Play("HordeLevel");
    EXPECT_FALSE(Find("radar_panel")->IsActiveSelf());
    const Ref<Object> result = Find("Champion");
    const auto horde = FindFirst<ABTest_HordeModeManager>();
    std::vector<int> fallen(ABTest_HordeModeManager::kWaves);
    for (int second = 0; second < 600 && !result->IsActive(); ++second) {
        Step(1);
        for (const Ref<Object>& enemy : Enemies()) {
            const Ref<Stats> stats = enemy->Get<Stats>();
            fallen[horde->currentWave] += stats->Alive();
            stats->Damage(stats->Health());
        }
    }
    EXPECT_EQ(fallen, horde->wavesNumberOfTotalEnemies);
    EXPECT_TRUE(Find("radar_panel")->IsActiveSelf());
    Step(0.5);
    TapKey("Return");
    EXPECT_TRUE(Reaches("Menu"));
}

} // namespace
} // namespace cubeburst
