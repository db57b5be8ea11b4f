/*
 * Opens the tester's panel with its key, fills in its dropdowns, starts runs and checks the queue,
 * the scene, the difficulty and the time scale that result. Each queue entry holds a level, a
 * speed and a difficulty, and indexHead marks the one to be played next.
 */
#include "PlayerAI/ai_player_settings_menu.h"
#include "engine/scene/scenes.h"
#include "engine/ui/dropdown.h"
#include "levels/dynamic_difficulty_manager.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using testing::ElementsAre;
using Queued = AIPlayerSettingsMenu::Run;

class TesterPanelTest : public LevelTest {
protected:
    // The tester option has to be set before the launch, as without it the menu is never created.
    // The panel starts hidden and F9 brings it up.
    void OpenPanel() {
        options.tester = true;
        Launch("Credits");
        StepFrames(2);
        ASSERT_FALSE(Find("Tester/Panel")->IsActive());
        TapKey("F9");
        Step(0.5);
    }

    static AIPlayerSettingsMenu& Menu() { return *AIPlayerSettingsMenu::Instance; }

    /// Runs, first level, last level, speed and difficulty
    static void Choose(const Ref<Object>& row, const std::vector<std::string>& texts) {
        // Goes from left to right because the choice of first level changes what the last-level
        // list offers. The check after each choice catches a text that the list does not contain.
        for (int i = 0; i < std::ssize(texts); ++i) {
            const Ref<Dropdown> list = row->Child(i)->Get<Dropdown>();
            list->SetValue(static_cast<int>(std::ranges::find(list->options, texts[i]) -
                                            list->options.begin()));
            EXPECT_EQ(list->SelectedText(), texts[i]);
        }
    }
};

TEST_F(TesterPanelTest, PlayersNeverGetIt) {
    Launch("Credits");
    EXPECT_FALSE(AIPlayerSettingsMenu::Instance);
}

TEST_F(TesterPanelTest, EachStartPlaysTheNextRunAtItsSpeedAndTheQueueGoesRound) {
    OpenPanel();
    Choose(Menu().simpleRow, {"2", "6", "7", "x3", "Hard"});
    // The list begins at the chosen first level, so a range cannot run backwards.
    EXPECT_EQ(Menu().simpleRow->Child(2)->Get<Dropdown>()->options.front(), "6");
    Click("Panel/Window/Body/Start");
    StepFrames(10);
    // Each level is repeated for its two runs before the next level follows. Hard is the third
    // difficulty and so counts as 2.
    EXPECT_THAT(Menu().levelsToBePlayed,
                ElementsAre(Queued{6, 3, 2}, Queued{6, 3, 2}, Queued{7, 3, 2}, Queued{7, 3, 2}));
    EXPECT_EQ(Scenes::Active().name, "Level6");
    EXPECT_FALSE(Find("Tester/Panel")->IsActive());
    EXPECT_EQ(DynamicDifficultyManager::instance->GetDifficultyHighlight(), 2);
    EXPECT_EQ(Time::Scale(), 3);

    // As a revive does
    Time::SetScale(0);
    // A stopped clock is left alone; the chosen speed comes back only once the scale returns to 1.
    StepFrames();
    EXPECT_EQ(Time::Scale(), 0);
    Time::SetScale(1);
    StepFrames();
    EXPECT_EQ(Time::Scale(), 3);

    // Index 3 is the last of the four entries, so the first start plays level 7 and the second
    // wraps round to level 6.
    Menu().indexHead = 3;
    for (const char* scene : {"Level7", "Level6"}) {
        Menu().OnTestStarts();
        StepFrames(2);
        EXPECT_EQ(Scenes::Active().name, scene);
    }
}

TEST_F(TesterPanelTest, AdvancedRowsQueueInOrderAndTheLastOneStays) {
    OpenPanel();
    Click("Body/Advance");
    // Pressed while there is a single row, which has to survive: the Add that follows then makes
    // two.
    Click("AdvanceWindow/Remove");
    Click("AdvanceWindow/Add");
    ASSERT_EQ(Menu().nodesRoot->ChildCount(), 2);
    Choose(Menu().nodesRoot->Child(0), {"1", "3", "4", "x2", "Easy"});
    Choose(Menu().nodesRoot->Child(1), {"2", "1", "1", "x10", "Medium"});
    Menu().OnTestStarts();
    EXPECT_THAT(Menu().levelsToBePlayed,
                ElementsAre(Queued{3, 2, 0}, Queued{4, 2, 0}, Queued{1, 10, 1}, Queued{1, 10, 1}));
}

} // namespace
} // namespace cubeburst
